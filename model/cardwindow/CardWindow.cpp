#include "CardWindow.h"

#include "AdditionalPanel.h"
#include "ControllerStack.h"
#include "ElementView.h"
#include "SkinParts.h"

#include "resources/strings/CardWindowStrings.h"

#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/CardThumbnail.h"
#include "model/CardsList.h"
#include "model/Controller.h"
#include "model/ElementFiles.h"
#include "model/ElementNotifications.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"

#include "foundation/controls/CardWindowSkinFamilies.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/VelButton.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElIntegerEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/controls/lib_FormsTools.h"
#include "foundation/controls/lib_RGN.h"
#include "foundation/controls/lib_ScrollBar.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "platform/Environment.h"
#include "platform/Numbers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <exception>

namespace CW = SkinFamilies::CardWindow;

// Follows the card for its window: the name, the undo and redo hints, and the
// card's end.
class TCardWindowFromCardRecepient : public TZRecepient {
public:
    explicit TCardWindowFromCardRecepient(TCardWindow* window) : m_window(window) {}
    void Notify(Notification& notification) override {
        if (dynamic_cast<NDeletingElement*>(&notification)) {
            m_window->ForgetCardRecepient();
        } else if (dynamic_cast<NCardNameChanged*>(&notification)) {
            m_window->ShowCardName();
        } else if (const auto* state = dynamic_cast<NChangeUndoRedoState*>(&notification)) {
            m_window->ShowUndoRedoState(state->canUndo, state->undoCaption, state->canRedo, state->redoCaption);
        }
    }

private:
    TCardWindow* m_window;
};

namespace {

// The form's colours.
constexpr TColor kFormColor = 14204329;
constexpr TColor kFontColor = 6309170;
constexpr int kLargeFontPixelsPerInch = 110;
// The two halves of the control bar, at their least widths.
constexpr int kLeftBarWidth = 459;
constexpr int kRightBarWidth = 271;
// Room the vertical scroll bar leaves for the window's top-right corner.
constexpr int kScrollerCornerRoom = 48;
// The card panel's margin around the card view.
constexpr int kCardMargin = 5;
// How far the shadow sticks out of the card panel.
constexpr int kShadowOffset = 15;
// The time stamp a variant folder is named by; quick load parses it back.
const QString kVariantNameFormat = QStringLiteral("yyyy-MM-dd-HH-mm-ss");

QString ErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect bounds) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(bounds);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

void SetBarPictures(TVelTripleCImage* half, const QString& family) {
    half->SetPictureLeft(GetResourcePicture(family + QStringLiteral("_LEFT")));
    half->SetPictureTile(GetResourcePicture(family + QStringLiteral("_TILE")));
    half->SetPictureRight(GetResourcePicture(family + QStringLiteral("_RIGHT")));
}

} // namespace

TCardWindowParts& CardWindowParts() {
    static TCardWindowParts parts;
    return parts;
}

// ---- Construction --------------------------------------------------------------

TCardWindow::TCardWindow(TCard* card, QWidget* parent)
    : QWidget(parent), m_card(card), m_registry(std::make_unique<TZNotificationRegistry>()),
      m_controllers(std::make_unique<TControllerStack>(std::make_unique<TController>())) {
    setObjectName(QStringLiteral("TCardWindow"));
    setMinimumHeight(kCardWindowMinHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(kFormColor));
    palette.setColor(QPalette::WindowText, ToQColor(kFontColor));
    setPalette(palette);
    setFont(SkinFont(-16, Env::screenPixelsPerInch() <= kLargeFontPixelsPerInch));
    SetHelpKeyword(this, sCardWindowHelpKeyword());
    BuildFrame();
    BuildShadowPanel();
    BuildControlBar();
    m_scaleEdit->SetAsInteger(100);
}

TCardWindow::~TCardWindow() {
    m_destroying = true;
    m_controllers.reset();
    m_registry->NotifyAll(std::make_unique<NCardWindowDeleted>());
    m_registry.reset();
    if (m_cardRecepient && m_card)
        m_card->Registry().Unregister(m_cardRecepient);
    m_cardRecepient = nullptr;
    if (TWindowsList* list = WindowsList())
        list->Remove(this);
}

