/*
 * Shows one page of a set-up inside a skinned frame and keeps it up to date. CreateMakeUpPageView
 * builds the view, registers its recipient and installs OnResize before the first page is shown;
 * from then on page changes, resizes and set-up notifications all lead to ShowPage. ShowPage
 * corrects the page index, has DrawMakeUpPage make the picture, and then places the stack shadow
 * and the mismatch signs around the sheet's new geometry. When the set-up is destroyed,
 * MakeUpDeleted clears both pointers to it, and the methods that may still run test for that.
 */
#include "MakeUpPageView.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/PageSetupSkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/lib_RGN.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/SkinParts.h"
#include "resources/strings/PageSetupStrings.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/printing/lib_Printer.h"

#include <QResizeEvent>

#include <algorithm>

namespace PS = SkinFamilies::PageSetup;

namespace {

// Room left around the page inside the frame.
constexpr int kSheetMargin = 22;

} // namespace

void TMakeUpPageViewRecepient::Notify(Notification& notification) {
    if (!m_view)
        return;
    // ShowPage goes first because it may fall back to the first page, and the buttons are chosen
    // from the index it leaves.
    if (dynamic_cast<NMakeUpChanged*>(&notification)) {
        m_view->ShowPage();
        m_view->UpdatePageButtons();
    } else if (dynamic_cast<NDeletingMakeUp*>(&notification)) {
        m_view->MakeUpDeleted();
    }
}

TMakeUpPageView::TMakeUpPageView(TMakeUp* makeUp, QWidget* owner) : QWidget(owner), m_makeUp(makeUp) {
    setObjectName(QStringLiteral("TMakeUpPageView"));
    setWindowTitle(sPreviewCaption());
    // A click on the preview takes the keyboard, so that a field is left.
    setFocusPolicy(Qt::ClickFocus);
    BuildFrame();
}

// The pointer is null after MakeUpDeleted and for a view made without a set-up; the delete then
// does nothing.
TMakeUpPageView::~TMakeUpPageView() {
    // The recipient leaves the set-up's registry with the view.
    delete m_recipient;
}

