#pragma once
// The parts of the seed content, each drawn or made into its own folder of the
// staging tree. A part raises std::runtime_error when it cannot finish.

#include <QString>
#include <QStringList>

// Card backgrounds: full-card pictures (JPEG) and seamless tiles (PNG).
// Returns the files written.
QStringList DrawBackgrounds(const QString& folder);

// Pictures for the cards: illustrations and icons as PNG with transparency.
QStringList DrawPictures(const QString& folder);

// Shape masks: 8-bit grey bitmaps, black where the picture shows, white where
// it is hidden, grey between.
QStringList DrawShapes(const QString& folder);

// The measure style of a set of templates: the sizes the cards are made in.
enum class TemplateStyle { Metric, Inch };

// Where the templates take their pictures and shapes from.
struct TemplateAssets {
    QString pictures;    // folder of DrawPictures
    QString shapes;      // folder of DrawShapes
    QString backgrounds; // folder of DrawBackgrounds
    QString art;         // a scratch folder for the templates' own background pictures
};

// The sample cards of one style, made with the card model into the folder:
// one sub-folder per card kind (named by the kind's caption), each holding the
// template projects "<name>.card/Source". Needs the model's storage set up
// (the cards are made in the Works storage folder and moved). Returns the
// Source folders of the cards made.
QStringList MakeTemplates(const QString& folder, TemplateStyle style, const TemplateAssets& assets);

// A sample page set-up in the page set-ups folder, printing the business cards
// among the given template Source folders, which must lie in the storage.
// Returns the set-up's folder.
QString MakeSampleMakeUp(const QString& folder, const QStringList& cardFolders);
