#pragma once
// Makes one template card with the card model, the way a user would in the
// program: a new card of a kind and size, a background, pictures and
// inscriptions placed on it, saved with its thumbnail. Lengths are millimetres
// from the card's top-left corner.

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TCard;
class TInscriptionElement;
class TPictureElement;

namespace seed {

// The look of a run of text.
struct TextStyle {
    QString font;
    int points = 8;
    QColor color;
    bool bold = false;
    bool italic = false;
};

// One line of an inscription with its own style.
struct TextLine {
    QString text;
    TextStyle style;
};

enum class Align { Left, Center, Right };

class TemplateCard {
public:
    // A new card of the kind and size named after the template, in a project
    // folder "<name>.card" of the destination folder.
    TemplateCard(const QString& name, const QString& kind, QSizeF size, const QString& destination);
    ~TemplateCard();
    TemplateCard(const TemplateCard&) = delete;
    TemplateCard& operator=(const TemplateCard&) = delete;

    QSizeF Size() const { return m_size; }
    double W() const { return m_size.width(); }
    double H() const { return m_size.height(); }

    // A solid colour fill and no picture.
    void SetColor(const QColor& color);
    // The picture as the card's background, stretched over the card or tiled
    // at its natural size.
    void SetBackground(const QString& picturePath, bool stretch);
    // A seed tile repeated over the card at the size it was designed for, at
    // which it prints at print resolution (its natural size is that of its
    // pixels at the screen's resolution).
    void SetBackgroundTile(const QString& picturePath);

    // A picture element in the rectangle, its proportions locked.
    TPictureElement& AddPicture(const QString& picturePath, const QRectF& bounds);
    // The same, its picture shown through a shape mask (fitted, or stretched
    // over the picture).
    TPictureElement& AddShapedPicture(const QString& picturePath, const QString& shapePath, const QRectF& bounds,
                                      bool stretchShape = false);

    // An inscription of the lines, its box at (left, top) and the width given;
    // it grows to fit its text. The first line's style is the inscription's
    // font. Returns the element; its height is the text's.
    TInscriptionElement& AddText(double left, double top, double width, const std::vector<TextLine>& lines,
                                 Align align = Align::Left);
    // The height and width in mm that the lines take.
    QSizeF MeasureText(const std::vector<TextLine>& lines);

    // Saves the card, renders its thumbnail and records the size it was made
    // in as its original size. Returns the card's Source folder.
    QString Finish();

private:
    std::unique_ptr<TCard> m_card;
    QSizeF m_size;
};

} // namespace seed