// All bounds are worked out for a provisional 400 x 400 view. The anchors are set against those
// bounds, so a piece that is moved here must still fit the 400 x 400 layout or it will be off at
// every other size.
void TMakeUpPageView::BuildFrame() {
    const int w = 400, h = 400;
    resize(w, h);
    m_holder = SkinPicture(this, "holder", PS::kHolder, true);
    m_holder->SetBounds(0, 0, w, h);
    SetAlign(m_holder, alClient);

    m_headerImage = new TVelTripleCImage(m_holder);
    m_headerImage->setObjectName(QStringLiteral("header_image"));
    m_headerImage->SetPicResource(PS::kHeader);
    m_headerImage->SetCropped(true);
    m_headerImage->SetBounds(0, 0, w, PS::kHeaderHeight);
    SetAnchors(m_headerImage, akLeft | akTop | akRight);
    m_workNameLabel = new TVelElHTMLLabel(m_headerImage);
    m_workNameLabel->setObjectName(QStringLiteral("work_name_label"));
    // The title stands in the middle of its bar, whatever its length.
    m_workNameLabel->SetAutoSize(false);
    m_workNameLabel->SetBounds(PS::kHeaderCap, 0, w - 2 * PS::kHeaderCap, PS::kHeaderHeight);
    m_workNameLabel->SetLayout(tlCenter);
    m_workNameLabel->SetFontColor(clWhite);
    m_workNameLabel->setFont(SkinFont(-13, true));
    m_workNameLabel->SetCaption(sPreviewTitle());
    SetAnchors(m_workNameLabel, akLeft | akTop | akRight);

    const int sideTop = PS::kHeaderHeight;
    const int sideHeight = h - PS::kHeaderHeight - PS::kBottomHeight;
    m_leftImage = SkinPicture(m_holder, "left_image", PS::kSide, true);
    m_leftImage->SetBounds(0, sideTop, PS::kSideWidth, sideHeight);
    SetAnchors(m_leftImage, akLeft | akTop | akBottom);
    m_rightImage = SkinPicture(m_holder, "right_image", PS::kSide, true);
    m_rightImage->SetBounds(w - PS::kSideWidth, sideTop, PS::kSideWidth, sideHeight);
    SetAnchors(m_rightImage, akTop | akRight | akBottom);

    const int bottomTop = h - PS::kBottomHeight;
    m_leftBottomCornerImage = SkinPicture(m_holder, "left_bottom_corner_image", PS::kBottomLeft, false, true);
    m_leftBottomCornerImage->SetBounds(0, bottomTop, PS::kCornerWidth, PS::kBottomHeight);
    SetAnchors(m_leftBottomCornerImage, akLeft | akBottom);
    m_bottomImage = SkinPicture(m_holder, "bottom_image", PS::kBottom, true);
    m_bottomImage->SetBounds(PS::kCornerWidth, bottomTop, w - PS::kCornerWidth - PS::kBottomRightWidth,
                             PS::kBottomHeight);
    SetAnchors(m_bottomImage, akLeft | akRight | akBottom);
    m_rightBottomCornerImage = SkinPicture(m_holder, "right_bottom_corner_image", PS::kBottomRight, false, true);
    m_rightBottomCornerImage->SetBounds(w - PS::kBottomRightWidth, bottomTop, PS::kBottomRightWidth,
                                        PS::kBottomHeight);
    SetAnchors(m_rightBottomCornerImage, akRight | akBottom);
    // Centred in the height of the bottom strip. The buttons start at 6 and at 8 plus a button's
    // size, which leaves 2 pixels between them.
    const int buttonTop = (PS::kBottomHeight - PS::kPageButtonSize) / 2;
    m_prevButton = SkinButton(m_rightBottomCornerImage, "prev_button", PS::kPrevPage, QPoint(6, buttonTop),
                              sPreviousPageHint());
    m_nextButton = SkinButton(m_rightBottomCornerImage, "next_button", PS::kNextPage,
                              QPoint(8 + PS::kPageButtonSize, buttonTop), sNextPageHint());

    m_sheet = SkinPicture(m_holder, "sheet", QString());
    // Hidden until ShowPage has given it a picture and a place.
    m_sheet->hide();

    m_shadowR = SkinPicture(m_holder, "shadow_r_image", PS::kShadowRight, true);
    m_shadowTR = SkinPicture(m_holder, "shadow_tr_image", PS::kShadowTopRight);
    m_shadowBR = SkinPicture(m_holder, "shadow_br_image", PS::kShadowBottomRight);
    m_shadowB = SkinPicture(m_holder, "shadow_b_image", PS::kShadowBottom, true);
    m_shadowBL = SkinPicture(m_holder, "shadow_bl_image", PS::kShadowBottomLeft);
    for (TVelCImage* shadow : {m_shadowR, m_shadowTR, m_shadowBR, m_shadowB, m_shadowBL}) {
        shadow->resize(PS::kShadowDepth, PS::kShadowDepth);
        shadow->hide();
    }

    m_bigSignButton = SkinButton(m_holder, "big_sign_button", PS::kBigSign, QPoint(0, 0), sBigSignHint());
    // The button is moved only after it has been made, because its distance from the right edge
    // depends on its own width.
    m_bigSignButton->move(w - PS::kSideWidth - 6 - m_bigSignButton->width(), PS::kHeaderHeight + 6);
    SetAnchors(m_bigSignButton, akTop | akRight);
    m_bigSignButton->hide();

    m_nextButton->OnClick = [this](QObject*) { NextPage(); };
    m_prevButton->OnClick = [this](QObject*) { PreviousPage(); };
    m_bigSignButton->OnClick = [this](QObject*) { GoToFirstMismatch(); };
}

void TMakeUpPageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // OnResize is still empty while the constructor and CreateMakeUpPageView set the first size,
    // so no page is drawn at those steps.
    if (event->oldSize() != event->size() && OnResize)
        OnResize();
}

// The index is stored unchecked; ShowPage puts an impossible one back to 0, so the buttons must be
// updated after it.
void TMakeUpPageView::SetCurrentPage(int page) {
    m_currentPage = page;
    ShowPage();
    UpdatePageButtons();
}

