/*
 * Lays out the top strip of the main workbench as a row of aligned pictures with the labels and
 * buttons as their children, so these travel with their picture when the window changes width. The
 * band under "Projects:" is fitted to its label once the row is complete, and FitText can be
 * called again to refit it. The strip of open cards is not built here: CreateCardsStrip asks the
 * workbench's table of parts for it and hands over the tile and the two scroll buttons. The
 * maximize state is only displayed, never decided, here.
 */
#include "MainPanelHeader.h"

#include "MainPanelBuilders.h"
#include "MainPanelSizing.h"
#include "WorkbenchParts.h"
#include "resources/strings/WorkbenchStrings.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/WorkbenchGeometry.h"
#include "foundation/controls/lib_RGN.h"

#include <initializer_list>

namespace WB = SkinFamilies::Workbench;
using namespace MainPanelBuilders;
using namespace WorkbenchGeometry;

namespace {

// The band "Projects:" stands on, before it is fitted to the label.
constexpr int kTextWidth = 80;
// The titles stand on the header's pale plates: navy, for a contrast well
// above 4.5:1.
constexpr TColor kTitleColor = SkinPalette::kNavy.Color();

QString StepTitle(int step) {
    switch (step) {
    case 1: return sStep1Title();
    case 2: return sStep2Title();
    case 3: return sStep3Title();
    case 4: return sStep4Title();
    case 5: return sStep5Title();
    case 6: return sStep6Title();
    default: return sStepNumberPlaceholder();
    }
}

} // namespace

TMainPanelHeader::TMainPanelHeader(QWidget* form) {
    constexpr int W = kDesignWidth;
    m_topPanel = Panel(form, "top_panel", QRect(0, 0, W, kHeaderHeight));
    SetAlign(m_topPanel, alTop);

    m_leftImage = Picture(m_topPanel, "header_left_image", WB::kHeaderLeft,
                          QRect(0, 0, kHeaderLeftWidth, kHeaderHeight), false, true);
    SetAlign(m_leftImage, alLeft);
    m_stepNumberLabel = new TVelElHTMLLabel(m_leftImage);
    m_stepNumberLabel->setObjectName(QStringLiteral("step_number_label"));
    m_stepNumberLabel->SetAutoSize(false);
    // One pixel is left free above and below; with automatic sizing off, the title is centred in
    // these bounds whatever its length.
    m_stepNumberLabel->SetBounds(0, 1, kHeaderLeftWidth, kHeaderHeight - 2);
    m_stepNumberLabel->SetAlignment(taCenter);
    m_stepNumberLabel->SetLayout(tlCenter);
    m_stepNumberLabel->setFont(SkinFont(-14, true));
    m_stepNumberLabel->SetFontColor(kTitleColor);
    m_stepNumberLabel->SetCaption(sStepNumberPlaceholder());

    m_textImage = Picture(m_topPanel, "header_text_image", WB::kHeaderText,
                          QRect(kHeaderLeftWidth, 0, kTextWidth, kHeaderHeight), true);
    SetAlign(m_textImage, alLeft);
    m_chooseLabel = new TVelElHTMLLabel(m_textImage);
    m_chooseLabel->setObjectName(QStringLiteral("choose_label"));
    m_chooseLabel->setFont(SkinFont(-14, true));
    m_chooseLabel->SetFontColor(kTitleColor);
    m_chooseLabel->SetCaption(sChooseLabel());
    m_chooseLabel->SetHint(sChooseLabelHint());
    // The left offset of 4 counts in FitText, which measures the band up to the label's right end.
    m_chooseLabel->move(4, 14);

    m_textRightImage = Picture(m_topPanel, "header_text_right_image", WB::kHeaderTextRight,
                               QRect(kHeaderLeftWidth + kTextWidth, 0, kHeaderTextRightWidth, kHeaderHeight));
    SetAlign(m_textRightImage, alLeft);

    m_rightImage = Picture(m_topPanel, "header_right_image", WB::kHeaderRight,
                           QRect(W - kHeaderRightWidth, 0, kHeaderRightWidth, kHeaderHeight), false, true);
    SetAlign(m_rightImage, alRight);
    m_backButton = Button(m_rightImage, "back_button", WB::kStripBack, QRect(6, 5, 20, 36), QString());
    // Both scroll buttons start hidden and nothing in this class shows them; they are passed to
    // the strip's creator in CreateCardsStrip.
    m_backButton->hide();
    m_forwardButton = Button(m_rightImage, "forward_button", WB::kStripForward, QRect(30, 5, 20, 36), QString());
    m_forwardButton->hide();
    m_maximizeButton = Button(m_rightImage, "maximize_button", WB::kMaximize, QRect(246, 9, 28, 28), sMaximizeHint());
    // Has the same bounds as the maximize button, so exactly one of the two may be visible;
    // ShowMaximized swaps them in place.
    m_notMaximizedButton = Button(m_rightImage, "not_maximized_button", WB::kNotMaximized, QRect(246, 9, 28, 28),
                                  sCancelMaximizeHint());
    m_notMaximizedButton->hide();
    m_closeButton = Button(m_rightImage, "close_button", WB::kClose, QRect(282, 9, 28, 28), sCloseWorkbenchHint());

    // The width of 100 is only a starting value, since the client alignment gives the tile the
    // room the other pieces leave.
    m_tileImage = Picture(m_topPanel, "header_tile_image", WB::kHeaderTile,
                          QRect(kHeaderLeftWidth + kTextWidth + kHeaderTextRightWidth, 0, 100, kHeaderHeight), true);
    SetAlign(m_tileImage, alClient);
    // Comes last, because it needs the label's font and caption set and realigns the pieces built
    // above.
    FitText();
}

void TMainPanelHeader::ShowStepTitle(int step) { m_stepNumberLabel->SetCaption(StepTitle(step)); }

void TMainPanelHeader::ShowMaximized(bool maximized) {
    m_notMaximizedButton->setVisible(maximized);
    m_maximizeButton->setVisible(!maximized);
}

void TMainPanelHeader::FitText() {
    // With the label at 4 and a width of 70, the band shrinks from 80 to 74 and the pieces beside
    // it are laid out again. When the width already fits, the realignment is skipped.
    const int right = m_chooseLabel->x() + m_chooseLabel->width();
    if (m_textImage->width() != right) {
        m_textImage->resize(right, kHeaderHeight);
        RealignChildren(m_topPanel);
    }
}

bool TMainPanelHeader::CreateCardsStrip() {
    const auto& create = WorkbenchParts().createCardsListView;
    // The entry in the table of parts may be unset; the header then stays without a strip, and the
    // caller learns it from the result.
    if (!create)
        return false;
    create(m_tileImage, m_backButton, m_forwardButton);
    return true;
}

void TMainPanelHeader::AttachSizing(TMainPanelSizing& sizing) {
    // The element type is spelled out because the list mixes pictures and labels, from which the
    // compiler could not deduce one. The buttons are left out, so they are not made handles for
    // moving the window.
    for (TVelControl* part : std::initializer_list<TVelControl*>{m_leftImage, m_rightImage, m_textImage,
                                                                 m_textRightImage, m_tileImage, m_chooseLabel,
                                                                 m_stepNumberLabel})
        sizing.AttachMove(part);
}

void TMainPanelHeader::CutOut(QWidget* form, QRegion& shape) {
    // Only these two pieces are built cropped; the band, the piece after it and the tile are plain
    // rectangles and leave the shape as it is.
    for (TVelCImage* piece : {m_leftImage, m_rightImage}) {
        piece->ApplyCrop();
        SubtractChildCutouts(form, shape, piece);
    }
}
