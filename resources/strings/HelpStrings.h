#pragma once
// Texts of the help window.

#include "StringTable.h"

inline QString sHelpWindowHeader() { return BR_TEXT("Help Window"); }
inline QString sCloseHelpWindowHint() { return BR_TEXT("Close window"); }
// The navigator's help or about button when the help pages are not beside the
// program; %1 is the folder they belong in.
inline QString sHelpSiteMissing(const QString& folder) {
    return BR_TEXT("The help pages cannot be found. They belong in the folder \"%1\", which is made when Brindle "
                   "is installed. Install Brindle again to have them back.")
        .arg(folder);
}
