/*
 * Runs the help window: finds a keyword's page in the site's names file, loads that page, sizes
 * the window around it and follows its links. ShowHelp turns a keyword into a number and
 * ShowHelpPage creates the window when needed. THelpWindow::ShowPage then releases the old page
 * and builds the new one. Links and the back and forward buttons lead into ShowPage again, with a
 * history shared by the whole program. Nothing is shown until SetHelpReferenceWindow has named the
 * window that help is placed over.
 */
#include "HelpWindow.h"

#include "HelpPageView.h"
#include "HelpSiteFiles.h"

#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/OwnedWindows.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/files/ProgramKey.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_ShellExecute.h"
#include "foundation/lib_Sounds.h"
#include "platform/RegistryHive.h"
#include "platform/codecs/FileBytes.h"
#include "resources/strings/HelpStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>

const QString kHelpFlagsKey = ProgramSubKey(QStringLiteral("Help"));

namespace {

// Both pointers turn null by themselves when their window is destroyed, so a null test is enough
// before use.
QPointer<THelpWindow> g_window;
QPointer<QWidget> g_referenceWindow;
THelpCommandHook g_commandHook;

constexpr int kScrollerWidth = 16;
constexpr int kScrollerGap = 2;
constexpr int kPageLeft = 26;
constexpr int kPageTop = 40;
constexpr int kPageRight = 24;
constexpr int kPageBottom = 50;
const char* const kHelpWindowKeyword = "WBHelpWindow";
// The list of page names is a few lines for each page of the site.
constexpr int64_t kMaxPageNamesBytes = 1 << 20;

// The hourglass while a page is built, restored on every way out.
class TBusyCursor {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. Copying is
    // forbidden because a copy would restore twice.
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

// The site's names file, which maps keywords to pages.
QString HelpNamesFile() {
    return GetHelpSitePath() + QStringLiteral("/internet_page_names.lx");
}

// Help counts as switched off for the text value "0" alone. A missing value or one of another type
// leaves it on.
bool SwitchedOff(const QString& keyword) {
    const auto value = RegistryHive(RegistryRoot::CurrentUser).value(kHelpFlagsKey, keyword);
    return value && value->type() == RegistryValue::Type::Text && value->text() == QStringLiteral("0");
}

// Looks the button up by its object name; null when the window has none of that name.
TVelImgBtn* FrameButton(QWidget* window, const char* name) {
    return window->findChild<TVelImgBtn*>(QLatin1String(name));
}

} // namespace

// ---- History --------------------------------------------------------------------------

void THelpHistory::Push(int page) {
    // Showing the current page again changes nothing. Back and Forward depend on this: they move
    // the index first, and ShowPage then pushes the same page, which must not cut off the later
    // ones.
    if (m_index >= 0 && m_pages[size_t(m_index)] == page)
        return;
    if (m_index + 1 >= int(m_pages.size())) {
        m_pages.push_back(page);
    } else {
        // A new page replaces everything after the current one. With pages 1, 2, 3 and the index
        // on 1, pushing 5 leaves 1, 5.
        m_pages[size_t(m_index + 1)] = page;
        m_pages.resize(size_t(m_index + 2));
    }
    m_index = int(m_pages.size()) - 1;
}

// Moves the index before reading, so the returned page is the current one already. At the first
// page or in an empty history it returns -1 and the index stays.
int THelpHistory::Back() {
    if (m_index <= 0)
        return -1;
    return m_pages[size_t(--m_index)];
}

int THelpHistory::Forward() {
    if (!HasLater())
        return -1;
    return m_pages[size_t(++m_index)];
}

void THelpHistory::Clear() {
    m_pages.clear();
    m_index = -1;
}

// One history for the program. It outlives the window, so the back button still works after help
// was closed and opened again.
THelpHistory& HelpHistory() {
    static THelpHistory history;
    return history;
}

// ---- Names, links and commands ----------------------------------------------------------

int FindHelpPageNumber(const QStringList& lines, const QString& keyword) {
    // An empty keyword would be found in every line that isn't empty, so it is refused first.
    if (keyword.isEmpty())
        return -1;
    for (const QString& line : lines) {
        // The search starts at the second character and accepts a part of a longer name: "Print"
        // matches "12=PrintSetup" and gives 12. The first matching line decides, even when its
        // number can't be read, so the order of lines in the file matters.
        if (line.indexOf(keyword, 1) < 1)
            continue;
        bool ok = false;
        const int number = line.section(QLatin1Char('='), 0, 0).trimmed().toInt(&ok);
        return ok ? number : -1;
    }
    return -1;
}

QString AddLinkPrefix(const QString& prefix, const QString& target) {
    // A scheme found anywhere in the target, in this exact letter case, leaves the target
    // unchanged.
    for (const char* scheme : {"mailto:", "http://", "https://", "ftp://"})
        if (target.contains(QLatin1String(scheme)))
            return target;
    return prefix + target;
}

QString TutorialFile(const QString& tutorialFolder, const QString& command) {
    QString rest = command.mid(int(qstrlen("OpenTutorial")));
    if (rest.isEmpty())
        rest = QStringLiteral("/index.htm");
    rest.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Cleaning resolves ".." in the text before the comparison. The slash added to the folder
    // keeps a neighbour such as "Tutorial2" from passing as "Tutorial".
    const QString folder = QDir::cleanPath(tutorialFolder);
    const QString file = QDir::cleanPath(folder + QLatin1Char('/') + rest);
    if (!file.startsWith(folder + QLatin1Char('/')))
        return {};
    // Links inside the folder may not lead out of it either.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty for a file that doesn't exist, so a missing tutorial gives an
    // empty result too.
    const QString realFile = QFileInfo(file).canonicalFilePath();
    if (realFolder.isEmpty() || realFile.isEmpty() || !realFile.startsWith(realFolder + QLatin1Char('/')))
        return {};
    return realFile;
}

void SetHelpCommandHook(THelpCommandHook hook) {
    g_commandHook = std::move(hook);
}

// ---- The window -------------------------------------------------------------------------

THelpWindow::THelpWindow(QWidget* owner) : TMessageWindowBase(owner) {
    setObjectName(QStringLiteral("help_window"));
    setWindowTitle(sHelpWindowHeader());
    SetHelpKeyword(Holder(), QString::fromLatin1(kHelpWindowKeyword));
    SetHelpKeyword(this, QString::fromLatin1(kHelpWindowKeyword));
    HeaderLabel()->SetCaption(sHelpWindowHeader());
    CloseButton()->SetHint(sCloseHelpWindowHint());

    m_pageHolder = new QWidget(Holder());
    m_pageHolder->setObjectName(QStringLiteral("holder_for_page"));
    m_pageHolder->setAutoFillBackground(true);
    QPalette palette = m_pageHolder->palette();
    palette.setColor(QPalette::Window, QColor(0xE1, 0xEF, 0xFF));
    m_pageHolder->setPalette(palette);

    m_scroller = new TVelCustomScroller(Holder());
    m_scroller->setObjectName(QStringLiteral("vertical_scrollbar"));
    m_scroller->SetResource(QStringLiteral("VSCROLL_TREE"));
    m_scroller->SetMin(0);
    m_scroller->SetMax(1);
    m_scroller->SetStep(10);
    m_scroller->SetLargeStep(10);
    m_scroller->SetUseLongThumb(true);
    m_scroller->SetThumbMinSize(16);
    m_scroller->hide();

    // The holder's resize events reach this window through the filter. The page area is laid out
    // once here as well, so it has a geometry before the first such event.
    Holder()->installEventFilter(this);
    LayOutPageHolder();
}

THelpWindow::~THelpWindow() {
    ReleasePage();
}

void THelpWindow::LayOutPageHolder() {
    // The page lies inside the frame: below the header, above the bottom
    // frame with its buttons, the scroller at its right.
    const QSize size = Holder()->size();
    // The margins are subtracted from the holder's size. A holder 500 pixels wide leaves 500 - 26
    // - 24 - 16 - 2 = 432 for the page, and a very small one still leaves 1.
    const int height = std::max(1, size.height() - kPageTop - kPageBottom);
    const int width = std::max(1, size.width() - kPageLeft - kPageRight - kScrollerWidth - kScrollerGap);
    m_pageHolder->setGeometry(kPageLeft, kPageTop, width, height);
    m_scroller->setGeometry(kPageLeft + width + kScrollerGap, kPageTop, kScrollerWidth, height);
}

bool THelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Holder() && event->type() == QEvent::Resize) {
        LayOutPageHolder();
        // The current page view is shared by the program, so it is resized only when it sits in
        // this window's page holder, one widget in between.
        if (TLPageView* view = CurrentPageView(); view && view->parentWidget() &&
                                                   view->parentWidget()->parentWidget() == m_pageHolder) {
            view->parentWidget()->resize(m_pageHolder->size());
            view->HolderResized();
        }
    }
    return TMessageWindowBase::eventFilter(watched, event);
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        event->accept();
        CloseWindow();
        return;
    }
    TMessageWindowBase::keyPressEvent(event);
}