void TMakeUpPageView::ShowPage() {
    if (!m_makeUp)
        return;
    const int pageCount = m_makeUp->PageCount();
    // Happens when a new layout has fewer pages: index 3 with two pages left becomes 0, not the
    // last page. With no pages at all the index is 0 too, and DrawMakeUpPage returns a white
    // sheet.
    if (m_currentPage < 0 || m_currentPage >= pageCount)
        m_currentPage = 0;
    m_workNameLabel->SetCaption(sPreviewPageOf().arg(m_currentPage + 1).arg(pageCount));

    // w0 and h0 are the room between the frame's pieces less the margin, read from the widgets so
    // that they follow the current size. They are held at 0 or more for a very small view.
    const int w0 = std::max(0, m_rightImage->x() - m_leftImage->width() - kSheetMargin);
    int h0 = std::max(0, m_bottomImage->y() - m_headerImage->height() - kSheetMargin);
    const TSize pageMm = GetPrinterPageSizeMm();
    // DrawMakeUpPage takes a width only, so for upright paper the free height is turned into the
    // width that would fill it: with 300 pixels of height and paper of 210 x 297 mm, 300 * 210 /
    // 297 gives 212. For other paper h0 limits the width as it stands, and a sheet no higher than
    // it is wide still fits.
    if (pageMm.Width < pageMm.Height && pageMm.Height > 0)
        h0 = int(qint64(h0) * pageMm.Width / pageMm.Height);
    const int width = std::max(1, std::min(w0, h0));

    const TFastDIB picture = DrawMakeUpPage(*m_makeUp, m_currentPage, width, &m_thumbnails);
    m_sheet->SetPicture(TPicture(picture.ToQImage().convertToFormat(QImage::Format_RGB32)));
    m_sheet->resize(picture.Width(), picture.Height());
    const int left = (m_holder->width() - picture.Width()) / 2;
    // Centred between header and bottom strip: with a header of 30, a strip starting at 360 and a
    // picture 300 high, top is 30 + 30 / 2 = 45.
    const int top = m_headerImage->height() + (m_bottomImage->y() - m_headerImage->height() - picture.Height()) / 2;
    m_sheet->move(left, top);
    m_sheet->show();

    // Needs the sheet already resized and moved, since the shadow is laid around its geometry.
    ShowStackShadow(m_sheet->geometry());
    // Factors from printer pixels to sheet pixels, taken from the finished picture because its
    // sides were truncated and clamped.
    const double scaleX = double(picture.Width()) / std::max(1, m_makeUp->PhysicalWidth());
    const double scaleY = double(picture.Height()) / std::max(1, m_makeUp->PhysicalHeight());
    ShowMismatchSigns(scaleX, scaleY);
}

void TMakeUpPageView::ShowStackShadow(const QRect& sheet) {
    const bool stack = m_makeUp && m_makeUp->PageCount() >= 2;
    for (TVelCImage* shadow : {m_shadowR, m_shadowTR, m_shadowBR, m_shadowB, m_shadowBL})
        shadow->setVisible(stack);
    if (!stack)
        return;
    // Right and bottom exclusive, as the sheet's edges are counted.
    const int right = sheet.x() + sheet.width();
    const int bottom = sheet.y() + sheet.height();
    const int d = PS::kShadowDepth;
    // The two outer corners are placed first, and the other pieces are derived from them. For a
    // sheet at (50, 40) of 200 x 300, right is 250 and bottom 340, so the corners stand at (251,
    // 45) and (55, 341), and the bottom right one at (251, 341).
    m_shadowTR->setGeometry(right + 1, sheet.y() + 5, d, d);
    m_shadowBL->setGeometry(sheet.x() + 5, bottom + 1, d, d);
    m_shadowBR->setGeometry(m_shadowTR->x(), m_shadowBL->y(), d, d);
    // The side strips fill the gap between their corner pieces; on a sheet too small for a gap the
    // length is held at 0.
    m_shadowR->setGeometry(m_shadowTR->x(), m_shadowTR->y() + d, d, std::max(0, m_shadowBR->y() - m_shadowTR->y() - d));
    m_shadowB->setGeometry(m_shadowBL->x() + d, m_shadowBL->y(), std::max(0, m_shadowBR->x() - m_shadowBL->x() - d), d);
}

