#pragma once
// The pictures of a page set-up for a print shop, as files: every page as a
// picture of the whole sheet ("Page 01", "Page 02" ...), with crop marks when
// asked, or every card on a page as a picture of its own named after the card,
// at a chosen resolution, in TIFF (LZW, RGB), JPEG (quality 95), PNG or BMP,
// each file recording the resolution. The pictures are those TMakeUpImages
// draws, rendered as printing renders them.
//
// The files go into a new folder of their own, made (with every missing
// folder above it, the desktop too) under the first name free at that moment.
// A set-up without a card on any page writes nothing; a file that cannot be
// written stops the saving with a message that names it. Whichever way the
// saving ends, its memory goes back a moment later (TJobMemory).
//
// GUI thread only.

#include <QString>
#include <QStringList>

class TFastDIB;
class TMakeUp;

enum class TPressFormat { Tif = 0, Jpg = 1, Png = 2, Bmp = 3 };

// The JPEG quality of print-shop pictures.
constexpr int kPressJpegQuality = 95;

struct TPressRequest {
    QString ParentFolder;  // where the target folder is made (the desktop)
    QString FolderName;    // the target folder's name, made free when taken
    bool WholePages = false;
    TPressFormat Format = TPressFormat::Tif;
    int Resolution = 300;  // dots per inch, 1 to 600
    bool DrawCutMarks = true;
};

struct TPressResult {
    bool Saved = false;
    QString Folder;       // the folder made; empty when none was
    QStringList Files;    // the files written, in order
    QString Message;      // where the files went, or what stopped the saving
};

// ".tif", ".jpg", ".png" or ".bmp".
QString PressFileExtension(TPressFormat format);

// Writes the picture as a file of the format with the resolution recorded;
// raises the codec's error when it cannot be written.
void WritePressPicture(const TFastDIB& picture, const QString& path, TPressFormat format, int resolution);

// Writes the set-up's pictures; the result says what happened (nothing is
// shown to the user here).
TPressResult SaveMakeUpForPress(TMakeUp& makeUp, const TPressRequest& request);