void THelpWindow::wheelEvent(QWheelEvent* event) {
    if (TLPageView* view = CurrentPageView()) {
        if (event->angleDelta().y() < 0)
            view->WheelDown();
        else if (event->angleDelta().y() > 0)
            view->WheelUp();
    }
    event->accept();
}

// Asks for the button's own hidden flag, which doesn't depend on the window being visible. The
// callers pass the negated answer on as "forced", so following a link or going back keeps the way
// help was opened.
bool THelpWindow::DontShowOffered() const {
    const TVelImgBtn* button = FrameButton(const_cast<THelpWindow*>(this), "dont_show_button");
    return button && !button->isHidden();
}

// Runs for each page shown. The handlers are assigned, not added, so repeating it doesn't make a
// click run twice.
void THelpWindow::AttachHandlers() {
    TMessageWindowBase::AttachHandlers();
    if (TVelImgBtn* back = FrameButton(this, "back_button"))
        back->OnClick = [this](QObject*) { BackClick(); };
    if (TVelImgBtn* forward = FrameButton(this, "forward_button"))
        forward->OnClick = [this](QObject*) { ForwardClick(); };
    if (TVelImgBtn* dontShow = FrameButton(this, "dont_show_button"))
        dontShow->OnClick = [this](QObject*) { DontShowClick(); };
}

