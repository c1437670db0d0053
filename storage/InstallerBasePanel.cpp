/*
 * Sets up a fixed-size window and supplies the title, text and forward button for the dialogs
 * derived from it. Keyboard and mouse share one path, since keyPressEvent clicks the same buttons
 * the user would. m_handingOn is the shared state: once it is set, BeginHandingOn refuses, so a
 * dialog's work is not started twice.
 */
#include "InstallerBasePanel.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "resources/strings/StorageStrings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

const TColor kNavy = SkinPalette::kNavy.Color();
constexpr int kTitleTop = 56;
constexpr int kTitleHeight = 30;
constexpr int kNextLeft = 20;

} // namespace

TInstallerBasePanel::TInstallerBasePanel(QWidget* owner) : TMessageWindowBase(owner) {
    setWindowTitle(sStorageDialogTitle());
    SetBounds(0, 0, kWidth, kHeight);
    setFixedSize(kWidth, kHeight);
    RealignChildren(this);
    RealignChildren(Holder());
    HeaderLabel()->SetCaption(sPrepareToStart());
    CloseButton()->SetHint(sCloseBrindleHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - kWidth) / 2, area.top() + (area.height() - kHeight) / 2);
    }
    StartLamps();
}

TInstallerBasePanel::~TInstallerBasePanel() = default;

void TInstallerBasePanel::AttachHandlers() {
    // The base class attaches its handlers first, so the close action set below is the one that
    // stays.
    TMessageWindowBase::AttachHandlers();
    TakeMouseHandlers(BottomBorder(), TopBorder());
    BottomBorder()->setCursor(Qt::SizeAllCursor);
    CloseButton()->OnClick = [this](QObject*) { TerminateProgram(); };
}

// Runs from a click on the close button, a part of this window, so the window is freed only after
// that click has been handled.
void TInstallerBasePanel::TerminateProgram() {
    m_handingOn = true;
    hide();
    deleteLater();
    QCoreApplication::quit();
}

void TInstallerBasePanel::keyPressEvent(QKeyEvent* event) {
    TVelImgBtn* button = nullptr;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button = findChild<TVelImgBtn*>(QStringLiteral("forward_button"));
        if (button && button->isHidden())
            button = nullptr;
        break;
    case Qt::Key_Escape:
        button = CloseButton();
        break;
    default:
        break;
    }
    // A held key repeats; only its first press clicks, so holding Enter does not press the button
    // again and again.
    if (!button || event->isAutoRepeat()) {
        TMessageWindowBase::keyPressEvent(event);
        return;
    }
    event->accept();
    button->Click();
}

// Test and set in one: the first call returns true, a second one false until EndHandingOn clears
// the mark.
bool TInstallerBasePanel::BeginHandingOn() {
    if (m_handingOn)
        return false;
    m_handingOn = true;
    return true;
}

TVelElHTMLLabel* TInstallerBasePanel::AddTitle(const char* name, const QString& caption) {
    auto* title = new TVelElHTMLLabel(Holder());
    title->setObjectName(QString::fromLatin1(name));
    title->setFont(SkinFont(-20, true));
    title->SetFontColor(kNavy);
    title->SetAutoSize(false);
    title->SetAlignment(taCenter);
    title->SetLayout(tlCenter);
    // The title spans the content width, 500 - 2 * 36 = 428, and is centred within it.
    title->SetBounds(kContentLeft, kTitleTop, kContentWidth, kTitleHeight);
    title->SetCaption(caption);
    return title;
}

TVelElHTMLLabel* TInstallerBasePanel::AddText(const char* name, const QString& html, const QRect& bounds) {
    auto* text = new TVelElHTMLLabel(Holder());
    text->setObjectName(QString::fromLatin1(name));
    text->setFont(SkinFont(-14));
    text->SetFontColor(kNavy);
    text->SetIsHTML(true);
    text->SetWordWrap(true);
    text->SetAutoSize(false);
    text->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    text->SetCaption(html);
    return text;
}

// Calling it again replaces the earlier action. Showing the button also turns on Enter, as
// keyPressEvent finds it by the same name and passes over it while it is hidden.
void TInstallerBasePanel::ShowNextButton(std::function<void()> onClick) {
    auto* next = findChild<TVelImgBtn*>(QStringLiteral("forward_button"));
    next->move(kNextLeft, next->y());
    next->SetHint(sNextHint());
    next->OnClick = [onClick = std::move(onClick)](QObject*) { onClick(); };
    next->setVisible(true);
}