void TCardWindow::BuildFrame() {
    m_holder = SkinPicture(this, "holder", CW::kHolder, true);
    m_cardPanel = new QFrame(m_holder);
    m_cardPanel->setObjectName(QStringLiteral("card_panel"));
    m_cardPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_cardPanel->setLineWidth(1);
    m_cardPanel->hide();

    m_borderTop = SkinPicture(this, "border_top", CW::kBorderTop, true);
    m_borderLeft = SkinPicture(this, "border_left", CW::kBorderLeft, true);
    m_borderRight = SkinPicture(this, "border_right", CW::kBorderRight, true);
    m_cornerLeft = SkinPicture(this, "corner_left", CW::kCornerLeft, false, true);
    m_cornerRight = SkinPicture(this, "corner_right", CW::kCornerRight, false, true);
    m_closeButton = SkinButton(m_cornerRight, "close_button", CW::kClose, QPoint(42, 7), sCloseWindowHint());
    m_maximizeButton = SkinButton(m_cornerRight, "maximize_button", CW::kMaximize, QPoint(16, 7), sMaximizeHint());
    m_resizeImage = SkinPicture(this, "resize_image", CW::kResizeGrip, false, true);
    m_resizeImage->setCursor(Qt::SizeFDiagCursor);
}

void TCardWindow::BuildShadowPanel() {
    m_shadowPanel = new QWidget(m_holder);
    m_shadowPanel->setObjectName(QStringLiteral("shadow_panel"));
    m_shadowPanel->setAutoFillBackground(true);
    QPalette palette = m_shadowPanel->palette();
    palette.setColor(QPalette::Window, ToQColor(kFontColor));
    m_shadowPanel->setPalette(palette);
    m_shadowPanel->setToolTip(sShadowHint());
    m_shadowPanel->hide();
    m_shadowImage = SkinPicture(m_shadowPanel, "shadow_image", QString(), false);
    m_shadowImage->SetStretch(true);
    m_shadowImage->hide();
    m_closeShadowButton = SkinButton(m_shadowPanel, "close_shadow_button", CW::kCloseShadow, QPoint(0, 0),
                                 sDeleteShadowHint());
    m_shadowPanel->installEventFilter(this);
}

void TCardWindow::BuildControlBar() {
    m_controlPanel = new QWidget(this);
    m_controlPanel->setObjectName(QStringLiteral("control_panel"));
    m_leftControlPanel = new TVelTripleCImage(m_controlPanel);
    m_leftControlPanel->setObjectName(QStringLiteral("left_control_panel"));
    SetBarPictures(m_leftControlPanel, CW::kBarLeft);
    m_rightControlPanel = new TVelTripleCImage(m_controlPanel);
    m_rightControlPanel->setObjectName(QStringLiteral("right_control_panel"));
    SetBarPictures(m_rightControlPanel, CW::kBarRight);
    m_leftControlPanel->SetCropped(true);
    m_rightControlPanel->SetCropped(true);
    m_leftCornerImage = SkinPicture(m_controlPanel, "left_corner_image", CW::kBarEndLeft);
    m_rightCornerImage = SkinPicture(m_controlPanel, "right_corner_image", CW::kBarEndRight);
    m_leftCornerImage->hide();
    m_rightCornerImage->hide();

    QWidget* left = m_leftControlPanel;
    m_label1 = Label(left, "Label1", sTitleLabel(), QRect(16, 9, 44, 20));
    m_cardNameEdit = new TElEdit(left);
    m_cardNameEdit->setObjectName(QStringLiteral("card_name_edit"));
    m_cardNameEdit->SetBounds(62, 8, 196, 22);
    m_image4 = SkinPicture(left, "Image4", CW::kScale);
    m_image4->SetBounds(272, 7, 24, 24);
    m_image4->SetHint(sCardScaleHint());
    m_scaleEdit = new TVelElIntegerEdit(left);
    m_scaleEdit->setObjectName(QStringLiteral("scale_edit"));
    m_scaleEdit->SetMaxValue(999);
    m_scaleEdit->SetBounds(300, 8, 46, 22);
    m_label2 = Label(left, "Label2", sPercentLabel(), QRect(349, 9, 16, 20));
    m_minusButton = SkinButton(left, "minus_button", CW::kZoomOut, QPoint(368, 6), sZoomOutHint());
    m_plusButton = SkinButton(left, "plus_button", CW::kZoomIn, QPoint(398, 6), sZoomInHint());

    QWidget* right = m_rightControlPanel;
    m_montageDeskButton = SkinSizableButton(right, "montage_desk_button", QStringLiteral("COMMONBRBUTTON"),
                                            QRect(14, 7, 52, 24), sOpenAssemblyDeskHint());
    m_montageDeskButton->SetGroupIndex(3);
    m_montageDeskButton->SetAllowAllUp(true);
    m_montageDeskButton->SetPicIcon(GetResourcePicture(CW::kMontageIcon));
    m_montageDeskButton->SetPicIconLayout(tlCenter);
    m_montageDeskButton->SetPicIconAlignment(taCenter);
    m_undoButton = SkinButton(right, "undo_button", CW::kUndo, QPoint(80, 6), sUndoHint());
    m_redoButton = SkinButton(right, "redo_button", CW::kRedo, QPoint(110, 6), sRedoHint());
    m_undoButton->hide();
    m_redoButton->hide();
    m_controlPanel->setGeometry(0, 0, kLeftBarWidth + kRightBarWidth, CW::kBarHeight);
    m_leftControlPanel->setGeometry(0, 0, kLeftBarWidth, CW::kBarHeight);
    m_rightControlPanel->setGeometry(kLeftBarWidth, 0, kRightBarWidth, CW::kBarHeight);
}

