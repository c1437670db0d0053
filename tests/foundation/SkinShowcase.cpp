/*
 * Builds a frameless 433 by 265 window from skin pictures and keeps its outline in step with them.
 * The constructor nests a header and a bottom frame in a tiled holder, places the other parts by
 * fixed coordinates, and aligns or anchors those that have to follow a resize. AdjustLayout then
 * works out the window mask from the current size and the cut-outs of the two frames. OnDesktop
 * reads that mask back to paint the window over a plain colour.
 */
#include "SkinShowcase.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/lib_FormsTools.h"
#include "foundation/controls/lib_RGN.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

namespace M = SkinFamilies::Message;

namespace {

const TColor kNavy = RGBColor(50, 69, 96);
const TColor kSlate = RGBColor(103, 114, 132);

// The bounds are relative to the parent, which also owns the image and deletes it, so callers may
// drop the returned pointer.
TVelCImage* Piece(QWidget* parent, const QString& picture, QRect bounds, bool tile = false) {
    auto* image = new TVelCImage(parent);
    image->SetPicResource(picture);
    image->SetTile(tile);
    image->setGeometry(bounds);
    return image;
}

} // namespace

SkinShowcaseWindow::SkinShowcaseWindow() {
    setWindowFlag(Qt::FramelessWindowHint);
    // The starting size is also the minimum, so the coordinates below never have to fit a smaller
    // window.
    setMinimumSize(433, 265);
    SetBounds(0, 0, 433, 265);
    setFont(SkinFont(-16, true));

    m_holder = Piece(this, M::kHolder, rect(), true);
    m_holder->setObjectName(QStringLiteral("holder"));
    SetAlign(m_holder, alClient);

    m_header = new TVelTripleCImage(m_holder);
    m_header->setObjectName(QStringLiteral("top_border_image"));
    m_header->SetPicResource(M::kTop);
    m_header->SetBounds(0, 0, 433, 38);
    m_header->SetCropped(true);
    SetAlign(m_header, alTop);

    m_leftLamp = new TVelImgBtn(m_header);
    m_leftLamp->setObjectName(QStringLiteral("left_light"));
    m_leftLamp->SetBounds(0, 0, 78, 38);
    m_rightLamp = new TVelImgBtn(m_header);
    m_rightLamp->setObjectName(QStringLiteral("right_light"));
    m_rightLamp->SetBounds(433 - 78, 0, 78, 38);
    SetAnchors(m_rightLamp, akTop | akRight);
    // Members are destroyed before the QWidget base deletes its children, so each animation goes
    // before the lamp it was given.
    m_leftAnimation = std::make_unique<TAnimationForButton>(m_leftLamp, SkinFamilies::kLeftLamp,
                                                            SkinFamilies::kLampFrames);
    m_rightAnimation = std::make_unique<TAnimationForButton>(m_rightLamp, SkinFamilies::kRightLamp,
                                                             SkinFamilies::kLampFrames);
    // The lamps get no picture of their own above; this Tick supplies it. The animations are not
    // started here, that is left to whoever calls Start through the accessors.
    for (auto* animation : {m_leftAnimation.get(), m_rightAnimation.get()}) {
        animation->SetInterval(300);
        animation->Tick(); // the first frame at once
    }

    auto* title = new TVelElHTMLLabel(m_header);
    title->setFont(SkinFont(-13, true));
    title->SetFontColor(RGBColor(169, 189, 216));
    title->SetCaption(QStringLiteral("MESSAGE"));
    title->SetAutoSize(false);
    title->SetAlignment(taCenter);
    title->SetLayout(tlCenter);
    // The title fills the gap between the lamps: 78 + 277 = 355, where the right lamp begins.
    // Auto-size is off so that centring works against these bounds and not against the text's own
    // width.
    title->SetBounds(78, 0, 433 - 156, 34);
    SetAnchors(title, akLeft | akRight | akTop);

    m_bottom = new TVelTripleCImage(m_holder);
    m_bottom->setObjectName(QStringLiteral("bottom_border_image"));
    m_bottom->SetPicResource(M::kBottom);
    m_bottom->SetBounds(0, 265 - 50, 433, 50);
    m_bottom->SetCropped(true);
    SetAlign(m_bottom, alBottom);

    // The plate starts at x = 363 and leaves 18 pixels to the frame's right edge. The close button
    // inside it uses the plate's coordinates, so it moves along when the plate does.
    auto* plate = Piece(m_bottom, M::kClosePlate, QRect(433 - 18 - 52, 0, 52, 50));
    SetAnchors(plate, akTop | akRight);
    auto* close = new TVelImgBtn(plate);
    close->setObjectName(QStringLiteral("close_button"));
    close->SetPicResource(M::kClose);
    close->SetBounds(8, 9, 36, 36);
    close->SetCropped(true);
    close->SetHint(QStringLiteral("Close message"));

    auto* dontShow = new TVelImgBtn(m_bottom);
    dontShow->SetPicResource(QStringLiteral("CHECKBOXBRBUTTON"));
    dontShow->SetBounds(24, 17, 20, 20);
    dontShow->SetCropped(true);
    dontShow->SetGroupIndex(1);
    dontShow->SetAllowAllUp(true);
    auto* dontShowLabel = new TVelElHTMLLabel(m_bottom);
    dontShowLabel->setFont(SkinFont(-13, true));
    dontShowLabel->SetFontColor(RGBColor(224, 240, 255));
    dontShowLabel->SetCaption(QStringLiteral("Don't show again"));
    dontShowLabel->move(52, 19);
    dontShowLabel->SetFocusControl(dontShow);

    // The side borders run from the header's lower edge at 38 to the bottom frame's upper edge at
    // 215 (38 + 177). Anchoring both top and bottom stretches them with the window.
    auto* leftBorder = Piece(m_holder, M::kLeftBorder, QRect(0, 38, 8, 265 - 88), true);
    SetAnchors(leftBorder, akLeft | akTop | akBottom);
    auto* rightBorder = Piece(m_holder, M::kRightBorder, QRect(433 - 8, 38, 8, 265 - 88), true);
    SetAnchors(rightBorder, akRight | akTop | akBottom);
    // The corners are created after the borders because Qt stacks later siblings on top, and they
    // cover the borders' first 8 rows.
    Piece(m_holder, M::kLeftTopCorner, QRect(0, 38, 8, 8));
    auto* rightCorner = Piece(m_holder, M::kRightTopCorner, QRect(433 - 8, 38, 8, 8));
    SetAnchors(rightCorner, akRight | akTop);

    auto* text = new TVelElHTMLLabel(m_holder);
    text->setFont(SkinFont(-14, true));
    text->SetFontColor(kNavy);
    text->SetWordWrap(true);
    text->SetBounds(32, 56, 361, 60);
    text->SetCaption(QStringLiteral("Page Setup is not specified. Go to Step V and specify the number of "
                                    "business cards you want to print."));
    SetAnchors(text, akLeft | akRight | akTop);

    auto* fieldLabel = new TVelElHTMLLabel(m_holder);
    fieldLabel->setFont(SkinFont(-13, true));
    fieldLabel->SetFontColor(kSlate);
    fieldLabel->SetCaption(QStringLiteral("Copies:"));
    fieldLabel->move(32, 140);
    auto* field = new TElEdit(m_holder);
    field->setFont(SkinFont(-13));
    field->SetBounds(96, 136, 60, 24);
    field->SetText(QStringLiteral("12"));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* accept = new TVelHorzSizableImgBtn(m_holder);
    accept->SetPicResource(QStringLiteral("SMALLBRBUTTON"));
    accept->setFont(SkinFont(-13, true));
    accept->SetFontColor(kNavy);
    accept->SetCaption(QStringLiteral("Accept"));
    // The left edge is 297, so the button ends at 393, level with the right edge of the text above
    // (32 + 361).
    accept->SetBounds(433 - 40 - 96, 136, 96, 24);
    accept->SetCropped(true);
    SetAnchors(accept, akRight | akTop);

    // The window is moved by its header.
    auto* movement = new THorisontalAndVerticalMovement(this);
    // The lamps and the title lie over the header and receive the mouse there first, so the
    // handlers have to be on them as well.
    for (TVelControl* part : std::initializer_list<TVelControl*>{m_header, m_leftLamp, m_rightLamp, title}) {
        part->OnMouseDown = movement->MouseDownHandler();
        part->OnMouseMove = movement->MouseMoveHandler();
        part->setCursor(Qt::SizeAllCursor);
    }
    // The string has to match the object name given to the button above. The command only hides
    // the window, so it can be shown again.
    AttachCommand(this, QStringLiteral("close_button"), [this](QObject*) { hide(); });
}

void SkinShowcaseWindow::AdjustLayout() {
    ++m_layoutRuns;
    // Starting from the full rectangle, not the previous mask, gives a growing window its new area
    // and drops the old cut-outs.
    QRegion region(0, 0, width(), height());
    for (TVelTripleCImage* border : {m_header, m_bottom}) {
        border->ApplyCrop();
        SubtractChildCutouts(this, region, border);
    }
    setMask(region);
}

QImage OnDesktop(QWidget* window, QColor desktop, int margin) {
    const QImage shot = window->grab().toImage();
    QImage out(shot.width() + 2 * margin, shot.height() + 2 * margin, QImage::Format_RGB32);
    out.fill(desktop);
    QPainter p(&out);
    p.translate(margin, margin);
    // An empty mask means that none was set; clipping to it would draw nothing. The clip is set
    // after the translation, so the mask's window coordinates land inside the margin.
    if (!window->mask().isEmpty())
        p.setClipRegion(window->mask());
    p.drawImage(0, 0, shot);
    return out;
}
