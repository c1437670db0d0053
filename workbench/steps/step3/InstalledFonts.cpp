#include "InstalledFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

struct TOfficeFont {
    const char* name;
    std::array<const char*, 2> twins;
};

// The metric twins the font configuration substitutes for the office fonts.
constexpr std::array<TOfficeFont, 3> kOfficeFonts{{
    {"Arial", {"Liberation Sans", "Arimo"}},
    {"Times New Roman", {"Liberation Serif", "Tinos"}},
    {"Courier New", {"Liberation Mono", "Cousine"}},
}};

// A font of symbols in place of letters (the font database lists its Latin
// range too, for the symbols' code points).
bool IsSymbolFamily(const QString& family) {
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
}

// "Family [Foundry]" as the font database names a family of several foundries.
QString FamilyWithoutFoundry(const QString& entry) {
    const qsizetype bracket = entry.lastIndexOf(QStringLiteral(" ["));
    return bracket > 0 && entry.endsWith(QLatin1Char(']')) ? entry.left(bracket) : entry;
}

} // namespace

QString MetricTwinOf(const QString& officeName) {
    for (const TOfficeFont& office : kOfficeFonts) {
        if (officeName.compare(QLatin1String(office.name), Qt::CaseInsensitive) != 0)
            continue;
        // What the font configuration really takes for the name.
        const QString resolved = QFontInfo(QFont(QLatin1String(office.name))).family();
        for (const char* twin : office.twins)
            if (resolved.compare(QLatin1String(twin), Qt::CaseInsensitive) == 0 && QFontDatabase::hasFamily(resolved))
                return resolved;
    }
    return {};
}

std::vector<TInstalledFont> InstalledFonts() {
    std::vector<TInstalledFont> fonts;
    QSet<QString> seen;
    for (const QString& entry : QFontDatabase::families()) {
        // A family several foundries make is one font for the user.
        const QString family = FamilyWithoutFoundry(entry);
        // Private system faces (a leading dot) are not for the user.
        if (family.isEmpty() || family.startsWith(QLatin1Char('.')))
            continue;
        if (!seen.contains(family.toCaseFolded())) {
            seen.insert(family.toCaseFolded());
            fonts.push_back({family, IsSymbolFamily(family)});
        }
    }
    for (const TOfficeFont& office : kOfficeFonts) {
        const QString name = QLatin1String(office.name);
        if (!seen.contains(name.toCaseFolded()) && !MetricTwinOf(name).isEmpty()) {
            seen.insert(name.toCaseFolded());
            fonts.push_back({name, false});
        }
    }
    std::sort(fonts.begin(), fonts.end(), [](const TInstalledFont& a, const TInstalledFont& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return fonts;
}
