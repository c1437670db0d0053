/*
 * Builds a borderless window from nested picture controls and shapes it with a mask. The
 * constructor creates and places the pieces but leaves their mouse handlers to AttachHandlers,
 * which must run before the frame reacts. AdjustLayout realigns the pieces and then cuts the mask
 * from them. A press stores its start in m_startX and m_startY, and the bottom frame swaps its
 * OnMouseMove handler between cursor tracking, moving and sizing, going back to tracking on
 * release.
 */
#include "Base1.h"

#include "ControlAlign.h"
#include "SkinFamilies.h"
#include "VelCImage.h"
#include "VelImgBtn.h"
#include "VelResourceStorage.h"
#include "VelTripleCImage.h"
#include "lib_FormsTools.h"
#include "lib_RGN.h"
#include "platform/Environment.h"
#include "resources/strings/MessageStrings.h"

#include <QCloseEvent>

namespace M = SkinFamilies::Message;

namespace {

constexpr int W = TMessageWindowBase1::kDesignWidth;
constexpr int H = TMessageWindowBase1::kDesignHeight;
constexpr int kLampWidth = 78;
constexpr int kBorderWidth = 8;
constexpr int kClosePlateWidth = 52;
constexpr int kClosePlateMargin = 18;
constexpr int kCloseSize = 36;
constexpr int kGripWidth = 129;
constexpr int kGripHeight = 43;

// Forms whose text must stay light on large-font screens drop bold there.
constexpr int kLargeFontPixelsPerInch = 110;

TVelCImage* FramePiece(QWidget* parent, const char* name, const QString& picture, QRect bounds, bool tile) {
    auto* piece = new TVelCImage(parent);
    piece->setObjectName(QString::fromLatin1(name));
    piece->SetPicResource(picture);
    piece->SetTile(tile);
    piece->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return piece;
}

TVelImgBtn* Lamp(QWidget* parent, const char* name, const QString& firstFrame, int left) {
    auto* lamp = new TVelImgBtn(parent);
    lamp->setObjectName(QString::fromLatin1(name));
    lamp->SetBounds(left, 0, kLampWidth, TMessageWindowBase1::kHeaderHeight);
    // The lamp's own picture until its animation runs: the first frame.
    lamp->SetPic(LoadResourcePicture(firstFrame));
    return lamp;
}

} // namespace