void THelpWindow::ReleasePage() {
    if (m_scroller)
        m_scroller->SetPosition(0);
    // The view goes before the site because it shows a page the site owns. A view in another
    // window is left alone.
    if (TLPageView* view = CurrentPageView(); view && view->window() == this)
        DestroyPageView();
    if (m_site)
        FreeSite(m_site);
}

void THelpWindow::ShowPage(int page, bool forced, THelpCommandCallback callback) {
    TBusyCursor busy;
    QWidget* workbench = g_referenceWindow.data();
    if (!workbench)
        return; // nothing to place the window over: the program is not yet or no longer running
    ReleasePage();
    m_commandCallback = std::move(callback);

    THelpHistory& history = HelpHistory();
    history.Push(page);
    FrameButton(this, "back_button")->setVisible(history.HasEarlier());
    FrameButton(this, "forward_button")->setVisible(history.HasLater());
    // Above the workbench and the program's other windows, never above
    // other programs' windows (a browser opened from a link comes in front).
    FloatAbove(this, workbench);
    // The window comes up without taking the keyboard focus from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating, true);

    OpenSite(GetHelpSitePath(), m_site);
    TLPage& root = *m_site->RootPage();
    LoadPage(root, page);
    const TLExtent extent = PageExtent(root);
    // Sizes and placements come from the site's files, clamped when read;
    // the arithmetic on them is done in 64 bits all the same.
    int64_t width = std::max(root.Width, extent.Width);
    int64_t height = extent.Height;

    TLPagePlacement read;
    // Set before reading because the placement keeps what the file lacks, so 100 is the minimum
    // height of a page without one.
    read.MinHeight = 100;
    LoadPagePlacement(root, read);
    int64_t deskLeft = read.Left, deskTop = read.Top;
    // Left and top count from the workbench's top left corner, right and bottom from its far
    // edges. A stored right of -50 over a workbench 1000 wide gives 950.
    int64_t deskRight = int64_t(read.Right) + workbench->width();
    int64_t deskBottom = int64_t(read.Bottom) + workbench->height();
    const int64_t minHeight = read.MinHeight;

    LayOutPageHolder();
    // What the frame takes around the page. The holder must have been laid out just before, or
    // these differences would belong to an older size.
    const int64_t chromeW = this->width() - m_pageHolder->width();
    const int64_t chromeH = this->height() - m_pageHolder->height();
    // A short page is given more room so that the window reaches its minimum: with a minimum of
    // 300, a frame of 90 and a page of 150, the page area becomes 210.
    if (chromeH + height < minHeight)
        height = minHeight - chromeH;
    m_minHeight = read.MinHeight;
    if (deskLeft >= deskRight || deskRight - deskLeft < chromeW + width)
        deskRight = deskLeft + chromeW + width;
    if (deskTop > deskBottom)
        deskBottom = deskTop + chromeH + height;
    if (deskBottom - deskTop < minHeight)
        deskBottom = deskTop + minHeight;

    // The limits set for the previous page, its fixed width above all, would otherwise hold back
    // the new geometry.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The window takes the rectangle, then fits the page's width, and its
    // height too when the page fits; a taller page scrolls.
    int64_t windowW = deskRight - deskLeft;
    int64_t windowH = deskBottom - deskTop;
    const int64_t holderW = windowW - chromeW;
    const int64_t holderH = windowH - chromeH;
    // The result is always page width plus frame. A rectangle 800 wide with a frame of 60 and a
    // page of 500 gives 800 + 500 - 740 = 560, and the window is then centred with 120 pixels on
    // each side. The height is only ever reduced here.
    windowW += width - holderW;
    if (holderH >= height)
        windowH += height - holderH;
    const QPoint origin = workbench->mapToGlobal(QPoint(0, 0));
    const int64_t rectW = deskRight - deskLeft;
    const int64_t rectH = deskBottom - deskTop;
    const int64_t left = origin.x() + deskLeft + (rectW >= windowW ? (rectW - windowW) / 2 : 0);
    const int64_t top = origin.y() + deskTop + (rectH >= windowH ? (rectH - windowH) / 2 : 0);
    const auto coordinate = [](int64_t v) {
        return int(std::clamp<int64_t>(v, -kMaxHelpCoordinate, kMaxHelpCoordinate));
    };
    const auto side = [](int64_t v) { return int(std::clamp<int64_t>(v, 1, kMaxHelpCoordinate)); };
    // Wherever the placement puts it, the window stays on the workbench's
    // screen, its close button with it; a page taller than the screen scrolls.
    setGeometry(
        FitIntoArea(QRect(coordinate(left), coordinate(top), side(windowW), side(windowH)), ScreenWorkArea(workbench)));
    LayOutPageHolder();

    TLPageView* view = CreatePageView(m_pageHolder, m_scroller, 0, 0, m_pageHolder->width(),
                                      m_pageHolder->height(), root);
    view->parentWidget()->resize(m_pageHolder->size());
    view->HolderResized();
    view->LinkHandler = [this](const QString& link) { LinkClicked(link); };

    AttachHandlers();
    FrameButton(this, "dont_show_button")->setVisible(!forced);
    if (auto* label = findChild<QWidget*>(QStringLiteral("dont_show_label")))
        label->setVisible(!forced);
    // The button is reset when the window is about to appear. While it stays open, moving to
    // another page keeps the user's choice.
    if (!isVisible())
        FrameButton(this, "dont_show_button")->SetDown(false);
    Show();
    StartLamps();
    setFixedWidth(this->width());
    // Set last, from the final sizes: the window can grow until the whole view fits. The minimum
    // is the smallest of three values, because one above the maximum or the present height would
    // force a resize.
    setMaximumHeight(view->height() + this->height() - m_pageHolder->height());
    setMinimumHeight(std::min({m_minHeight, maximumHeight(), this->height()}));
    AdjustLayout();
}

