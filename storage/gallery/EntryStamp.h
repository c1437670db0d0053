#pragma once
// What a grid entry's thumbnail was made from, to tell whether it may be
// kept when the folder is shown again: a file's size and times of change;
// a folder's times and those of its sub-folders, where a stored item keeps
// the picture and the files it is shown by (a card's "Source", its
// "Shadows" and "Saves"), each of which is replaced whole when it changes.
//
// Any thread.

#include <QString>

#include <cstdint>
#include <optional>

struct TEntryStamp {
    int64_t size = 0;
    int64_t modified = 0; // nanoseconds
    int64_t changed = 0;  // of the status, nanoseconds
    uint64_t inside = 0;  // a folder's sub-folders, combined; 0 for a file

    friend bool operator==(const TEntryStamp&, const TEntryStamp&) = default;
};

// The stamp of the file or folder at the path (a link is followed); none
// when there is nothing there.
std::optional<TEntryStamp> EntryStampOf(const QString& path);
