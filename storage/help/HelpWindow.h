#pragma once
// The help window: one skinned window above the workbench (a floating window
// of it, OwnedWindows.h, never above other programs) that shows a page
// of the help site shipped beside the program, opened by keyword (the site's
// names file maps keywords to pages). It follows links inside the site, keeps
// a back/forward history of the pages shown in this run, places itself over
// the workbench as each page's "page.dsk" says, and lets the user switch off
// the automatic pages with "Don't show again", kept per keyword in the
// registry.
#include "HelpSite.h"

#include "foundation/controls/MessageWindowBase.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class TLPageView;
class TVelCustomScroller;

// The registry key of the "Don't show again" switches, one value per keyword.
extern const QString kHelpFlagsKey;

// The page numbers shown in this run and the one shown now.
class THelpHistory {
public:
    void Push(int page);
    // The page one back (forward), moving there; -1 when there is none.
    int Back();
    int Forward();
    bool HasEarlier() const { return m_index > 0; }
    bool HasLater() const { return m_index >= 0 && m_index + 1 < int(m_pages.size()); }
    const std::vector<int>& Pages() const { return m_pages; }
    int Index() const { return m_index; }
    void Clear();

private:
    std::vector<int> m_pages;
    int m_index = -1;
};
THelpHistory& HelpHistory();

// The page of a keyword in the names file's lines: the first line holding the
// keyword from its second character on, the number before its "="; -1 when
// none.
int FindHelpPageNumber(const QStringList& lines, const QString& keyword);
// The target itself when it already holds "mailto:", "http://", "https://" or "ftp://",
// else the prefix and the target.
QString AddLinkPrefix(const QString& prefix, const QString& target);
// The file "OpenTutorial" opens for a command: the tutorial folder's
// "index.htm", or the file the command names after "OpenTutorial"; empty when
// that would lie outside the tutorial folder.
QString TutorialFile(const QString& tutorialFolder, const QString& command);

// Takes link commands before the window's own callback; true when handled.
using THelpCommandHook = std::function<bool(const QString& command)>;
void SetHelpCommandHook(THelpCommandHook hook);
using THelpCommandCallback = std::function<void(const QString& command)>;

class THelpWindow : public TMessageWindowBase {
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* owner = nullptr);
    ~THelpWindow() override;

    void AttachHandlers() override;
    void CloseWindow() override;

    QWidget* PageHolder() const { return m_pageHolder; }
    TVelCustomScroller* Scroller() const { return m_scroller; }
    TLSite* Site() const { return m_site.get(); }
    const QString& Keyword() const { return m_keyword; }
    bool DontShowOffered() const;

    // Rebuilds the window for a page of the site.
    void ShowPage(int page, bool forced, THelpCommandCallback callback);
    // What the page view calls for a link; the page is changed once the
    // event that followed the link is handled.
    void LinkClicked(const QString& link);
    void ExecuteCommand(const QString& command);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc closes the window, as its close button does.
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    friend void ShowHelp(const QString&, bool, THelpCommandCallback);
    void FollowLink(const QString& link);
    void ReleasePage();
    void BackClick();
    void ForwardClick();
    void DontShowClick();
    void LayOutPageHolder();

    QWidget* m_pageHolder;
    TVelCustomScroller* m_scroller;
    std::unique_ptr<TLSite> m_site;
    THelpCommandCallback m_commandCallback;
    QString m_keyword;
    int m_minHeight = 100;
};

// The one help window, or none.
THelpWindow* HelpWindow();
// The window the help window places itself over (the workbench).
void SetHelpReferenceWindow(QWidget* window);
// The page of a keyword; unforced calls respect "Don't show again".
void ShowHelp(const QString& keyword, bool forced, THelpCommandCallback callback = {});
// True when the help site's names file lies where ShowHelp looks for it.
bool HelpSiteFound();
void ShowHelpPage(int page, bool forced, THelpCommandCallback callback = {});
void CloseHelp();