// The link is captured by value because the view that sent it may be gone when the timer fires.
// With this window as the timer's context, the call is dropped if the window is destroyed first.
void THelpWindow::LinkClicked(const QString& link) {
    if (link.isEmpty())
        return;
    // The view whose handler runs now is freed by the next page: follow the
    // link once that handler has returned.
    QTimer::singleShot(0, this, [this, link] { FollowLink(link); });
}

void THelpWindow::FollowLink(const QString& link) {
    TLLink parsed;
    ParseLink(m_site.get(), link, parsed);
    switch (parsed.Kind) {
    case TLLinkKind::Page: {
        bool ok = false;
        const int page = parsed.Target.trimmed().toInt(&ok);
        // The callback is handed over as a copy, since ShowPage replaces the member while it runs.
        // A target that is no number is ignored.
        if (ok)
            ShowPage(page, !DontShowOffered(), m_commandCallback);
        break;
    }
    case TLLinkKind::Internet: {
        // "command:" may stand anywhere in the target. Its 8 characters are skipped, and the rest
        // is run as a command instead of being opened as an address.
        const int at = parsed.Target.indexOf(QStringLiteral("command:"));
        if (at >= 0)
            ExecuteCommand(parsed.Target.mid(at + 8));
        else
            OpenWithShell(AddLinkPrefix(QStringLiteral("http://"), parsed.Target));
        break;
    }
    case TLLinkKind::Mail:
        OpenWithShell(AddLinkPrefix(QStringLiteral("mailto:"), parsed.Target));
        break;
    default:
        break;
    }
}

