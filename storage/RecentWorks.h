#pragma once
// The card projects the user worked on, newest last, for the start panel's
// buttons. The list lives in the current user's registry under
// "\Software\Quillon\Brindle\WorkList" as numbered pairs of string values
// "000WorkFolder" / "000WorkName", "001WorkFolder" / "001WorkName" ...; the
// slots are dense from 0, and the first slot without a folder ends the list.
//
// The list is process-wide and loaded once at program start (LoadRecentWorks).
// Registry errors while writing or deleting slots are ignored: the list in
// memory stays right and the registry is put right at the next start.
// GUI thread only.

#include <QString>

// One recent work.
struct TTWorkInfo {
    QString folder; // the card element's own folder (the project's "Source" folder)
    QString name;   // the card's display name
};

// Replaces the list by the one in the registry, dropping the works whose folder
// is gone and closing the gaps they leave (so the registry then holds exactly
// the surviving entries in slots 0 to count - 1), and lets the card model add
// and rename its entries through this list.
void LoadRecentWorks();

int RecentWorkCount();
// The folder or name of entry i; empty text when i is out of range.
QString RecentWorkFolder(int i);
QString RecentWorkName(int i);

// Appends an entry and writes its slot.
void AddRecentWork(const QString& folder, const QString& name);
// Replaces entry i and rewrites its slot; nothing when i is out of range.
void SetRecentWork(int i, const QString& folder, const QString& name);
// Moves entry i to the end, rewriting the slot of every entry that moves, in
// order from i to the last; nothing when i is out of range.
void MoveRecentWorkToEnd(int i);
// Removes entry i: the later entries move down one slot (their slots are
// rewritten) and the last slot is deleted; nothing when i is out of range.
void RemoveRecentWork(int i);
// The last entry whose folder is exactly the text (letter case counts), or -1.
int IndexOfRecentWork(const QString& folder);
