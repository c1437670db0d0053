/*
 * Builds the small controls that step films share and converts lengths between millimetres and the
 * text in their fields. The makers create a child of the given parent, name it, place it and
 * return it for the caller to wire further. Length fields go through one internal maker that adds
 * a white holder, an input filter, an exit handler and a marked unit label. ShowUnitCaptions later
 * finds those labels by their mark, while LengthText and TypedLength read the current unit at each
 * call, so a film refreshes its captions and its texts together.
 */
#include "StepFilmParts.h"

#include "foundation/br_Measures.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelElIntegerEdit.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/lib_ElEdit.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_StrConvert.h"
#include "model/WindowsList.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/Color.h"
#include "resources/strings/StepStrings.h"

#include <QLabel>
#include <QPainter>

namespace {

const QColor kNavy = SkinPalette::kNavy.QtColor();
constexpr QSize kIconButton{30, 26};
// Dynamic property set on unit labels alone; it tells them apart from a film's other labels
// without a list of pointers to keep.
const char* const kUnitLabelProperty = "brindleUnitLabel";

// An icon button's three faces: steel blue, lighter under the mouse, darker
// and shifted when down; the icon drawn by the painter function.
TPicture IconFace(int face, const std::function<void(QPainter&)>& icon) {
    QImage image(kIconButton, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = face == 1 ? QColor(188, 205, 228) : face == 2 ? SkinPalette::kSteelMid.QtColor() : SkinPalette::kSteel.QtColor();
    p.setPen(QPen(kNavy, 1));
    p.setBrush(fill);
    // The half-pixel inset puts the one-pixel outline on pixel centres: on the 30 x 26 face it
    // runs from 0.5 to 29.5 across and from 0.5 to 25.5 down, so no edge is cut off or smeared
    // over two pixels.
    p.drawRoundedRect(QRectF(0.5, 0.5, kIconButton.width() - 1, kIconButton.height() - 1), 5, 5);
    // Shifting after the background is drawn moves the icon only; the outline stays where it is in
    // the other faces.
    if (face == 2)
        p.translate(1, 1);
    p.setPen(QPen(kNavy, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    icon(p);
    return TPicture(image);
}

} // namespace

TVelImgBtn* IconButton(QWidget* parent, const char* name, QPoint at, const QString& hint,
                       const std::function<void(QPainter&)>& icon) {
    auto* button = new TVelImgBtn(parent);
    button->setObjectName(QLatin1String(name));
    // The painter function is run three times here, once for each face, and isn't kept for later
    // repaints.
    button->SetPic(IconFace(0, icon));
    button->SetPicUp(IconFace(1, icon));
    button->SetPicDown(IconFace(2, icon));
    button->SetTransparent(true);
    button->SetBounds(at.x(), at.y(), kIconButton.width(), kIconButton.height());
    button->SetHint(hint);
    return button;
}

TCard* CurrentStepCard() {
    const TWindowsList* list = WindowsList();
    return list ? list->CurrentCard() : nullptr;
}

QLabel* FilmLabel(QWidget* parent, const char* name, const QString& text, QPoint at) {
    // Carriage returns and outer blanks are taken out before the label is measured, so they can't
    // widen it or show as stray characters.
    auto* label = new QLabel(QString(text).remove(QLatin1Char('\r')).trimmed(), parent);
    label->setObjectName(QLatin1String(name));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    label->setPalette(palette);
    label->move(at);
    label->adjustSize();
    return label;
}

// The holder and the edit are siblings under the same parent, and the edit is made second so that
// it lies above the holder. The edit has no border and is made transparent, which leaves the
// holder's white background to show through.
template <class Edit>
Edit* FieldInHolder(QWidget* parent, const char* name, QRect bounds, const char* holderName) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(holderName ? QLatin1String(holderName) : QLatin1String(name) + QStringLiteral("_holder"));
    holder->setGeometry(bounds);
    holder->setStyleSheet(SkinPalette::WhiteFieldStyle());
    auto* edit = new Edit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetBorder(false);
    // Insets the edit by 3 pixels left and right and 2 above and below, clear of the holder's
    // rounded edge: bounds of 76 x 26 give an edit of 70 x 22.
    edit->SetBounds(bounds.x() + 3, bounds.y() + 2, bounds.width() - 6, bounds.height() - 4);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MakeEditTransparent(edit);
    return edit;
}
// The template's body is in this source file, so other sources can link only to the classes
// instantiated here. A new Edit class needs its own line.
template TElEdit* FieldInHolder<TElEdit>(QWidget*, const char*, QRect, const char*);
template TVelElIntegerEdit* FieldInHolder<TVelElIntegerEdit>(QWidget*, const char*, QRect, const char*);

TVelImgBtn* FilmSwitch(QWidget* parent, const char* name, int group, QPoint at, const QString& hint) {
    TVelImgBtn* button = SkinButton(parent, name, QStringLiteral("CHECKBOXBRBUTTON"), at, hint);
    button->SetGroupIndex(group);
    // Allowing all buttons of the group to be up lets a lone switch be turned off again as well as
    // on.
    button->SetAllowAllUp(true);
    return button;
}

TVelImgBtn* ChainButton(QWidget* parent, QPoint at, const QString& hint) {
    TVelImgBtn* button = IconButton(parent, "chain_button", at, hint, [](QPainter& p) {
        // The two links span 6 to 16 and 14 to 24 across, so they overlap by 2 pixels and read as
        // joined.
        p.drawRoundedRect(QRectF(6, 9, 10, 8), 4, 4);
        p.drawRoundedRect(QRectF(14, 9, 10, 8), 4, 4);
    });
    button->SetGroupIndex(1);
    button->SetAllowAllUp(true);
    return button;
}

TVelImgBtn* ZeroButton(QWidget* parent, const char* name, QPoint at, const QString& hint) {
    // The zero spans 10 to 20 across and 7 to 19 down, which centres it at (15, 13) on the 30 x 26
    // face.
    TVelImgBtn* button = IconButton(parent, name, at, hint, [](QPainter& p) { p.drawEllipse(QRectF(10, 7, 10, 12)); });
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

TVelImgBtn* RestoreSizeButton(QWidget* parent, QPoint at, const QString& hint) {
    return IconButton(parent, "restore_original_size_button", at, hint, [](QPainter& p) {
        // The card is centred on the face; the two lines run outwards from its top left and bottom
        // right corners.
        p.drawRect(QRectF(8, 8, 14, 10));
        p.drawLine(QPointF(4, 5), QPointF(8, 8));
        p.drawLine(QPointF(26, 21), QPointF(22, 18));
    });
}

TVelControl* ColorSwatch(QWidget* parent, const char* frameName, const char* name, QRect bounds, const QString& hint) {
    // The frame is a picture control without a picture, filled through its palette; it carries the
    // hint as well, so the navy border answers the mouse like the swatch inside.
    auto* frame = SkinPicture(parent, frameName, {});
    frame->setGeometry(bounds);
    frame->SetHint(hint);
    frame->setAutoFillBackground(true);
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::Window, kNavy);
    frame->setPalette(framePalette);
    auto* swatch = new TVelControl(frame);
    swatch->setObjectName(QLatin1String(name));
    // Being a child of the frame, the swatch is placed in the frame's own coordinates, and the
    // frame must have its bounds by now. A 40 x 30 frame leaves a 34 x 24 swatch inside a 3-pixel
    // navy border.
    swatch->setGeometry(frame->rect().adjusted(3, 3, -3, -3));
    swatch->setAutoFillBackground(true);
    swatch->setCursor(Qt::PointingHandCursor);
    swatch->SetHint(hint);
    return swatch;
}

void ShowSwatchColor(TVelControl* swatch, TColor color) {
    QPalette palette = swatch->palette();
    // The colour lives only in the Window role of the palette, which the swatch paints because
    // ColorSwatch turned on its automatic background.
    palette.setColor(QPalette::Window, ToQColor(color));
    swatch->setPalette(palette);
    swatch->update();
}

namespace {

// LengthField whose apply is told which field it was.
TElEdit* lengthFieldTelling(QWidget* parent, const char* name, const char* holderName, const char* unitLabelName,
                            QRect bounds, TConvertElEditToFloatEdit* filter, std::function<void(TElEdit*)> apply) {
    auto* edit = FieldInHolder<TElEdit>(parent, name, bounds, holderName);
    edit->setMaxLength(6);
    edit->OnKeyPress = filter->Handler();
    edit->OnKeyDown = ConvertEditEnterKey;
    // Apply is attached to leaving the field; keys go to the filter and to ConvertEditEnterKey.
    // The handler belongs to the edit it captures, so the pointer is valid whenever the handler
    // runs.
    edit->OnExit = [apply = std::move(apply), edit](QObject*) { apply(edit); };
    // QRect::topRight is the last pixel inside the rectangle: a field at x 24, y 36 and 76 wide
    // ends at 99, which puts its unit label at (105, 40).
    QLabel* unit = FilmLabel(parent, unitLabelName, GetMeasureUnitCaption(), bounds.topRight() + QPoint(6, 4));
    unit->setProperty(kUnitLabelProperty, true);
    return edit;
}

} // namespace

TElEdit* LengthField(QWidget* parent, const char* name, const char* holderName, const char* unitLabelName, QRect bounds,
                     TConvertElEditToFloatEdit* filter, std::function<void()> apply) {
    // Wraps the plain callback in one that drops the field argument, so both kinds of length field
    // share the same maker.
    return lengthFieldTelling(parent, name, holderName, unitLabelName, bounds, filter,
                              [apply = std::move(apply)](TElEdit*) { apply(); });
}

TSizeFields SizeFields(QWidget* base, QRect widthBounds, QPoint chainAt, QPoint restoreAt, const QString& restoreHint,
                       const std::function<void(TElEdit*)>& apply) {
    // One filter serves both fields. Each field gets its own copy of apply and passes itself to
    // it, which is how the film tells width from height.
    auto* filter = new TConvertElEditToFloatEdit(base);
    TSizeFields fields;
    fields.width = lengthFieldTelling(base, "iWidth", "width_holder", "w_mm_label", widthBounds, filter, apply);
    fields.height = lengthFieldTelling(base, "iHeight", "height_holder", "h_mm_label", widthBounds.translated(0, 36),
                                       filter, apply);
    fields.chain = ChainButton(base, chainAt, sConstrainProportionsHint());
    fields.restore = RestoreSizeButton(base, restoreAt, restoreHint);
    return fields;
}

void ShowUnitCaptions(QWidget* film) {
    // findChildren searches the whole tree below the film, so labels nested in its base are found
    // too.
    for (QLabel* label : film->findChildren<QLabel*>())
        if (label->property(kUnitLabelProperty).toBool()) {
            label->setText(GetMeasureUnitCaption());
            // Captions differ in width from unit to unit; without this a longer one would be cut
            // off at the old size.
            label->adjustSize();
        }
}

QString LengthText(double mm) {
    // The unit's index also serves as its number of decimals: with index 2, a value of 12.3456
    // units reads 12.35. The text is therefore rounded and need not convert back to exactly the
    // same millimetres.
    return QString::number(MmToUnit(GetMeasureUnit(), mm), 'f', GetMeasureUnitIndex());
}

double TypedLength(const QString& text) {
    // The fallback of 1 is applied before the conversion, so it means one of the user's units and
    // not one millimetre.
    return UnitToMm(GetMeasureUnit(), TextToFloat(text.trimmed(), 1.0));
}