TMessageWindowBase1::TMessageWindowBase1(QWidget* owner) : TZBaseForm(owner) {
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(sMessageWindowCaption());
    // Hints show on the frame's buttons although the window never takes the focus.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setMinimumSize(W, H);
    SetBounds(0, 0, W, H);
    setFont(SkinFont(-16, Env::screenPixelsPerInch() < kLargeFontPixelsPerInch));

    m_holder = FramePiece(this, "holder", M::kHolder, QRect(0, 0, W, H), true);
    m_holder->setMinimumSize(W, H);
    SetAlign(m_holder, alClient);

    m_topBorder = new TVelTripleCImage(m_holder);
    m_topBorder->setObjectName(QStringLiteral("top_border_image"));
    m_topBorder->SetPicResource(M::kTop);
    m_topBorder->SetBounds(0, 0, W, kHeaderHeight);
    m_topBorder->SetCropped(true);
    SetAlign(m_topBorder, alTop);

    m_leftLight = Lamp(m_topBorder, "left_light", SkinFamilies::kLeftLamp + QLatin1Char('1'), 0);
    m_rightLight = Lamp(m_topBorder, "right_light", SkinFamilies::kRightLamp + QLatin1Char('1'), W - kLampWidth);
    // SetAnchors records the current geometry as the base for later resizes, so the bounds must be
    // set first. The lamp starts at 433 - 78 = 355; in a header 100 wider it moves to 455.
    SetAnchors(m_rightLight, akTop | akRight);

    // The side frames fill the gap between header and bottom frame, 265 - 38 - 50 = 177 high.
    // Being anchored to top and bottom, they grow with the window.
    const int sideTop = kHeaderHeight, sideHeight = H - kHeaderHeight - kBottomHeight;
    m_leftBorder = FramePiece(m_holder, "left_border_image", M::kLeftBorder,
                              QRect(0, sideTop, kBorderWidth, sideHeight), true);
    SetAnchors(m_leftBorder, akLeft | akTop | akBottom);
    m_rightBorder = FramePiece(m_holder, "right_border_image", M::kRightBorder,
                               QRect(W - kBorderWidth, sideTop, kBorderWidth, sideHeight), true);
    SetAnchors(m_rightBorder, akRight | akTop | akBottom);
    // The corners cover the top ends of the side frames. Qt stacks later siblings above earlier
    // ones, so they must be created after the sides.
    m_leftTopCorner = FramePiece(m_holder, "left_top_corner_image", M::kLeftTopCorner,
                                 QRect(0, sideTop, kBorderWidth, kBorderWidth), false);
    m_rightTopCorner = FramePiece(m_holder, "right_top_corner_image", M::kRightTopCorner,
                                  QRect(W - kBorderWidth, sideTop, kBorderWidth, kBorderWidth), false);
    SetAnchors(m_rightTopCorner, akTop | akRight);

    m_bottomBorder = new TVelTripleCImage(m_holder);
    m_bottomBorder->setObjectName(QStringLiteral("bottom_border_image"));
    m_bottomBorder->SetPicResource(M::kBottom);
    m_bottomBorder->SetBounds(0, H - kBottomHeight, W, kBottomHeight);
    m_bottomBorder->SetCropped(true);
    SetAlign(m_bottomBorder, alBottom);

    m_closePlate = FramePiece(m_bottomBorder, "SBCImage1", M::kClosePlate,
                              QRect(W - kClosePlateMargin - kClosePlateWidth, 0, kClosePlateWidth, kBottomHeight),
                              false);
    SetAnchors(m_closePlate, akTop | akRight);
    m_closeButton = new TVelImgBtn(m_closePlate);
    m_closeButton->setObjectName(QStringLiteral("close_button"));
    m_closeButton->SetPicResource(M::kClose);
    m_closeButton->SetBounds((kClosePlateWidth - kCloseSize) / 2, (kBottomHeight - kCloseSize) / 2, kCloseSize,
                             kCloseSize);
    m_closeButton->SetCropped(true);
    m_closeButton->SetHint(sCloseMessageHint());

    m_formForResize = FramePiece(m_holder, "form_for_resize", M::kResizeGrip,
                                 QRect(W - kGripWidth, H - kGripHeight, kGripWidth, kGripHeight), false);
    m_formForResize->setVisible(false);
    m_formForResize->SetCropped(true);
    m_formForResize->ApplyCrop();
    SetAnchors(m_formForResize, akRight | akBottom);
    // InGrip tests against this copy but still uses the hidden piece's width and height, so the
    // piece must be kept.
    m_gripRegion = m_formForResize->mask();

    for (QWidget* part : {static_cast<QWidget*>(m_topBorder), static_cast<QWidget*>(m_leftLight),
                          static_cast<QWidget*>(m_rightLight), static_cast<QWidget*>(m_leftTopCorner),
                          static_cast<QWidget*>(m_rightTopCorner), static_cast<QWidget*>(m_leftBorder),
                          static_cast<QWidget*>(m_rightBorder)})
        part->setCursor(Qt::SizeAllCursor);
}

TMessageWindowBase1::~TMessageWindowBase1() = default;

// Works from the outside in: the holder takes its size, then the borders stretch, and the crops
// and cut-outs come last because they depend on the borders' new widths. The second realign is
// needed when the holder's size has not changed, since Place then does not descend into it.
void TMessageWindowBase1::AdjustLayout() {
    RealignChildren(this);
    RealignChildren(m_holder);
    QRegion region(0, 0, width(), height());
    for (TVelTripleCImage* border : {m_topBorder, m_bottomBorder}) {
        border->ApplyCrop();
        SubtractChildCutouts(this, region, border);
    }
    setMask(region);
    update();
}

void TMessageWindowBase1::AttachHandlers() {
    m_closeButton->OnClick = [this](QObject*) { CloseWindow(); };

    const TMouseEvent down = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        MoveMouseDown(sender, button, shift, x, y);
    };
    const TMouseMoveEvent move = [this](QObject* sender, TShiftState shift, int x, int y) {
        MoveMouseMove(sender, shift, x, y);
    };
    for (TVelControl* part : std::initializer_list<TVelControl*>{m_leftTopCorner, m_topBorder, m_leftLight,
                                                                 m_rightLight, m_rightBorder, m_leftBorder,
                                                                 m_rightTopCorner}) {
        part->OnMouseDown = down;
        part->OnMouseMove = move;
        // No release handler is needed: MoveMouseMove ignores moves without the left button, so
        // letting go ends the drag.
        part->OnMouseUp = nullptr;
    }

    m_bottomBorder->OnMouseDown = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        BottomMouseDown(sender, button, shift, x, y);
    };
    m_bottomBorder->OnMouseMove = [this](QObject* sender, TShiftState shift, int x, int y) {
        TrackCursor(sender, shift, x, y);
    };
    m_bottomBorder->OnMouseUp = [this](QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
        BottomMouseUp(sender, button, shift, x, y);
    };
}