void THelpWindow::ExecuteCommand(const QString& text) {
    const QString command = text.trimmed();
    // Tutorial commands end here even when no file is found. Other commands go to the program-wide
    // hook first, and to the callback of the current help call when the hook is absent or returns
    // false.
    if (command.startsWith(QStringLiteral("OpenTutorial"))) {
        const QString file = TutorialFile(GetShippedStorageRoot() + QStringLiteral("/Tutorial"), command);
        if (!file.isEmpty())
            OpenWithShell(file);
        return;
    }
    if (g_commandHook && g_commandHook(command))
        return;
    if (m_commandCallback)
        m_commandCallback(command);
}

void THelpWindow::BackClick() {
    const int page = HelpHistory().Back();
    // At the earliest page nothing is played and the page stays as it is.
    if (page < 0)
        return;
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
    ShowPage(page, !DontShowOffered(), m_commandCallback);
}

void THelpWindow::ForwardClick() {
    const int page = HelpHistory().Forward();
    if (page < 0)
        return;
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
    ShowPage(page, !DontShowOffered(), m_commandCallback);
}

void THelpWindow::DontShowClick() {
    TVelImgBtn* button = FrameButton(this, "dont_show_button");
    // The keyword names the registry value, so without one there is nothing to store under. Button
    // down writes the "0" that SwitchedOff looks for; button up deletes the value, which turns
    // help on again.
    if (!button || m_keyword.isEmpty())
        return;
    RegistryHive hive(RegistryRoot::CurrentUser);
    if (button->Down())
        hive.setValue(kHelpFlagsKey, m_keyword, RegistryValue::fromText(QStringLiteral("0")));
    else
        hive.deleteValue(kHelpFlagsKey, m_keyword);
}

void THelpWindow::CloseWindow() {
    PlayWave(QStringLiteral("WAVE_02__CLOSE_HELP"));
    unsetCursor();
    hide();
    ReleasePage();
    // Cleared before the base class closes the window, so a later ShowHelpPage builds a new one
    // and doesn't reuse this one.
    if (g_window == this)
        g_window = nullptr;
    TMessageWindowBase::CloseWindow();
}

// ---- Entry points -----------------------------------------------------------------------

THelpWindow* HelpWindow() {
    return g_window.data();
}

void SetHelpReferenceWindow(QWidget* window) {
    g_referenceWindow = window;
}

void ShowHelpPage(int page, bool forced, THelpCommandCallback callback) {
    if (!g_referenceWindow)
        return;
    if (!g_window)
        g_window = new THelpWindow();
    g_window->ShowPage(page, forced, std::move(callback));
}

void ShowHelp(const QString& keyword, bool forced, THelpCommandCallback callback) {
    // Checked before the names file is read, so help that is switched off costs no file access. A
    // forced call ignores the switch.
    if (!forced && SwitchedOff(keyword))
        return;
    QByteArray names;
    try {
        names = ReadFileBytes(HelpNamesFile(), kMaxPageNamesBytes);
    } catch (const EStreamError&) {
        return; // missing, no regular file, or larger than any site's list
    }
    // Accepts lines ending in LF alone as well as CR LF; a CR left behind would become part of the
    // line.
    const QStringList lines = QString::fromLatin1(names).split(QRegularExpression(QStringLiteral("\r?\n")));
    const int page = FindHelpPageNumber(lines, keyword);
    if (page < 0)
        return;
    ShowHelpPage(page, forced, std::move(callback));
    // Remembered once the page is up, for DontShowClick to store its choice under. The window is
    // tested again because ShowHelpPage creates none without a reference window.
    if (g_window)
        g_window->m_keyword = keyword;
}

void CloseHelp() {
    if (g_window)
        g_window->CloseWindow();
}

bool HelpSiteFound() {
    return IsExistingFile(HelpNamesFile());
}