void TCardWindow::CreateCardView(int ppi) {
    Check(IsViewClassRegistered(m_card->ClassName()), "the card has a view class");
    m_cardView = static_cast<TCardView*>(CreateViewForElement(m_card, m_cardPanel, ppi));
    m_cardView->move(kCardMargin, kCardMargin);
    m_cardView->show();
}

void TCardWindow::CreateSidePanel() {
    m_sidePanel = CreateAdditionalPanel(this);
    m_sidePanel->show();
}

void TCardWindow::CreateScrolling() {
    m_scroll = new TScrollAllContentHandler(m_holder, QStringLiteral("SCROLL_BR_WORK_WINDOW"));
    m_scroll->CenterContent = true;
}

void TCardWindow::AttachCardRecepient() {
    m_cardRecepient = m_card->Registry().Register(std::make_unique<TCardWindowFromCardRecepient>(this));
}

TZRecepient* TCardWindow::CardRecepient() const { return m_cardRecepient; }

void TCardWindow::AttachCommands() {
    m_closeButton->OnClick = [this](QObject*) { CloseClick(); };
    m_maximizeButton->OnClick = [this](QObject*) { MaximizeClick(); };
    m_cardNameEdit->OnChange = [this](QObject*) {
        if (m_card && m_cardNameEdit->Text() != m_card->Name())
            m_card->SetName(m_cardNameEdit->Text());
    };
    m_plusButton->OnClick = [this](QObject*) { ZoomIn(); };
    m_minusButton->OnClick = [this](QObject*) { ZoomOut(); };
    m_scaleEdit->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            ApplyScale();
    };
    m_scaleEdit->OnExit = [this](QObject*) { ApplyScale(); };
    m_undoButton->OnClick = [this](QObject*) { UndoClick(); };
    m_redoButton->OnClick = [this](QObject*) { RedoClick(); };
    m_montageDeskButton->OnClick = [this](QObject*) { SetMontageDeskOpen(m_montageDeskButton->Down()); };
    m_montageDeskButton->setEnabled(bool(CardWindowParts().createMontageDesk));
    m_closeShadowButton->OnClick = [this](QObject*) { DeleteShadowClick(); };
    m_resizeImage->OnMouseDown = [this](QObject*, TMouseButton button, TShiftState, int x, int y) {
        if (button == TMouseButton::mbLeft)
            SizeGripDown(x, y);
    };
    m_resizeImage->OnMouseMove = [this](QObject*, TShiftState shift, int x, int y) {
        if (shift.Left())
            SizeGripMove(x, y);
    };

    auto* movement = new THorisontalAndVerticalMovement(this);
    movement->SetTarget(this);
    for (TVelControl* part : std::initializer_list<TVelControl*>{m_borderTop, m_borderLeft, m_borderRight,
                                                                  m_cornerLeft, m_cornerRight, m_holder,
                                                                  m_leftControlPanel, m_rightControlPanel, m_image4}) {
        part->OnMouseDown = movement->MouseDownHandler();
        part->OnMouseMove = movement->MouseMoveHandler();
    }

    m_sidePanel->NewButton()->OnClick = [this](QObject*) { NewWindowClick(); };
    m_sidePanel->DuplicateButton()->OnClick = [this](QObject*) { DuplicateClick(); };
    m_sidePanel->ThrowOutButton()->OnClick = [this](QObject*) { ThrowOutClick(); };
    m_sidePanel->QuickSaveButton()->OnClick = [this](QObject*) { QuickSaveClick(); };
    m_sidePanel->QuickLoadButton()->OnClick = [this](QObject*) { QuickLoadClick(); };
    m_sidePanel->QuickLoadButton()->setEnabled(bool(ModelHooks().quickLoad.open));
}

