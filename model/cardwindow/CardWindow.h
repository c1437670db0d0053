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
class QLabel;
class TAdditionalPanel;
class TCardView;
class TController;
class TControllerStack;
class TElEdit;
class TScrollAllContentHandler;
class TVelCImage;
class TVelElIntegerEdit;
class TVelHorzSizableImgBtn;
class TVelImgBtn;
class TVelTripleCImage;
class TZNotificationRegistry;
class TCardWindowFromCardRecepient;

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
    // A window for the card (the steps of OpenCardWindow do the rest).
    TCardWindow(TCard* card, QWidget* parent);
    // Pops and frees or ends the controllers, NCardWindowDeleted, leaves the
    // card's registry and the windows list.
    ~TCardWindow() override;

    // ---- TCardWindowBase ----
    TCard* Card() const override { return m_card; }
    TCardHistory* History() const override { return m_history; }
    TZRecepient* CardRecepient() const override;
    void BringToFront() override;
    void EnableControls() override;
    void DisableControls() override;
    void HideWindow() override { hide(); }
    void ShowWindow() override { show(); }
    void RebuildCardView() override;
    void ReleaseWindow() override;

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
    // The scale edit's value, held to 10 % .. 800 %.
    void ApplyScale();
    // Sets the zoom, clamped, and shows it.
    void SetZoom(double zoom);
    void LayoutCardView();
    void UpdateCardPanelWidth();
    void LoadShadowPicture();
    int MontageDeskWidth() const;
    void SetMontageDeskOpen(bool open);

    // ---- Commands ----
    void CloseClick();
    void MaximizeClick();
    void UndoClick();
    void RedoClick();
    void NewWindowClick();
    void DuplicateClick();
    void ThrowOutClick();
    void QuickSaveClick();
    void QuickLoadClick();
    void DeleteShadowClick();
    void TakeOverShadow();
    // Writes the thumbnail from the screen; a failure is told to the user.
    void SaveThumbnailReporting();
    // The card's name and the undo and redo buttons follow the card.
    void ShowCardName();
    void ShowUndoRedoState(bool canUndo, const QString& undoCaption, bool canRedo, const QString& redoCaption);

    // The hidden-until-opened pieces, for the tests and the layout.
    TVelCImage* Holder() const { return m_holder; }
    QFrame* CardPanel() const { return m_cardPanel; }
    QWidget* ShadowPanel() const { return m_shadowPanel; }
    TVelCImage* ShadowImage() const { return m_shadowImage; }
    QWidget* ControlPanel() const { return m_controlPanel; }
    TVelElIntegerEdit* ScaleEdit() const { return m_scaleEdit; }
    TElEdit* CardNameEdit() const { return m_cardNameEdit; }
    TVelImgBtn* UndoButton() const { return m_undoButton; }
    TVelImgBtn* RedoButton() const { return m_redoButton; }
    TVelImgBtn* MaximizeButton() const { return m_maximizeButton; }
    bool ControlBarWrapped() const;

    void SetHistory(TCardHistory* history) { m_history = history; }
    void AttachCardRecepient();
    void ForgetCardRecepient() { m_cardRecepient = nullptr; }
    // Builds the card view through the view factory at the resolution.
    void CreateCardView(int ppi);
    void CreateSidePanel();
    void CreateScrolling();
    void AttachCommands();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    // A click on a window that is not current (whose controls are disabled,
    // so the click comes to the window) activates it and goes on to the
    // control under the mouse, which then has the mouse until the button is
    // released.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The shadow panel: the right button shows the shadow while held, a
    // double click takes it over.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFrame();
    void BuildControlBar();
    void BuildShadowPanel();
    void PlaceFrame();
    void WrapControlBar();
    void ApplyZoom();
    void ShowMaximizeButton();
    void SizeGripDown(int x, int y);
    void SizeGripMove(int x, int y);
    bool IsCurrent() const;
    // Hands a mouse event to the control it is forwarded to, in its coordinates.
    void Forward(QMouseEvent* event);
    void Report(const QString& text) const;
    // Writes the card (and, when asked, renders its thumbnail) before a
    // command; false, with the user told, when the card could not be written.
    bool SaveCardForCommand(bool withThumbnail);

    TCard* m_card;
    TCardHistory* m_history = nullptr;
    TCardWindowFromCardRecepient* m_cardRecepient = nullptr; // owned by the card's registry
    std::unique_ptr<TZNotificationRegistry> m_registry;
    std::unique_ptr<TControllerStack> m_controllers;
    TScrollAllContentHandler* m_scroll = nullptr; // owned by holder
    QPointer<TCardView> m_cardView;                // owned by card_panel
    QPointer<QWidget> m_montageDesk;
    TAdditionalPanel* m_sidePanel = nullptr; // owned by the window
    double m_zoom = 1.0;
    QPoint m_gripStart;
    QPointer<QWidget> m_forwardTarget; // the control an activating click went on to
    bool m_released = false;
    bool m_destroying = false;

    // Components (objectName in the program's spelling).
    TVelCImage* m_holder = nullptr;
    QFrame* m_cardPanel = nullptr;
    QWidget* m_shadowPanel = nullptr;
    TVelCImage* m_shadowImage = nullptr;
    TVelImgBtn* m_closeShadowButton = nullptr;
    TVelCImage* m_borderTop = nullptr;
    TVelCImage* m_borderLeft = nullptr;
    TVelCImage* m_borderRight = nullptr;
    TVelCImage* m_cornerLeft = nullptr;
    TVelCImage* m_cornerRight = nullptr;
    TVelImgBtn* m_closeButton = nullptr;
    TVelImgBtn* m_maximizeButton = nullptr;
    TVelCImage* m_resizeImage = nullptr;
    QWidget* m_controlPanel = nullptr;
    TVelTripleCImage* m_leftControlPanel = nullptr;
    TVelTripleCImage* m_rightControlPanel = nullptr;
    QLabel* m_label1 = nullptr;
    TElEdit* m_cardNameEdit = nullptr;
    TVelCImage* m_image4 = nullptr;
    TVelElIntegerEdit* m_scaleEdit = nullptr;
    QLabel* m_label2 = nullptr;
    TVelImgBtn* m_plusButton = nullptr;
    TVelImgBtn* m_minusButton = nullptr;
    TVelHorzSizableImgBtn* m_montageDeskButton = nullptr;
    TVelImgBtn* m_undoButton = nullptr;
    TVelImgBtn* m_redoButton = nullptr;
    TVelCImage* m_leftCornerImage = nullptr;
    TVelCImage* m_rightCornerImage = nullptr;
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
