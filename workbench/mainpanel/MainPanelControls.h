#pragma once
// The main workbench's control panel, `control_panel`, along the bottom of
// the window: its three pictures, the minimize and settings buttons on the
// right one, the film area (MainPanelFilmHolder.h) and the error button the
// settings film shows. The navigator docks on its left part; while it floats
// that part leaves a narrow window. The pictures move the window, and size
// it in their lowest pixels.
//
// GUI thread only.

#include <memory>

class QRegion;
class QWidget;
class TMainPanelFilmHolder;
class TMainPanelSizing;
class TVelCImage;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

class TMainPanelControls {
public:
    // Builds the control panel on the form; the widgets are the form's
    // children.
    explicit TMainPanelControls(QWidget* form);
    ~TMainPanelControls();

    QWidget* Panel() const { return m_panel; }
    TMainPanelFilmHolder& FilmHolder() const { return *m_filmHolder; }
    TVelImgBtn* MinimizeButton() const { return m_minimizeButton; }
    TVelImgBtn* SettingsButton() const { return m_settingsButton; }
    TVelHorzSizableImgBtn* ErrorButton() const { return m_errorButton; }

    // Whether the navigator's part of the control panel is inside the window.
    bool NavigatorDocked() const;
    // Docks the navigator, with the panel as wide as the window, or lets it
    // float, with the panel keeping its width at the window's right. Called
    // with the window at its design width, so that the anchors refer to the
    // design layout.
    void DockNavigator(bool docked);

    // The pictures move and size the window.
    void AttachSizing(TMainPanelSizing& sizing);
    // Takes the cut-outs of the cropped pictures away from the form's shape.
    void CutOut(QWidget* form, QRegion& shape);

private:
    QWidget* m_panel;
    TVelCImage* m_left;
    TVelCImage* m_right;
    TVelCImage* m_tile;
    TVelImgBtn* m_minimizeButton;
    TVelImgBtn* m_settingsButton;
    std::unique_ptr<TMainPanelFilmHolder> m_filmHolder;
    TVelHorzSizableImgBtn* m_errorButton;
};