// ---- TCardWindowBase --------------------------------------------------------------

void TCardWindow::BringToFront() { raise(); }

void TCardWindow::EnableControls() {
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->setEnabled(true);
}

void TCardWindow::DisableControls() {
    for (QObject* child : children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            widget->setEnabled(false);
}

void TCardWindow::RebuildCardView() {
    const int ppi = m_cardView ? m_cardView->PPI() : Round(m_zoom * Env::screenPixelsPerInch());
    if (m_cardView) {
        TCardView* old = m_cardView;
        old->hide();
        delete old;
    }
    CreateCardView(ppi);
    LayoutCardView();
    LoadShadowPicture();
}

void TCardWindow::ReleaseWindow() {
    hide();
    if (m_released)
        return;
    m_released = true;
    deleteLater();
}

bool TCardWindow::IsCurrent() const {
    const TWindowsList* list = WindowsList();
    return list && list->CurrentWindow() == this;
}

// ---- Controllers --------------------------------------------------------------------

void TCardWindow::PushController(TController* controller) { m_controllers->Push(controller); }

void TCardWindow::PushController(std::unique_ptr<TController> controller) { m_controllers->Push(std::move(controller)); }

std::unique_ptr<TController> TCardWindow::PopController() { return m_controllers->Pop(); }

TController* TCardWindow::TopController() const { return m_controllers->Top(); }

int TCardWindow::CurrentLayerIndex() const {
    const auto& layerOf = CardWindowParts().montageDeskLayer;
    if (m_montageDesk && layerOf) {
        const int layer = layerOf(m_montageDesk);
        if (layer >= 0)
            return layer;
    }
    return m_card->LayerCount() - 1;
}

// ---- Zoom and layout --------------------------------------------------------------

void TCardWindow::ZoomIn() {
    SetZoom(m_zoom < 2 * kMinZoom ? 2 * kMinZoom : m_zoom + kZoomStep);
}

void TCardWindow::ZoomOut() { SetZoom(m_zoom - kZoomStep); }

void TCardWindow::ApplyScale() { SetZoom(m_scaleEdit->AsInteger() / 100.0); }

void TCardWindow::SetZoom(double zoom) {
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    ApplyZoom();
}

void TCardWindow::ApplyZoom() {
    if (m_cardView)
        m_cardView->SetPPI(Round(m_zoom * Env::screenPixelsPerInch()));
    m_scaleEdit->SetAsInteger(Round(m_zoom * 100));
    LayoutCardView();
}

int TCardWindow::MontageDeskWidth() const { return m_montageDesk ? m_montageDesk->width() : 0; }

void TCardWindow::UpdateCardPanelWidth() {
    if (!m_cardView)
        return;
    m_cardPanel->resize(MontageDeskWidth() + m_cardView->width() + 2 * kCardMargin, m_cardPanel->height());
    if (m_scroll)
        m_scroll->Update();
}

void TCardWindow::LayoutCardView() {
    if (!m_cardView || m_destroying)
        return;
    // 1, 2: the card panel around the card view.
    m_cardPanel->resize(MontageDeskWidth() + m_cardView->width() + 2 * kCardMargin,
                        m_cardView->height() + 2 * kCardMargin);
    m_cardView->move(kCardMargin, kCardMargin);
    // 3: the montage desk to the right of the card.
    if (m_montageDesk) {
        m_montageDesk->setGeometry(m_cardView->x() + m_cardView->width(), m_cardView->y(), m_montageDesk->width(),
                                   m_cardView->height());
        m_montageDesk->show();
    }
    // 4: the shadow peeks out at the top right, behind the card panel.
    const TPicture& shadow = m_shadowImage->Picture();
    if (!shadow.IsEmpty()) {
        const int w = Round(shadow.Width() * m_zoom), h = Round(shadow.Height() * m_zoom);
        m_shadowPanel->setGeometry(m_cardPanel->x() + m_cardPanel->width() + kShadowOffset - w,
                                   m_cardPanel->y() - kShadowOffset, w + 2 * kCardMargin, h + 2 * kCardMargin);
        m_shadowImage->setGeometry(kCardMargin, kCardMargin, w, h);
        m_closeShadowButton->move(m_shadowPanel->width() - m_closeShadowButton->width() - 2, 2);
        m_shadowPanel->show();
        m_shadowPanel->stackUnder(m_cardPanel);
    } else {
        m_shadowPanel->hide();
    }
    // 5: the scroll bars; the vertical one keeps clear of the window's corner.
    if (m_scroll) {
        m_scroll->Update();
        if (TVelCustomScroller* bar = m_scroll->VerticalScroller())
            bar->SetBounds(bar->x(), bar->y() + kScrollerCornerRoom, bar->width(),
                           std::max(0, bar->height() - kScrollerCornerRoom));
    }
    // 6: the side panel in the content area's bottom-right corner.
    if (m_sidePanel) {
        int right = m_holder->width(), bottom = m_holder->height();
        if (m_scroll && m_scroll->VerticalScroller() && m_scroll->VerticalScroller()->isVisible())
            right = m_scroll->VerticalScroller()->x();
        if (m_scroll && m_scroll->HorizontalScroller() && m_scroll->HorizontalScroller()->isVisible())
            bottom = m_scroll->HorizontalScroller()->y();
        const QPoint corner = m_holder->mapTo(this, QPoint(right, bottom));
        m_sidePanel->move(corner.x() - m_sidePanel->width(), corner.y() - m_sidePanel->height());
        m_sidePanel->raise();
    }
    m_registry->NotifyAll(std::make_unique<NCardWindowCardViewPositionChanged>());
}

void TCardWindow::SetMontageDeskOpen(bool open) {
    const auto& create = CardWindowParts().createMontageDesk;
    if (open && !m_montageDesk && create) {
        m_montageDesk = create(this, m_cardPanel);
    } else if (!open && m_montageDesk) {
        QWidget* desk = m_montageDesk;
        m_montageDesk = nullptr;
        desk->hide();
        desk->deleteLater();
    }
    LayoutCardView();
}

bool TCardWindow::ControlBarWrapped() const { return m_controlPanel->height() != m_leftControlPanel->height(); }

void TCardWindow::WrapControlBar() {
    const int width = this->width();
    const int row = CW::kBarHeight;
    const bool wrapped = ControlBarWrapped();
    if (width >= kLeftBarWidth + kRightBarWidth && wrapped) {
        SetBarPictures(m_leftControlPanel, CW::kBarLeft);
        SetBarPictures(m_rightControlPanel, CW::kBarRight);
        m_controlPanel->resize(width, row);
        setMinimumWidth(0);
    } else if (width < kLeftBarWidth + kRightBarWidth && !wrapped) {
        m_leftControlPanel->SetPictureRight(m_rightCornerImage->Picture());
        m_rightControlPanel->SetPictureLeft(m_leftCornerImage->Picture());
        m_controlPanel->resize(width, 2 * row);
        setMinimumWidth(kLeftBarWidth - 25);
    }
    if (ControlBarWrapped()) {
        m_leftControlPanel->setGeometry(0, 0, width, row);
        m_rightControlPanel->setGeometry(0, row, width, row);
    } else {
        m_leftControlPanel->setGeometry(0, 0, kLeftBarWidth, row);
        m_rightControlPanel->setGeometry(kLeftBarWidth, 0, std::max(0, width - kLeftBarWidth), row);
    }
}

void TCardWindow::PlaceFrame() {
    const int w = width(), h = height();
    m_controlPanel->resize(w, m_controlPanel->height());
    WrapControlBar();
    const int bar = m_controlPanel->height();
    m_controlPanel->move(0, h - bar);
    const int top = CW::kTopHeight, side = CW::kBorderWidth;
    m_cornerLeft->SetBounds(0, 0, CW::kCornerLeftSize, CW::kCornerLeftSize);
    m_cornerRight->SetBounds(w - CW::kCornerRightWidth, 0, CW::kCornerRightWidth, CW::kCornerRightHeight);
    m_borderTop->SetBounds(CW::kCornerLeftSize, 0, std::max(0, w - CW::kCornerLeftSize - CW::kCornerRightWidth), top);
    m_borderLeft->SetBounds(0, CW::kCornerLeftSize, side, std::max(0, h - CW::kCornerLeftSize - bar));
    m_borderRight->SetBounds(w - side, CW::kCornerRightHeight, side, std::max(0, h - CW::kCornerRightHeight - bar));
    m_holder->SetBounds(side, top, std::max(0, w - 2 * side), std::max(0, h - top - bar));
    m_resizeImage->SetBounds(w - CW::kGripSize, h - CW::kGripSize, CW::kGripSize, CW::kGripSize);
    m_cornerRight->raise();
    m_resizeImage->raise();
    // The window's shape: the rounded top corners cut away.
    QRegion shape(0, 0, w, h);
    for (TVelPicturePanel* piece : std::initializer_list<TVelPicturePanel*>{
             m_cornerLeft, m_cornerRight, m_leftControlPanel, m_rightControlPanel, m_resizeImage}) {
        piece->ApplyCrop();
        SubtractChildCutouts(this, shape, piece);
    }
    setMask(shape);
}

void TCardWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceFrame();
    LayoutCardView();
    ShowMaximizeButton();
}

void TCardWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    ShowMaximizeButton();
}

void TCardWindow::ShowMaximizeButton() {
    if (QWidget* parent = parentWidget())
        m_maximizeButton->setVisible(geometry() != QRect(0, 0, parent->width(), parent->height()));
}

void TCardWindow::SizeGripDown(int x, int y) { m_gripStart = QPoint(x, y); }

void TCardWindow::SizeGripMove(int x, int y) {
    resize(std::max(minimumWidth(), width() + x - m_gripStart.x()),
           std::max(kCardWindowMinHeight, height() + y - m_gripStart.y()));
    repaint();
    if (QWidget* parent = parentWidget())
        parent->repaint();
}

// ---- Activation by click ------------------------------------------------------------

void TCardWindow::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    if (TWindowsList* list = WindowsList())
        list->Activate(this);
    QWidget* target = childAt(event->position().toPoint());
    if (!target || !target->isEnabled())
        return;
    if (auto* velButton = qobject_cast<TVelButton*>(target))
        velButton->NotifyMouseEnter();
    m_forwardTarget = target;
    Forward(event);
}

void TCardWindow::mouseMoveEvent(QMouseEvent* event) {
    if (m_forwardTarget)
        Forward(event);
    else
        QWidget::mouseMoveEvent(event);
}

void TCardWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_forwardTarget) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    Forward(event);
    if (event->buttons() == Qt::NoButton)
        m_forwardTarget = nullptr;
}

void TCardWindow::Forward(QMouseEvent* event) {
    QWidget* target = m_forwardTarget;
    const QPointF local = target->mapFrom(this, event->position());
    QMouseEvent copy(event->type(), local, event->scenePosition(), event->globalPosition(), event->button(),
                     event->buttons(), event->modifiers());
    QCoreApplication::sendEvent(target, &copy);
}

// ---- Name, undo and redo -------------------------------------------------------------

void TCardWindow::ShowCardName() {
    if (m_card && m_cardNameEdit->Text() != m_card->Name())
        m_cardNameEdit->SetText(m_card->Name());
}

void TCardWindow::ShowUndoRedoState(bool canUndo, const QString& undoCaption, bool canRedo,
                                    const QString& redoCaption) {
    m_undoButton->setVisible(canUndo);
    m_undoButton->SetHint(sUndoCaptionHint(undoCaption));
    m_redoButton->setVisible(canRedo);
    m_redoButton->SetHint(sRedoCaptionHint(redoCaption));
}

void TCardWindow::UndoClick() {
    if (m_history)
        m_history->Undo();
    UpdateCurrentFilm();
}

void TCardWindow::RedoClick() {
    if (m_history)
        m_history->Redo();
    UpdateCurrentFilm();
}

// ---- Commands -------------------------------------------------------------------------

void TCardWindow::Report(const QString& text) const { ShowModelMessage(text); }

bool TCardWindow::SaveCardForCommand(bool withThumbnail) {
    try {
        SaveElement(m_card);
    } catch (const std::exception& error) {
        Report(sCardNotSavedForCommand(m_card->Name(), ErrorText(error)));
        return false;
    }
    if (!withThumbnail)
        return true;
    try {
        RenderCardThumbnail(*m_card, Env::screenPixelsPerInch());
    } catch (const std::exception& error) {
        // The command goes on; the old picture stays.
        Report(sCardThumbnailNotWritten(m_card->Name(), ErrorText(error)));
    }
    return true;
}

