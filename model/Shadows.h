#pragma once
// Shadows: time-stamped copies of a card's "Source" folder in which the
// inscriptions linked to an address-book contact already carry the contact's
// new texts. A contact's save makes one for every linked card; the card window
// shows the newest and lets the user take it over, which keeps the replaced
// state as a shadow in turn.
//
// A card's shadows lie in "Shadows" beside "Source" in its ".card" folder,
// each a sub-folder named by the time of its making, "yyyy.MM.dd-hh-mm-ss"
// (19 characters), holding a whole copy of "Source" with its thumbnail. Names
// sort by time; a new one never takes the name of an existing one (it takes
// the next free second instead).
//
// The routines that change a card take its "Source" folder, never its root
// (an always-on check). Failures of the folder operations are silent, except
// that a shadow that cannot be made whole is removed again and the message
// window says so.
//
// GUI thread only.

#include <QDateTime>
#include <QString>
#include <QStringList>

inline const QString kShadowsFolderName = QStringLiteral("Shadows");
// The file of an inscription linked to an address-book contact: the name of
// the contact's cell, then the encoded path of the contact's "links.dat".
inline const QString kLinkFileName = QStringLiteral("link.lx");
// The length of a shadow's name and the time pattern that makes it.
constexpr int kShadowNameLength = 19;
inline const QString kShadowNamePattern = QStringLiteral("yyyy.MM.dd-HH-mm-ss");

// Change list entries (made by the address book), in groups: the folder name
// of an inscription directly inside the card's "Source" folder; then either
// "new-text=" + link key followed by one entry with the new text (line breaks
// included), or "delete=" + link key.
inline const QString kNewTextPrefix = QStringLiteral("new-text=");
inline const QString kDeletePrefix = QStringLiteral("delete=");

// The card's ".card" folder + "/Shadows", from its "Source" folder (last
// component compared without regard to case) or from its root folder.
QString GetShadowsFolder(const QString& path);
// The shadow name of a time.
QString ShadowName(const QDateTime& time);
// The newest shadow in a Shadows folder: of its sub-folders whose name has 19
// characters with "." as the 5th, the greatest by plain text comparison;
// empty when there is none.
QString FindNewestShadow(const QString& shadowsFolder);
// The full path of the card's newest shadow; empty when it has none.
QString GetNewestShadow(const QString& cardFolder);

// Makes a shadow of the card ("Source") folder and returns its path: the
// Shadows folder is made when missing and, with clearOlder, emptied; the new
// folder is named by the present time (the next free second when that name is
// taken); a card open on the folder is saved first; then the folder's tree is
// copied in. Empty when the shadow could not be made whole (what was made of
// it is removed again).
QString MakeShadow(const QString& cardFolder, bool clearOlder);

// Applies a contact's change list to a copy of the card: makes a shadow
// (older ones cleared), rewrites the new texts of its linked inscriptions and
// removes those whose cell is gone. An inscription is changed only when its
// "link.lx" names the key and, when contactLinksFile is given, that contact's
// "links.dat". When anything changed, the shadow gets its thumbnail and the
// card's windows show it; otherwise it is removed again. A shadow that cannot
// be made whole is removed and told in the message window. Nothing when the
// card folder does not exist. Returns the shadow kept, or empty.
QString ApplyContactChanges(const QString& cardFolder, const QStringList& changes,
                            const QString& contactLinksFile = QString());

// Takes over the newest shadow of the card ("Source") folder: the present
// state becomes a new shadow, the newest one's copy replaces the card folder
// once it arrived whole beside it, and only then that shadow is deleted; the
// open card is reloaded and its windows rebuilt. So taking over twice swaps
// back. Nothing when the card has no shadow; a take-over that cannot be done
// whole leaves the card as it was and is told in the message window.
void TakeOverNewestShadow(const QString& cardFolder);

// Every card window of the card folder refreshes its shadow picture.
void ShowShadowInWindows(const QString& cardFolder);
// The card open on the folder is reloaded from its files once and every
// window of it rebuilds its card view.
void ReloadOpenCardByFolder(const QString& cardFolder);
// The card open on the folder (compared without regard to case and trailing
// "/") is written; nothing when none is open.
void SaveOpenCardByFolder(const QString& cardFolder);
