/*
 * Builds the bottom strip of the main workbench in design coordinates and then leaves its layout
 * to alignment and anchors: the two end pictures keep their width and the tile between them takes
 * the rest. The panel's own anchors also hold the docked state, which DockNavigator sets and
 * NavigatorDocked reads back. The shape of the window is handled apart from the layout, by CutOut.
 */
#include "MainPanelControls.h"

#include "MainPanelBuilders.h"
#include "MainPanelFilmHolder.h"
#include "MainPanelSizing.h"
#include "SnailPanel.h"
#include "resources/strings/SettingsStrings.h"
#include "resources/strings/WorkbenchStrings.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/WorkbenchGeometry.h"
#include "foundation/controls/lib_RGN.h"

#include <initializer_list>

namespace WB = SkinFamilies::Workbench;
using namespace MainPanelBuilders;
using namespace WorkbenchGeometry;

namespace {

// The film's right end lies over the first 51 pixels of control_panel_3; its
// two buttons stand one above the other in the rest of it.
constexpr QRect kMinimizeBounds{59, 24, 40, 40};
constexpr QRect kSettingsBounds{59, 72, 40, 40};
// Measured on the whole control panel, unlike the two bounds above, which are measured on
// control_panel_3.
constexpr QRect kErrorBounds{236, 100, 40, 24};

} // namespace

TMainPanelControls::TMainPanelControls(QWidget* form) {
    constexpr int W = kDesignWidth;
    m_panel =
        MainPanelBuilders::Panel(form, "control_panel", QRect(0, kDesignHeight - kControlHeight, W, kControlHeight));
    SetAnchors(m_panel, akLeft | akRight | akBottom);

    m_left = Picture(m_panel, "control_panel_1", WB::kControlLeft, QRect(0, 0, kControlLeftWidth, kControlHeight),
                     false, true);
    SetAlign(m_left, alLeft);
    m_right = Picture(m_panel, "control_panel_3", WB::kControlRight,
                      QRect(W - kControlRightWidth, 0, kControlRightWidth, kControlHeight), false, true);
    SetAlign(m_right, alRight);
    m_tile = Picture(m_panel, "control_panel_2", WB::kControlTile,
                     QRect(kControlLeftWidth, 0, W - kControlLeftWidth - kControlRightWidth, kControlHeight), true);
    SetAlign(m_tile, alClient);

    m_minimizeButton = Button(m_right, "minimize_button", WB::kMinimize, kMinimizeBounds, sMinimizeWorkbenchHint());
    m_settingsButton = Button(m_right, "settings_button", WB::kSettings, kSettingsBounds, sSettingsHint());
    SetHelpKeyword(m_settingsButton, sSettingsHelpKeyword());

    // Built after the three pictures: its widgets are their siblings, and Qt stacks later siblings
    // on top, so the film area lies over control_panel_3 where the two overlap.
    m_filmHolder = std::make_unique<TMainPanelFilmHolder>(m_panel);

    m_errorButton = new TVelHorzSizableImgBtn(m_panel);
    m_errorButton->setObjectName(QStringLiteral("error_button"));
    m_errorButton->SetPicResource(QStringLiteral("COMMONBRBUTTON"));
    m_errorButton->SetCropped(true);
    m_errorButton->SetBounds(kErrorBounds.x(), kErrorBounds.y(), kErrorBounds.width(), kErrorBounds.height());
    m_errorButton->setFont(SkinFont(-12, true));
    m_errorButton->SetCaption(sErrorButtonCaption());
    m_errorButton->SetHint(sErrorButtonHint());
    SetHelpKeyword(m_errorButton, sSendErrorHelpKeyword());
    m_errorButton->hide();
}

// Defined here and not in the header, because the unique_ptr needs the complete
// TMainPanelFilmHolder to delete it.
TMainPanelControls::~TMainPanelControls() = default;

// No separate flag is kept: the left anchor is present only while docked, so other code must not
// change the panel's anchors.
bool TMainPanelControls::NavigatorDocked() const { return GetAnchors(m_panel) & akLeft; }

void TMainPanelControls::DockNavigator(bool docked) {
    // Floating, the control panel keeps its width at the right and bottom:
    // its left part, where the navigator docks, leaves the window.
    SetAnchors(m_panel, docked ? akLeft | akRight | akBottom : akRight | akBottom);
    // There may be no navigator yet; the anchors are changed all the same.
    if (TSnailPanel* snail = SnailPanel())
        snail->SetFloating(!docked);
}

void TMainPanelControls::AttachSizing(TMainPanelSizing& sizing) {
    for (TVelControl* part : std::initializer_list<TVelControl*>{m_left, m_tile, m_right})
        sizing.AttachControlPanel(part);
}

void TMainPanelControls::CutOut(QWidget* form, QRegion& shape) {
    // The tile is built uncropped, so only the end pieces have cut-outs. Each crop is applied
    // before its cut-outs are taken from the shape.
    for (TVelCImage* piece : {m_left, m_right}) {
        piece->ApplyCrop();
        SubtractChildCutouts(form, shape, piece);
    }
}
