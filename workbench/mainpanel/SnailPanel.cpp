#include "SnailPanel.h"

#include "WorkbenchParts.h"
#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/OwnedWindows.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/lib_FormsTools.h"
#include "model/WizardSteps.h"
#include "resources/strings/NavigatorStrings.h"
#include "resources/strings/StartupStrings.h"

#include <QEvent>

namespace S = SkinFamilies::Snail;

namespace {

QPointer<TSnailPanel> g_snailPanel;

// The snail picture and the places of its buttons on it (top-left corners;
// the skin draws a well under each).
constexpr QSize kSnailSize{181, 130};
constexpr QSize kDesignClientSize{179, 130};
constexpr int kStepButtonSize = 28;
constexpr int kToolButtonSize = 26;
constexpr std::array<QPoint, 7> kStepPlaces = {
    QPoint(), QPoint(13, 73), QPoint(12, 30), QPoint(47, 8), QPoint(82, 25), QPoint(87, 61), QPoint(51, 51)};
constexpr QPoint kHelpPlace{147, 29};
constexpr QPoint kAboutPlace{147, 61};
constexpr QPoint kContextHelpPlace{147, 93};
constexpr int kStepGroup = 1;

TVelImgBtn* SnailButton(QWidget* snail, const char* name, const QString& family, QPoint place, int size,
                        const QString& hint) {
    auto* button = new TVelImgBtn(snail);
    button->setObjectName(QString::fromLatin1(name));
    button->SetPicResource(family);
    button->SetCropped(true);
    button->SetBounds(place.x(), place.y(), size, size);
    button->SetHint(hint);
    return button;
}

} // namespace

TSnailPanel::TSnailPanel(QWidget* owner, QWidget* controlPanel, QWidget* workArea)
    : TZBaseForm(owner), m_controlPanel(controlPanel), m_workArea(workArea),
      m_mover(std::make_unique<THorisontalAndVerticalMovement>()) {
    setObjectName(QStringLiteral("SnailPanel"));
    // A floating window of the program: it carries the program's name.
    setWindowTitle(sApplicationTitle());
    // A borderless window above the workbench that never takes the focus
    // from it.
    setWindowFlag(Qt::FramelessWindowHint);
    FloatAbove(this, owner);
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (owner)
        owner->installEventFilter(this);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    resize(kDesignClientSize);

    m_snailBase = new TVelCImage(this);
    m_snailBase->setObjectName(QStringLiteral("snail_base"));
    m_snailBase->SetBounds(0, 0, kSnailSize.width(), kSnailSize.height());
    m_snailBase->SetAutoSize(true);
    m_snailBase->SetPicResource(S::kBase);
    m_snailBase->SetCropped(true);
    SetHelpKeyword(m_snailBase, QStringLiteral("WBSnail"));
    BuildButtons();

    // The window's shape is the picture's; the picture starts docked.
    m_snailBase->ApplyCrop();
    setMask(m_snailBase->mask());
    Dock();
}

TSnailPanel::~TSnailPanel() {
    // The picture may live on the control panel: it comes back to its
    // navigator, whose children go with it.
    if (m_snailBase)
        m_snailBase->setParent(this);
}

void TSnailPanel::BuildButtons() {
    static const char* const names[] = {nullptr,        "step1_button", "step2_button", "step3_button",
                                        "step4_button", "step5_button", "step6_button"};
    for (int step = kFirstStep; step <= kLastStep; ++step) {
        TVelImgBtn* button = SnailButton(m_snailBase, names[step], S::StepButton(step), kStepPlaces[size_t(step)],
                                         kStepButtonSize, sStepButtonHint(step));
        button->SetTag(step);
        button->SetGroupIndex(kStepGroup);
        m_steps[size_t(step)] = button;
    }
    m_help = SnailButton(m_snailBase, "help_button", S::kHelp, kHelpPlace, kToolButtonSize, sOpenHelpHint());
    m_about = SnailButton(m_snailBase, "about_button", S::kAbout, kAboutPlace, kToolButtonSize, sAboutHint());
    m_contextHelp = SnailButton(m_snailBase, "context_help_button", S::kContextHelp, kContextHelpPlace,
                                kToolButtonSize, sContextHelpHint());
    // A disabled tool button shows its own dimmed face.
    for (TVelImgBtn* tool : {m_help.data(), m_about.data(), m_contextHelp.data()}) {
        tool->SetDimWhenDisabled(false);
        tool->installEventFilter(this);
    }
}

bool TSnailPanel::Floating() const { return m_snailBase && m_snailBase->parentWidget() == this; }

QWidget* TSnailPanel::WorkArea() const {
    return m_workArea ? m_workArea.data() : parentWidget();
}

TVelImgBtn* TSnailPanel::StepButton(int step) const {
    return IsStep(step) ? m_steps[size_t(step)].data() : nullptr;
}

