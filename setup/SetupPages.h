#pragma once
// The installer's window and its pages. TSetupMainPanel is the one skinned,
// borderless host window; each page (a TBasePanel) puts its content into the
// host's work area and, in AttachHandlers, gives the host's Next and close
// buttons their actions. The page that led to the next is freed once that one
// is shown (TSetupWizard).
//
// Components (objectName), as the pages name them: Label2, ElHTMLLabel2
// (welcome); license_label, Label1, license_text_edit (licence); Label2,
// in_button, VelElHTMLLabel1, mm_button, VelElHTMLLabel2, VelElHTMLLabel3
// (style); Label2, action_label, VelCImage1, progress_image (install); Label1,
// ElHTMLLabel1, Image1, ElHTMLLabel3 and its links support_site_link,
// support_mail_link, news_mail_link (finish); ElHTMLLabel1, message_text
// (error). The host's own: forward_button, close_button.

#include "UnitStyle.h"

#include "storage/InstallerBasePanel.h"

#include <QWidget>
#include <functional>

class TVelElHTMLLabel;
class TVelScrollbaredElEdit;
class QTimer;

class TSetupMainPanel : public TInstallerBasePanel {
    Q_OBJECT
public:
    explicit TSetupMainPanel(QWidget* owner = nullptr);

    // The work area the pages fill: below the header, above the bottom frame.
    QRect PageArea() const;

    // The Next button with its action, or hidden.
    void SetNextAction(std::function<void()> action);
    void HideNext();
    // What the close button (and closing the window from outside, and
    // Escape) does on the page shown; without one it runs the end action.
    void SetCloseAction(std::function<void()> action);
    // How the program ends (the wizard's end).
    void SetEndAction(std::function<void()> action) { m_endAction = std::move(action); }
    void AttachHandlers() override;
    // Presses the Next button when it is shown (tests, Enter).
    void ClickNext();
    void ClickClose();

private:
    std::function<void()> m_closeAction;
    std::function<void()> m_endAction;
};

// The base of the pages: a transparent panel over the host's work area.
class TBasePanel : public QWidget {
    Q_OBJECT
public:
    explicit TBasePanel(TSetupMainPanel& host, const char* name);
    // Gives the host's buttons this page's actions.
    virtual void AttachHandlers() = 0;

protected:
    TSetupMainPanel& Host() const { return m_host; }
    TVelElHTMLLabel* AddLabel(const char* name, const QString& text, const QRect& bounds, int fontHeight,
                              bool bold = false);

private:
    TSetupMainPanel& m_host;
};

class TStep1_HelloPanel : public TBasePanel {
    Q_OBJECT
public:
    TStep1_HelloPanel(TSetupMainPanel& host, std::function<void()> next);
    void AttachHandlers() override;

private:
    std::function<void()> m_next;
};

class TStep2_LicensePanel : public TBasePanel {
    Q_OBJECT
public:
    TStep2_LicensePanel(TSetupMainPanel& host, std::function<void()> next);
    void AttachHandlers() override;

private:
    std::function<void()> m_next;
};

// A style choice: a pale plate that is "down" (highlighted) when chosen.
class TStyleButton : public QWidget {
    Q_OBJECT
public:
    TStyleButton(QWidget* parent, const char* name, const char* labelName, const QString& caption);
    bool Down() const { return m_down; }
    void SetDown(bool down);
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_down = false;
};

class TStep41_CountryPanel : public TBasePanel {
    Q_OBJECT
public:
    // accept gets the style chosen.
    TStep41_CountryPanel(TSetupMainPanel& host, TUnitStyle storedStyle, std::function<void(TUnitStyle)> accept);
    void AttachHandlers() override;
    // Presses one of the two buttons.
    void Choose(TStyleButton* button);

private:
    TStyleButton* m_inButton;
    TStyleButton* m_mmButton;
    std::function<void(TUnitStyle)> m_accept;
};

// The installation's page: its bar follows the worker's counters every 100 ms.
class TStep7_InstallPanel : public TBasePanel {
    Q_OBJECT
public:
    static constexpr int kBarWidth = 433;

    TStep7_InstallPanel(TSetupMainPanel& host, std::function<void()> cancel);
    void AttachHandlers() override;

    // The bar's width for done of total bytes: 0 while total is 0, never past
    // the track.
    static int BarWidth(int64_t done, int64_t total, int fullWidth);
    void ShowProgress(int64_t done, int64_t total);
    void ShowBreakingOff();
    int ProgressWidth() const;

private:
    std::function<void()> m_cancel;
    TVelElHTMLLabel* m_action;
    QWidget* m_bar;
};

class TStep7_FinishPanel : public TBasePanel {
    Q_OBJECT
public:
    TStep7_FinishPanel(TSetupMainPanel& host, std::function<void()> finish);
    void AttachHandlers() override;

private:
    std::function<void()> m_finish;
};

class TErrorPanel : public TBasePanel {
    Q_OBJECT
public:
    TErrorPanel(TSetupMainPanel& host, const QString& html, std::function<void()> close);
    void AttachHandlers() override;

private:
    std::function<void()> m_close;
};
