#pragma once
// What a page set-up needs to know of a card: its folder (the key of its job),
// its name, its size in millimetres and the page-marks file it prefers.
//
// A job added from an open card takes these values from the card in memory;
// a job read from a saved set-up, or refreshed, reads them from the card's files
// ("element.lx" for the size, "card.lx" for the name and the page marks)
// without loading the card's elements.

#include <QString>

#include <optional>

struct TMakeUpCardInfo {
    QString Folder;    // the card element's folder, without a trailing "/"
    QString Name;
    double Width = 0;  // mm
    double Height = 0; // mm
    QString PageMarks; // the card's "pmk" value: a page-marks file, may be empty
};

// Reads the card stored in the folder. None when the folder does not exist,
// its "element.lx" cannot be read, or it holds no card. Creates and changes
// nothing on disk.
std::optional<TMakeUpCardInfo> ReadMakeUpCardInfo(const QString& folder);