void TCardWindow::CloseClick() {
    TWindowsList* list = WindowsList();
    hide();
    if (list) {
        try {
            list->CloseWindow(this);
        } catch (const std::exception& error) {
            // The card could not be written: it stays open in this window.
            show();
            Report(sCardNotClosed(m_card->Name(), ErrorText(error)));
            return;
        }
    }
    ReleaseWindow();
}

void TCardWindow::MaximizeClick() {
    if (QWidget* parent = parentWidget())
        setGeometry(0, 0, parent->width(), parent->height());
}

void TCardWindow::NewWindowClick() {
    const QRect from = geometry();
    TCardWindow* window = OpenCardWindow(m_card);
    if (window && window->parentWidget())
        window->setGeometry(CascadedWindowBounds(from, window->parentWidget()->rect()));
}

QRect CascadedWindowBounds(const QRect& from, const QRect& area) {
    // One step down and to the right of the window it comes from, reaching
    // to the area's bottom-right corner; back at the area's corner when the
    // cascade has grown too deep to leave a window of half the area.
    constexpr int kStep = 24;
    const QPoint at = from.topLeft() + QPoint(kStep, kStep);
    const QRect next(at, area.bottomRight());
    if (next.width() < area.width() / 2 || next.height() < area.height() / 2)
        return area;
    return next;
}

void TCardWindow::SaveThumbnailReporting() {
    if (!m_cardView)
        return;
    try {
        m_cardView->SaveThumbnail();
    } catch (const std::exception& error) {
        Report(sCardThumbnailNotWritten(m_card->Name(), ErrorText(error)));
    }
}

void TCardWindow::DuplicateClick() {
    TCard* card = m_card;
    const QString name = card->Name();
    if (!SaveCardForCommand(false))
        return;
    QString copyFolder;
    try {
        copyFolder = CreateNewCard(QString(), card->Kind())->Folder();
    } catch (const std::exception& error) {
        Report(sDuplicateFailed(name, ErrorText(error)));
        return;
    }
    const QString copyRoot = GetFolderOfPath(RemoveTrailingBackslash(copyFolder));
    if (!CopyFolderTree(card->Folder(), copyFolder)) {
        DeleteFolder(copyRoot);
        Report(sDuplicateFailed(name, QString()));
        return;
    }
    std::unique_ptr<TCard> copy;
    try {
        copy = LoadCard(copyFolder);
    } catch (const std::exception&) {
        copy.reset(); // told below, with the copy taken away again
    }
    if (!copy) {
        DeleteFolder(copyRoot);
        Report(sDuplicateNotLoaded(name));
        return;
    }
    copy->SetName(sCopyOfPrefix() + copy->Name());
    TCard* opened = copy.get();
    CardsList().Add(std::move(copy));
    OpenCardWindow(opened);
}

void TCardWindow::ThrowOutClick() {
    TCard* card = m_card;
    const QString name = card->Name();
    const QString root = GetCardRootFolder(card);
    if (!SaveCardForCommand(false))
        return;
    // The project arrives in the recycle bin whole before anything is taken
    // away; otherwise it stays open and in the projects.
    const QString bin = GetStorageFolder(skRecycleBin);
    const QString target = MakeUniquePath(bin, GetBaseName(root), kCardFolderExtension, QString());
    if (!ForceFolders(target) || !CopyFolderTree(root, target)) {
        DeleteFolder(target);
        Report(sThrowOutFailed(name));
        return;
    }
    CardsList().DestroyCard(card); // releases every window of the card, this one too
    DeleteFolder(root);
    ReleaseWindow();
}

void TCardWindow::QuickSaveClick() {
    if (const auto& close = ModelHooks().quickLoad.close)
        close();
    TCard* card = m_card;
    const QString name = card->Name();
    if (!SaveCardForCommand(true))
        return;
    // The variant is copied beside its place and put there only when whole,
    // replacing one of the same second.
    const QString saves = GetCardRootFolder(card) + QLatin1Char('/') + kSavesFolderName;
    const QString variant = saves + QLatin1Char('/') + Env::now().toString(kVariantNameFormat);
    const QString arriving = saves + QStringLiteral("/.") + GetFileName(variant) + QStringLiteral(".arriving");
    DeleteFolder(arriving);
    const bool copied = ForceFolders(arriving) && CopyFolderTree(card->Folder(), arriving);
    bool placed = false;
    if (copied) {
        const QString replaced = saves + QStringLiteral("/.") + GetFileName(variant) + QStringLiteral(".replaced");
        DeleteFolder(replaced);
        const bool hadOld = IsExistingFolder(variant);
        if (!hadOld || QDir().rename(variant, replaced)) {
            placed = QDir().rename(arriving, variant);
            if (!placed && hadOld)
                QDir().rename(replaced, variant);
            DeleteFolder(replaced);
        }
    }
    if (!placed) {
        DeleteFolder(arriving);
        Report(sQuickSaveFailed(name));
    }
}

