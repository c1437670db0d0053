#pragma once
// The film area of the main workbench's control panel: `holder_for_film`,
// which shows the films of the steps, the covers laid over it while no
// project is under way, and the return button, which takes a film back to
// the one before it. It keeps the settings film the workbench opened: over a
// step's film, or alone in the holder of a step without films (Step IV),
// where the return button and the step's own button take it away again.
//
// GUI thread only.

#include <QPointer>

#include <functional>

class QWidget;
class TFilmBase;
class TMainPanelSizing;
class TVelCImage;
class TVelImgBtn;

class TMainPanelFilmHolder {
public:
    // Builds the holder, its covers and the return button on the control
    // panel; the widgets are the control panel's children.
    explicit TMainPanelFilmHolder(QWidget* controlPanel);

    QWidget* Holder() const { return m_holder; }
    TVelImgBtn* ReturnButton() const { return m_returnButton; }

    // The covers lie over the film area.
    bool CoversVisible() const;
    // Lays the covers over the film area; the return button goes.
    void LayCovers();
    void TakeCoversAway();

    // Takes the films away: in a step without films (Step IV, or a step whose
    // films this program lacks) the films of the step before must not stay
    // usable.
    void Clear();
    // Back to the first film of the step; a settings film standing alone
    // goes, leaving the holder empty.
    void BackToFirstFilm();
    // The film before the current one; a settings film standing alone goes.
    void Return();

    // The settings film is one of the films shown.
    bool SettingsFilmOpen() const;
    // Opens the settings film through `open`; the return button shows when it
    // stands alone.
    void OpenSettingsFilm(const std::function<void()>& open);

    // The covers move the window.
    void AttachSizing(TMainPanelSizing& sizing);

private:
    QWidget* m_holder;
    TVelCImage* m_coverLeft;
    TVelCImage* m_coverTile;
    TVelCImage* m_coverRight;
    TVelImgBtn* m_returnButton;
    // The film the settings button opened.
    QPointer<TFilmBase> m_settingsFilm;
};
