/*
 * Builds one template card through the card model. The constructor creates the card, moves its
 * project folder to the destination and sets its size; the colour, background, picture and text
 * methods then fill it, and Finish writes it out. They all work on the one card held in m_card, so
 * Finish has to come last: what is set after it is not in the saved file or the thumbnail. Missing
 * picture or shape files raise std::runtime_error.
 */
#include "TemplateBuilder.h"

#include "Drawing.h"

#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"

#include <QDir>

#include <algorithm>
#include <stdexcept>

namespace seed {

namespace {

// Thumbnails at the usual screen resolution, as the program renders them.
constexpr int kThumbnailPpi = 96;
// Text is measured where it is sharpest; its proportions hold at every resolution.
constexpr int kMeasurePpi = 600;

// Compose calls this before typing, for the first line's style, and then once for each later line
// while that line is selected.
void ApplyStyle(TInscriptionElement& text, const TextStyle& style) {
    text.SetFontName(style.font);
    text.SetFontSize(style.points);
    text.SetFontColor(ToTColor(style.color));
    text.SetBold(style.bold);
    text.SetItalic(style.italic);
}

// Types the lines into the inscription, each with its own style.
void Compose(TInscriptionElement& text, const std::vector<TextLine>& lines, Align align) {
    // Without this check, front() on an empty vector would be undefined.
    if (lines.empty())
        throw std::runtime_error("An inscription without text");
    ApplyStyle(text, lines.front().style);
    text.SetHAlign(align == Align::Left ? haLeft : align == Align::Center ? haCenter : haRight);
    QStringList plain;
    for (const TextLine& line : lines)
        plain << line.text;
    text.TypeText(plain.join(QLatin1Char('\n')));
    // Starts at 1 because the first style was set before typing. Entry i is line i of the
    // inscription only while no text holds a line break of its own; one inside an entry would
    // shift the later styles.
    for (int i = 1; i < int(lines.size()); ++i) {
        text.SetSelection(i, 0, i, int(lines[size_t(i)].text.size()));
        ApplyStyle(text, lines[size_t(i)].style);
        text.ClearSelection();
    }
    text.SetCaretLine(0);
    text.SetCaretColumn(0);
}

} // namespace

TemplateCard::TemplateCard(const QString& name, const QString& kind, QSizeF size, const QString& destination)
    : m_size(size) {
    m_card = CreateNewCard(name, kind);
    // The card is made where new cards go and moved into the templates.
    const QString made = GetCardRootFolder(m_card.get());
    const QString project = destination + QLatin1Char('/') + GetFileName(made);
    // The tests run in this order: the destination must exist before the rename, and a project of
    // the same name is refused rather than replaced.
    if (!QDir().mkpath(destination) || QDir(project).exists() || !QDir().rename(made, project))
        throw std::runtime_error("Cannot place the template " + project.toStdString());
    // The folder has just been moved away from under the card, so the card is pointed to its new
    // place before anything else is done with it.
    m_card->SetFolder(project + QLatin1Char('/') + kCardSourceFolderName);
    m_card->SetWidth(size.width());
    m_card->SetHeight(size.height());
}

TemplateCard::~TemplateCard() = default;

// Plain colour and background picture exclude each other: this and SetBackground each switch the
// other off, so the last call wins.
void TemplateCard::SetColor(const QColor& color) {
    m_card->SetBackgroundEnabled(false);
    m_card->SetColorEnabled(true);
    m_card->SetColor(ToTColor(color));
}

void TemplateCard::SetBackground(const QString& picturePath, bool stretch) {
    if (!QFileInfo::exists(picturePath))
        throw std::runtime_error("No background picture " + picturePath.toStdString());
    m_card->SetBackgroundPicture(picturePath);
    m_card->SetBackgroundStretch(stretch);
    m_card->SetBackgroundEnabled(true);
    m_card->SetColorEnabled(false);
}

void TemplateCard::SetBackgroundTile(const QString& picturePath) {
    SetBackground(picturePath, false);
    // The tile size is read back from the card, so the picture has to be set first.
    const double width = m_card->Tiling().width / kPrintScale;
    const double height = m_card->Tiling().height / kPrintScale;
    m_card->SetTileWidth(width);
    m_card->SetTileHeight(height);
}

TPictureElement& TemplateCard::AddPicture(const QString& picturePath, const QRectF& bounds) {
    if (!QFileInfo::exists(picturePath))
        throw std::runtime_error("No picture " + picturePath.toStdString());
    auto owned = std::make_unique<TPictureElement>();
    // The reference is taken before the pointer is moved into the card. The element itself does
    // not move, so it stays valid for the caller while the card keeps the element.
    TPictureElement& picture = *owned;
    m_card->AddChild(std::move(owned), 0, false);
    picture.SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
    picture.SetOriginalPicture(picturePath);
    picture.SetSaveAspect(true);
    return picture;
}

TPictureElement& TemplateCard::AddShapedPicture(const QString& picturePath, const QString& shapePath,
                                                const QRectF& bounds, bool stretchShape) {
    // Checked before AddPicture, so a missing shape does not leave an unshaped picture on the
    // card.
    if (!QFileInfo::exists(shapePath))
        throw std::runtime_error("No shape " + shapePath.toStdString());
    TPictureElement& picture = AddPicture(picturePath, bounds);
    picture.SetFormPicture(shapePath);
    picture.SetFormed(true);
    picture.SetFormStretched(stretchShape);
    return picture;
}

TInscriptionElement& TemplateCard::AddText(double left, double top, double width, const std::vector<TextLine>& lines,
                                           Align align) {
    auto owned = std::make_unique<TInscriptionElement>();
    TInscriptionElement& text = *owned;
    m_card->AddChild(std::move(owned), 0, false);
    // The height of 1 is only provisional; the measured height replaces it below.
    text.SetBounds(left, top, width, 1);
    Compose(text, lines, align);
    // The box fits the text exactly, so the template's layout is what it shows.
    const QSizeF extent = text.Calculator().TextExtentMm(kMeasurePpi);
    // The given width is a minimum and the left edge stays put: with width 40, text 52.5 wide gets
    // a box of 52.5, and text 30 wide keeps 40.
    text.SetBounds(left, top, std::max(width, extent.width()), extent.height());
    return text;
}

QSizeF TemplateCard::MeasureText(const std::vector<TextLine>& lines) {
    // Uses the same Compose and resolution as AddText, but on an inscription that belongs to no
    // card and is gone on return.
    TInscriptionElement text;
    text.SetBounds(0, 0, 1000, 1000);
    Compose(text, lines, Align::Left);
    return text.Calculator().TextExtentMm(kMeasurePpi);
}

QString TemplateCard::Finish() {
    // Saved first, because the source size below is merged into the card file already on disk.
    SaveElement(m_card.get());
    RenderCardThumbnail(*m_card, kThumbnailPpi);
    // The template's own size is the size it restores to, whatever size new
    // cards are made in.
    const QString cardFile = m_card->GetCardFilePath();
    // The whole file is loaded and written back, so its other values are kept beside the two set
    // here.
    TStringList values = TStringList::LoadOrEmpty(cardFile);
    values.SetValue(QStringLiteral("source-width"), FloatToText(m_size.width()));
    values.SetValue(QStringLiteral("source-height"), FloatToText(m_size.height()));
    values.SaveToFile(cardFile);
    // This is the source folder inside the moved project, as set in the constructor.
    return m_card->Folder();
}

} // namespace seed