void TSnailPanel::Dock() {
    if (!m_snailBase || !m_controlPanel)
        return;
    m_snailBase->hide();
    m_snailBase->setParent(m_controlPanel);
    m_snailBase->SetBounds(kDockedPlace.x(), kDockedPlace.y(), m_snailBase->width(), m_snailBase->height());
    m_snailBase->raise();
    m_snailBase->show();
}

void TSnailPanel::SetFloating(bool floating) {
    if (!m_snailBase || floating == Floating())
        return;
    if (floating) {
        m_snailBase->hide();
        m_snailBase->setParent(this);
        m_snailBase->SetBounds(0, 0, m_snailBase->width(), m_snailBase->height());
        Place();
        m_snailBase->show();
        // The window takes the snail's shape: its cut-out parts let the
        // windows below show through.
        m_snailBase->ApplyCrop();
        setMask(m_snailBase->mask());
        // Dragging the picture moves the window.
        m_snailBase->OnMouseDown = m_mover->MouseDownHandler();
        m_snailBase->OnMouseMove = m_mover->MouseMoveHandler();
        ShowFloating();
    } else {
        hide();
        m_snailBase->OnMouseDown = nullptr;
        m_snailBase->OnMouseMove = nullptr;
        Dock();
    }
}

void TSnailPanel::Place() {
    const QWidget* area = WorkArea();
    if (!area || !m_snailBase)
        return;
    // The workbench's left edge, at the top of the work area: the films, the
    // steps' panels at the left and the card windows' own buttons lie lower.
    const QWidget* workbench = area->window();
    const QPoint corner(workbench->mapToGlobal(QPoint(0, 0)).x(), area->mapToGlobal(QPoint(0, 0)).y());
    const QRect placed = FitIntoArea(QRect(corner, m_snailBase->size()), ScreenWorkArea(workbench));
    SetBounds(placed.x(), placed.y(), placed.width(), placed.height());
}

void TSnailPanel::ShowFloating() {
    // Shown before the workbench, the navigator would be a window of its own
    // to a window manager, below the workbench: it waits for the workbench.
    const QWidget* owner = parentWidget();
    if (!Floating() || (owner && !owner->isVisible()))
        return;
    show();
    KeepOnTop();
}

void TSnailPanel::KeepOnTop() {
    if (isVisible())
        raise();
}

void TSnailPanel::PressStepButton(int step) {
    if (TVelImgBtn* button = StepButton(step))
        button->SetDown(true);
}

void TSnailPanel::ReleaseStepButtons() {
    TVelImgBtn* first = StepButton(kFirstStep);
    if (!first)
        return;
    // Setting it on one button of the group sets it on all of them.
    first->SetAllowAllUp(true);
    for (int step = kFirstStep; step <= kLastStep; ++step)
        if (TVelImgBtn* button = StepButton(step))
            button->SetDown(false);
    first->SetAllowAllUp(false);
}

bool TSnailPanel::eventFilter(QObject* watched, QEvent* event) {
    // The workbench's show event comes before its window is on the screen:
    // the navigator follows once it is.
    if (watched == parentWidget() && event->type() == QEvent::Show && Floating() && !isVisible())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!isVisible()) {
                    Place();
                    ShowFloating();
                }
            },
            Qt::QueuedConnection);
    if (event->type() == QEvent::EnabledChange)
        if (auto* button = qobject_cast<TVelImgBtn*>(watched))
            ShowDisabledFace(button);
    return TZBaseForm::eventFilter(watched, event);
}

void TSnailPanel::ShowDisabledFace(TVelImgBtn* button) {
    const QString family = button == m_help ? S::kHelp : button == m_about ? S::kAbout : S::kContextHelp;
    button->SetPicResource(button->isEnabled() ? family : family + S::kDisabled);
    if (!button->isEnabled())
        button->ShowFace(bfNormal);
}

TSnailPanel* SnailPanel() { return g_snailPanel; }

TSnailPanel* CreateSnailPanel(QWidget* mainPanel, QWidget* controlPanel, QWidget* workArea) {
    if (TSnailPanel* old = g_snailPanel) {
        // The navigator of an earlier workbench: out of sight now, freed later.
        old->hide();
        if (TVelCImage* base = old->SnailBase())
            base->hide();
        old->deleteLater();
    }
    auto* snail = new TSnailPanel(mainPanel, controlPanel, workArea);
    g_snailPanel = snail;

    // "What is this?": the next click on a control opens its help page. The
    // button then forgets the mouse, which the help pointer took over.
    TVelImgBtn* contextHelp = snail->ContextHelpButton();
    QPointer<TVelImgBtn> guard(contextHelp);
    contextHelp->OnClick = [guard](QObject*) {
        if (const auto& start = WorkbenchParts().startContextHelp)
            start();
        if (guard)
            guard->NotifyMouseLeave();
    };
    contextHelp->setEnabled(bool(WorkbenchParts().startContextHelp));
    return snail;
}

void PlaceSnailPanel() {
    if (TSnailPanel* snail = g_snailPanel) {
        snail->Place();
        snail->ShowFloating();
    }
}
