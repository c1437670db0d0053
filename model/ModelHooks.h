#pragma once
// What the card model asks of other parts of the program that it cannot call
// directly: the recent-works list (storage, built above the model), the
// message window and the film list (foundation windows), the workbench and the
// system queries. Each part fills its record once at program start; a record
// left empty makes the model go without (no recent-works entries, no message,
// no film to refresh), which is also what tests get unless they fill it.
//
// The records are process-wide and used on the GUI thread only; a message
// shown from a worker thread waits for the GUI thread (FlushModelMessages).

#include <QCursor>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QObject;
class QWidget;
class TCard;

// The list of recent works (filled by the storage's recent-works list).
struct TRecentWorksHooks {
    // The index of the entry whose folder is exactly this text, or -1.
    std::function<int(const QString& folder)> indexOf;
    // The display name of entry i.
    std::function<QString(int index)> nameOf;
    // Appends an entry.
    std::function<void(const QString& folder, const QString& name)> add;
    // Replaces entry i.
    std::function<void(int index, const QString& folder, const QString& name)> set;
};

// The program's one message window (filled by the message window's unit with
// its ShowMessageWindow): shows a text to the user without waiting.
struct TMessageWindowHooks {
    std::function<void(const QString& text)> show;
};

// The film list of the workbench (filled by the film list).
struct TFilmListHooks {
    // Whether a film is open.
    std::function<bool()> hasFilm;
    // Closes every film above the step's first film.
    std::function<void()> popToFirstFilm;
    // The current film refreshes its controls from the model (UpdateFilm).
    std::function<void()> updateFilm;
};

// The main workbench (filled when it is created).
struct TWorkbenchHooks {
    // Starts a new project when the last open card was closed; the workbench
    // does nothing while it does not exist or is being closed.
    std::function<void()> startNewProject;
    // The work area the card windows lie in; none while there is no workbench.
    std::function<QWidget*()> workArea;
    // The workbench window itself; none while there is no workbench.
    std::function<QWidget*()> window;
    // Switches the workbench to a wizard step (model/WizardSteps.h).
    std::function<void(int step)> showStep;
    // The program's delete cursor (over the recycle bin).
    std::function<QCursor()> deleteCursor;
};

// The quick-load window of a card's saved variants (filled by the storage).
// Left empty, the card window's quick-load button is disabled.
struct TQuickLoadHooks {
    // Opens the window for the card, owned by the current film.
    std::function<void(TCard* card)> open;
    // Closes it when it is open.
    std::function<void()> close;
};

// What one opening of the gallery does with its items; any may be empty.
struct TGalleryCallbacks {
    // A drag of a grid item began.
    std::function<void(const QString& path)> StartDrag;
    // A grid item was double-clicked; handled false lets a folder be entered.
    std::function<void(const QString& path, bool& handled)> OpenItem;
    // Whether a file is shown (folders always are); also which items a double
    // click hands to OpenItem and which may be dragged.
    std::function<bool(const QString& path)> AcceptItem;
    // The selected grid item changed.
    std::function<void(const QString& path)> SelectionChanged;
};

// What a film asks of the gallery when it opens it.
struct TGalleryRequest {
    // The film that opens the gallery (the gallery closes with it).
    QWidget* film = nullptr;
    // The gallery window's caption.
    QString caption;
    // The setting that remembers the folder the gallery showed last; empty: none.
    QString startValueName;
    // The folder shown first, and the root of the folders offered (empty: the
    // folder shown first).
    QString startFolder;
    QString storageRoot;
    // Whether the grid shows the item (a file or folder path).
    std::function<bool(const QString& path)> acceptItem;
    // A double-clicked item: applies it and says whether it was handled (true:
    // the item was taken and the gallery need not open it).
    std::function<bool(const QString& path)> openItem;
    // A drag of a grid item began (empty: items are not dragged).
    std::function<void(const QString& path)> startDrag;
    // The screen rectangle the gallery window is placed in, at its right end
    // (empty: where the gallery places itself).
    QRect placeIn;
};

// The picture gallery (filled by the gallery). Left empty, the buttons of the
// films that open it are disabled.
struct TGalleryHooks {
    std::function<void(const TGalleryRequest& request)> open;
    // Closes the gallery when it is open.
    std::function<void()> close;
    // The film that opened the gallery is closing.
    std::function<void(QWidget* film)> filmClosed;
    // What the gallery falls back to when the film that has it closes, and
    // what it does for a film that opens it without callbacks.
    std::function<void(const TGalleryRequest& request)> setDefaultPlacement;
    // Whether a screen point lies on the gallery window (drop targets).
    std::function<bool(QPoint screenPoint)> pointInGallery;
    // The folder the gallery shows; empty while it is closed.
    std::function<QString()> currentFolder;
};

// System queries (filled by the system-query unit).
struct TSystemHooks {
    // True on the old Windows family, which cannot hold many cards open; this
    // platform answers false.
    std::function<bool()> isWin9x;
};

// The address book's contact windows (filled by the address book). Left
// empty, nothing is a contact window and no text goes into a contact.
struct TAddressBookHooks {
    // The front-most visible contact window whose bounds hold the screen point;
    // null when there is none.
    std::function<QWidget*(QPoint screenPoint)> contactWindowAt;
    // The name of the contact cell the element in this folder is linked to
    // (the first line of its "link.lx"); empty when it is not linked.
    std::function<QString(const QString& elementFolder)> linkedCellName;
    // Puts a value into the contact shown by that contact window under a
    // cell name (appended at the end when no cell has the name).
    std::function<void(QWidget* contactWindow, const QString& cellName, const QString& value)> setCell;
};

struct TModelHooks {
    TRecentWorksHooks recentWorks;
    TMessageWindowHooks messageWindow;
    TFilmListHooks filmList;
    TWorkbenchHooks workbench;
    TQuickLoadHooks quickLoad;
    TGalleryHooks gallery;
    TSystemHooks system;
    TAddressBookHooks addressBook;
};

// The process's one record.
TModelHooks& ModelHooks();

// Shows the text in the message window; nothing while no message window is
// hooked in. On a worker thread the text waits for the GUI thread, which shows
// it at its next FlushModelMessages or from its event loop.
void ShowModelMessage(const QString& text);

// The current film refreshes its controls from the model; nothing while no
// film list is hooked in.
void UpdateCurrentFilm();

// Shows, in order, the texts that work on other threads left. GUI thread only.
void FlushModelMessages();