void TCardWindow::QuickLoadClick() {
    if (const auto& open = ModelHooks().quickLoad.open)
        open(m_card);
}

// ---- Shadow ---------------------------------------------------------------------------

void TCardWindow::LoadShadowPicture() {
    const auto& newest = CardWindowParts().newestShadow;
    const QString shadow = newest ? newest(m_card->Folder()) : QString();
    std::optional<TFastDIB> picture;
    if (!shadow.isEmpty())
        picture = LoadCardThumbnail(shadow);
    if (!picture) {
        m_shadowPanel->hide();
        m_shadowImage->hide();
        m_shadowImage->SetPicture(TPicture());
        return;
    }
    m_shadowImage->SetPicture(TPicture(picture->ToQImage()));
    m_shadowImage->resize(picture->Width(), picture->Height());
    LayoutCardView();
}

void TCardWindow::DeleteShadowClick() {
    m_shadowPanel->hide();
    m_shadowImage->SetPicture(TPicture());
    const auto& newest = CardWindowParts().newestShadow;
    const QString shadow = newest ? newest(m_card->Folder()) : QString();
    if (!shadow.isEmpty())
        DeleteFolder(shadow);
}

void TCardWindow::TakeOverShadow() {
    const auto& takeOver = CardWindowParts().takeOverNewestShadow;
    if (!takeOver)
        return;
    TWaitCursor wait;
    if (!SaveCardForCommand(true))
        return;
    takeOver(m_card->Folder());
}

bool TCardWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_shadowPanel)
        return QWidget::eventFilter(watched, event);
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || mouse->button() == Qt::NoButton)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
        TakeOverShadow();
        return true;
    }
    if (mouse->button() != Qt::RightButton)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // The shadow shows while the right button is held.
        m_shadowPanel->raise();
        m_shadowPanel->setToolTip(QString());
        m_shadowImage->show();
        m_closeShadowButton->hide();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        m_shadowPanel->stackUnder(m_cardPanel);
        m_shadowPanel->setToolTip(sShadowHint());
        m_shadowImage->hide();
        m_closeShadowButton->show();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Opening ----------------------------------------------------------------------------

TCardWindow* CurrentCardWindow() {
    const TWindowsList* list = WindowsList();
    return list ? dynamic_cast<TCardWindow*>(list->CurrentWindow()) : nullptr;
}

void RemoveControllerFromWindows(TController* controller) {
    if (const TWindowsList* list = WindowsList())
        for (int i = 0; i < list->Count(); ++i)
            if (auto* window = dynamic_cast<TCardWindow*>(list->GetWindow(i)))
                window->Controllers().Remove(controller);
}

TCardWindow* CardWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* window = qobject_cast<TCardWindow*>(w))
            return window;
    return nullptr;
}

TController* CurrentController() {
    const TCardWindow* window = CurrentCardWindow();
    return window ? window->TopController() : nullptr;
}

TCardWindow* OpenCardWindow(TCard* card) {
    const auto& workArea = ModelHooks().workbench.workArea;
    QWidget* area = workArea ? workArea() : nullptr;
    if (!card || !area)
        return nullptr;
    RegisterViewClasses();
    auto* window = new TCardWindow(card, area);
    window->CreateCardView(Env::screenPixelsPerInch());
    window->CreateSidePanel();
    window->CreateScrolling();
    window->ShowCardName();
    window->AttachCommands();
    window->setGeometry(0, 0, area->width(), area->height());
    TWindowsList* list = WindowsList();
    if (!list || !list->IsHidden())
        window->show();
    window->LoadShadowPicture();
    window->CardPanel()->show();
    window->LayoutCardView();
    window->AttachCardRecepient();
    TCardHistory* history = GetCardHistory(card);
    window->SetHistory(history);
    if (history)
        window->ShowUndoRedoState(history->UndoCount() > 0, history->UndoCaption(), history->RedoCount() > 0,
                                  history->RedoCaption());
    if (list)
        list->Add(window);
    return window;
}
