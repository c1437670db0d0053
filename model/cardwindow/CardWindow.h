#pragma once
// The card window: the work window of one open card inside the workbench's
// work area. It shows the card's view tree in a framed card panel in a
// scrolled content area, and offers zoom (10 % to 800 %), renaming, undo and
// redo, the montage desk, the card's newest shadow and, through its side
// panel, another window of the card, a duplicate, throwing the card into the
// recycle bin, a quick save into the card's "Saves" variants and quick load.
//
// Several windows may show one card; they share its undo history. The windows
// list keeps every window; only the current one takes input (the others have
// their controls disabled, and their first click activates them and then
// reaches the control under the mouse).
//
// The window lays out the card panel, the card view and the montage desk at
// its zoom, and keeps the card's controllers. Its other parts are small
// classes of their own: the frame (CardWindowFrame.h), the control bar
// (CardWindowControlBar.h), the shadow panel (ShadowPanel.h), the first click
// on a window that is not current (ActivatingClicks.h) and the commands
// (CardWindowCommands.h).
//
// Parts that come with later parts of the program are reached through
// CardWindowParts(): while one is missing, its button is disabled.
//
// GUI thread only.

#include "ElementView.h"

#include "model/CardWindowBase.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class TActivatingClicks;
class TAdditionalPanel;
class TCardView;
class TCardWindowCommands;
class TCardWindowControlBar;
class TCardWindowFrame;
class TController;
class TControllerStack;
class TElEdit;
class TScrollAllContentHandler;
class TShadowPanel;
class TVelCImage;
class TVelElIntegerEdit;
class TVelImgBtn;
class TZNotificationRegistry;

// Sent on the window's registry by its destructor.
class NCardWindowDeleted : public Notification {};
// Sent on the window's registry after every layout.
class NCardWindowCardViewPositionChanged : public Notification {};

// What later parts of the model give the card window.
struct TCardWindowParts {
    // Shadows: the folder of the newest shadow of a card folder (empty when
    // none), and taking it over (the card is reloaded and its windows rebuilt).
    std::function<QString(const QString& cardFolder)> newestShadow;
    std::function<void(const QString& cardFolder)> takeOverNewestShadow;
    // The montage desk of a window: a panel for the card, parented to the
    // card panel; the window frees it when the desk closes.
    std::function<QWidget*(class TCardWindow* window, QWidget* cardPanel)> createMontageDesk;
    // The layer the montage desk has selected, or -1 for none.
    std::function<int(QWidget* desk)> montageDeskLayer;
};
TCardWindowParts& CardWindowParts();

// The name of the variants folder beside "Source".
inline const QString kSavesFolderName = QStringLiteral("Saves");

class TCardWindow : public QWidget, public TCardWindowBase {
    Q_OBJECT
public:
    // A whole window for the card, hidden: its frame, control bar, shadow
    // panel, card view, side panel and scrolling (OpenCardWindow does the rest).
    TCardWindow(TCard* card, QWidget* parent);
    // Pops and frees or ends the controllers, NCardWindowDeleted, leaves the
    // card's registry and the windows list.
    ~TCardWindow() override;

    // ---- TCardWindowBase ----
    TCard* Card() const override { return m_card; }
    TCardHistory* History() const override { return m_history; }
    TZRecepient* CardRecepient() const override { return m_cardRecepient; }
    void BringToFront() override;
    void EnableControls() override;
    void DisableControls() override;
    void HideWindow() override { hide(); }
    void ShowWindow() override { show(); }
    void RebuildCardView() override;
    void ReleaseWindow() override;

    // Follows the card: takes its undo history, and the name and the undo and
    // redo buttons show the card's.
    void FollowCard();

    // ---- Controllers ----
    void PushController(TController* controller);
    void PushController(std::unique_ptr<TController> controller);
    std::unique_ptr<TController> PopController();
    TController* TopController() const;
    TControllerStack& Controllers() const { return *m_controllers; }

