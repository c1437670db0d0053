#pragma once
// The program's key in the registry: every setting of its own lives under
// it, for the current user and for the machine alike.

#include <QString>

// The maker's key, above the program's.
inline const QString kMakerKey = QStringLiteral("\\Software\\Quillon");
inline const QString kProgramKey = QStringLiteral("\\Software\\Quillon\\Brindle");

// A key below the program's: "\Software\Quillon\Brindle\<name>".
inline QString ProgramSubKey(const QString& name) {
    return kProgramKey + QLatin1Char('\\') + name;
}
