#pragma once
// "What is this?": the next click in any of the program's windows opens the
// help page of the control clicked, found through the help keywords of the
// control and its parents; a click on something without a keyword plays the
// "no help" sound. Escape, or the program losing the focus, ends the mode
// without a page. The help cursor shows while the mode is on and is restored
// on every way out.
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

class TContextHelp : public QObject {
    Q_OBJECT
public:
    TContextHelp();
    ~TContextHelp() override;

    // Ends the mode without opening a page.
    void Cancel();
    bool Ended() const { return m_ended; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Click(const QPoint& globalPosition);
    void End();

    bool m_ended = false;
};

// The page for a control that neither it nor its parents name: the program
// fills it at start with the page of the film or window the control shows in
// (empty when it has none).
using TContextHelpFallback = std::function<QString(const QWidget* control)>;
void SetContextHelpFallback(TContextHelpFallback fallback);

// The page "What is this?" opens for a click on the control: its own keyword,
// a parent's, else the fallback's; empty when there is none.
QString ContextHelpKeyword(const QWidget* control);

// Starts the mode (again: a running one is ended first).
void StartContextHelp();
// True while the mode waits for its click.
bool ContextHelpActive();