    // ---- Parts ----
    TZNotificationRegistry& Registry() const { return *m_registry; }
    TCardView* CardView() const { return m_cardView; }
    QWidget* MontageDesk() const { return m_montageDesk; }
    TAdditionalPanel* SidePanel() const { return m_sidePanel; }
    TScrollAllContentHandler* Scroller() const { return m_scroll; }
    // The layer new elements go into: the montage desk's selection, else the top layer.
    int CurrentLayerIndex() const;

    // ---- Zoom and layout ----
    double Zoom() const { return m_zoom; }
    void ZoomIn();
    void ZoomOut();
    // Sets the zoom, clamped, and shows it.
    void SetZoom(double zoom);
    void LayoutCardView();
    void UpdateCardPanelWidth();
    void LoadShadowPicture();
    void SetMontageDeskOpen(bool open);

    // ---- Commands (TCardWindowCommands) ----
    void CloseClick();
    void UndoClick();
    void NewWindowClick();
    void DuplicateClick();
    void ThrowOutClick();
    void QuickSaveClick();
    // Writes the thumbnail from the screen; a failure is told to the user.
    void SaveThumbnailReporting();

    // The hidden-until-opened pieces, for the tests and the layout.
    TVelCImage* Holder() const { return m_holder; }
    QFrame* CardPanel() const { return m_cardPanel; }
    QWidget* ShadowPanel() const;
    TVelCImage* ShadowImage() const;
    QWidget* ControlPanel() const;
    TVelElIntegerEdit* ScaleEdit() const;
    TElEdit* CardNameEdit() const;
    TVelImgBtn* UndoButton() const;
    TVelImgBtn* RedoButton() const;
    TVelImgBtn* MaximizeButton() const;
    bool ControlBarWrapped() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Builds the card view through the view factory at the resolution.
    void CreateCardView(int ppi);

    TCard* m_card;
    TCardHistory* m_history = nullptr;
    TZRecepient* m_cardRecepient = nullptr; // owned by the card's registry
    std::unique_ptr<TZNotificationRegistry> m_registry;
    std::unique_ptr<TControllerStack> m_controllers;
    // The content area (objectName "holder") and the card panel in it ("card_panel").
    TVelCImage* m_holder = nullptr;
    QFrame* m_cardPanel = nullptr;
    TScrollAllContentHandler* m_scroll = nullptr; // owned by holder
    QPointer<TCardView> m_cardView;                // owned by card_panel
    QPointer<QWidget> m_montageDesk;
    TAdditionalPanel* m_sidePanel = nullptr; // owned by the window
    double m_zoom = 1.0;
    bool m_released = false;
    bool m_destroying = false;

    // The parts; their widgets are the window's children.
    std::unique_ptr<TCardWindowFrame> m_frame;
    std::unique_ptr<TShadowPanel> m_shadow;
    std::unique_ptr<TCardWindowControlBar> m_controlBar;
    std::unique_ptr<TActivatingClicks> m_clicks;
    std::unique_ptr<TCardWindowCommands> m_commands;
};

// Where a further window of a card opens: cascaded from the window it comes
// from, inside the work area (both in the work area's coordinates).
QRect CascadedWindowBounds(const QRect& from, const QRect& area);
// Creates, shows and registers a window for an open card in the work area;
// it becomes the current window. None without a work area.
TCardWindow* OpenCardWindow(TCard* card);
// The current card window, or none.
TCardWindow* CurrentCardWindow();
// Takes a step's controller off every card window, ending the temporary
// controllers above it (for the leave hooks of the wizard steps).
void RemoveControllerFromWindows(TController* controller);
// The card window a widget lies in, or none.
TCardWindow* CardWindowOf(QWidget* widget);
// The controller on top of the current card window's stack, or none.
TController* CurrentController();
// Zoom limits and step.
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
constexpr double kZoomStep = 0.2;
// The smallest height of a card window.
constexpr int kCardWindowMinHeight = 250;
// The card panel's margin around the card view, and the shadow panel's
// around its picture.
constexpr int kCardPanelMargin = 5;