// Uses deleteLater because the call comes from the click handler of a button this window owns; an
// immediate delete would destroy the button while its handler still runs.
void TMessageWindowBase1::CloseWindow() {
    hide();
    deleteLater();
}

void TMessageWindowBase1::closeEvent(QCloseEvent* event) {
    // The program's own closing (QWidget::close) goes ahead as usual.
    if (!event->spontaneous()) {
        TZBaseForm::closeEvent(event);
        return;
    }
    // Ignoring the event keeps Qt from hiding the window itself and leaves the outcome to the
    // button's click handler.
    event->ignore();
    m_closeButton->Click();
}

bool TMessageWindowBase1::InGrip(int x, int y) const {
    if (m_gripRegion.isEmpty())
        return false;
    // Lines up the two bottom-right corners, so the window's size does not matter. With the frame
    // at 433 x 50 and the grip at 129 x 43, the point (420, 40) becomes (116, 33).
    const QPoint atGrip(x + m_formForResize->width() - m_bottomBorder->width(),
                        y + m_formForResize->height() - m_bottomBorder->height());
    return m_gripRegion.contains(atGrip);
}

void TMessageWindowBase1::MoveMouseDown(QObject*, TMouseButton, TShiftState, int x, int y) {
    m_startX = x;
    m_startY = y;
}

void TMessageWindowBase1::MoveMouseMove(QObject*, TShiftState shift, int x, int y) {
    if (!shift.Left())
        return;
    // The coordinates are relative to the pressed part, which travels with the window. Pressed at
    // x = 10 and now at 15, the window moves 5 and the pointer is over 10 again, so the start
    // point must stay unchanged.
    move(this->x() + x - m_startX, this->y() + y - m_startY);
    UpdateVisibleForms();
}

// The press settles the mode for the whole drag, so a pointer that slides out of the grip goes on
// sizing. The start fields hold a distance to the corner when sizing and the press point when
// moving; the handler installed must match them.
void TMessageWindowBase1::BottomMouseDown(QObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft && InGrip(x, y)) {
        // Keep the distance from the mouse to the bottom-right corner.
        m_startX = m_bottomBorder->width() - x;
        m_startY = m_bottomBorder->height() - y;
        m_bottomBorder->OnMouseMove = [this](QObject* s, TShiftState sh, int mx, int my) {
            ResizeMouseMove(s, sh, mx, my);
        };
    } else {
        MoveMouseDown(sender, button, shift, x, y);
        m_bottomBorder->OnMouseMove = [this](QObject* s, TShiftState sh, int mx, int my) {
            MoveMouseMove(s, sh, mx, my);
        };
    }
}

void TMessageWindowBase1::ResizeMouseMove(QObject*, TShiftState shift, int x, int y) {
    if (!shift.Left())
        return;
    // Pressed at x = 420 in a frame 433 wide, m_startX is 13; a move to x = 440 gives 433 + 440 +
    // 13 - 433 = 453, so the window grows by 20.
    const int newWidth = width() + x + m_startX - m_bottomBorder->width();
    const int newHeight = height() + y + m_startY - m_bottomBorder->height();
    SetBounds(this->x(), this->y(), std::max(newWidth, minimumWidth()), std::max(newHeight, minimumHeight()));
    UpdateVisibleForms();
}

void TMessageWindowBase1::TrackCursor(QObject*, TShiftState, int x, int y) {
    m_bottomBorder->setCursor(InGrip(x, y) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
}

// Without this the bottom frame would keep the drag's handler and the cursor would stop showing
// where the grip is.
void TMessageWindowBase1::BottomMouseUp(QObject*, TMouseButton, TShiftState, int, int) {
    m_bottomBorder->OnMouseMove = [this](QObject* s, TShiftState sh, int mx, int my) { TrackCursor(s, sh, mx, my); };
}

// Copies the handlers as they stand at the call, so later assignments to the source do not reach
// the target; wire the source first. Does nothing when either widget is null or not a TVelControl.
void TakeMouseHandlers(QWidget* target, const QWidget* source) {
    auto* to = qobject_cast<TVelControl*>(target);
    auto* from = qobject_cast<const TVelControl*>(source);
    if (!to || !from)
        return;
    to->OnMouseDown = from->OnMouseDown;
    to->OnMouseMove = from->OnMouseMove;
    to->OnMouseUp = from->OnMouseUp;
}