void TMakeUpPageView::ShowMismatchSigns(double scaleX, double scaleY) {
    // The signs are children of the sheet, which outlives a page change, so the former page's
    // signs have to be removed here before any early return.
    m_signs.clear();
    m_bigSignButton->hide();
    if (!m_makeUp || !PreviewShowsMismatches(*m_makeUp))
        return;
    // The big sign speaks for the whole set-up, so it can show on a page that has no small sign.
    m_bigSignButton->setVisible(m_makeUp->HasSizeMismatch());
    m_bigSignButton->raise();
    // Still possible when the set-up has no pages, as the index is then 0.
    if (m_currentPage >= m_makeUp->PageCount())
        return;
    for (const TMakeUpCardSlot& slot : m_makeUp->GetPage(m_currentPage).Slots()) {
        if (SlotHasCardSize(*m_makeUp, slot))
            continue;
        TVelCImage* sign = SkinPicture(m_sheet, "sign", PS::kSign);
        // The sign must have its picture's size before the move, which reads its width and height.
        sign->SetAutoSize(true);
        // Coordinates are relative to the sheet. A slot ending at 400 with a scale of 0.25 ends at
        // 100, and a sign 16 wide is put at 84, inside the slot's lower right corner.
        const int right = int((slot.X + slot.PlacedWidth()) * scaleX);
        const int bottom = int((slot.Y + slot.PlacedHeight()) * scaleY);
        sign->move(right - sign->width(), bottom - sign->height());
        sign->SetHint(SlotMismatchHint(*m_makeUp, slot));
        sign->show();
        m_signs.emplace_back(sign);
    }
}

void TMakeUpPageView::UpdatePageButtons() {
    // A view without a set-up counts as having no pages, which hides the next button.
    const int pageCount = m_makeUp ? m_makeUp->PageCount() : 0;
    m_prevButton->setVisible(m_currentPage > 0);
    m_nextButton->setVisible(m_currentPage + 1 < pageCount);
}

void TMakeUpPageView::UpdateRegion() {
    // Begins with the full rectangle and subtracts the cutouts of the header and the two bottom
    // corners. The mask is in the view's own pixels, so it has to be rebuilt after each change of
    // size.
    QRegion shape(0, 0, width(), height());
    for (QWidget* piece : std::initializer_list<QWidget*>{m_headerImage, m_leftBottomCornerImage,
                                                          m_rightBottomCornerImage}) {
        if (auto* panel = qobject_cast<TVelPicturePanel*>(piece))
            panel->ApplyCrop();
        SubtractChildCutouts(this, shape, piece);
    }
    setMask(shape);
}

void TMakeUpPageView::NextPage() {
    // Tested before the sound, so a call on the last page is silent.
    if (!m_makeUp || m_currentPage + 1 >= m_makeUp->PageCount())
        return;
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
    SetCurrentPage(m_currentPage + 1);
}

void TMakeUpPageView::PreviousPage() {
    // No test for the set-up is needed: without one ShowPage returns at once and the buttons count
    // zero pages.
    if (m_currentPage <= 0)
        return;
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
    SetCurrentPage(m_currentPage - 1);
}

void TMakeUpPageView::GoToFirstMismatch() {
    if (!m_makeUp)
        return;
    // Without a mismatch the current page stays as it is.
    if (const std::optional<int> page = FirstMismatchPage(*m_makeUp))
        SetCurrentPage(*page);
}

// Called from within the recipient's Notify, so the view is only hidden now and deleted once
// control is back in the event loop. Until then the cleared m_makeUp keeps a resize or click from
// reaching the destroyed set-up, and the cleared m_recipient keeps the destructor from deleting
// the recipient a second time.
void TMakeUpPageView::MakeUpDeleted() {
    // The registry frees the recipient with the set-up.
    m_recipient = nullptr;
    m_makeUp = nullptr;
    hide();
    deleteLater();
}

TMakeUpPageView* CreateMakeUpPageView(TMakeUp* makeUp, QWidget* host, const QRect& rect) {
    auto* view = new TMakeUpPageView(makeUp, host);
    view->setGeometry(rect);
    SetAnchors(view, akLeft | akTop | akRight | akBottom);
    if (host)
        view->setFont(host->font());
    // The registry receives the recipient as a unique_ptr and owns it; the view keeps a plain
    // pointer so that it can withdraw it when it goes first.
    if (makeUp)
        view->SetRecepient(makeUp->Registry().Register(std::make_unique<TMakeUpPageViewRecepient>(view)));
    // The function is stored in the view itself, so the captured pointer does not outlive it.
    view->OnResize = [view] {
        view->UpdateRegion();
        view->ShowPage();
    };
    view->show();
    view->SetCurrentPage(0);
    view->UpdateRegion();
    return view;
}
