#pragma once
// The font families a user can give an inscription: every family the font
// database offers, once, alphabetically, each marked when it is a symbol font
// (its names are then drawn in a readable face). The office fonts that cards
// are made with ("Arial", "Times New Roman", "Courier New") are listed under
// their own names too when they are not installed but the font configuration
// maps them to an installed metric twin, so a card made elsewhere finds its
// font and the "Arial" fallback is always there to select.
//
// GUI thread only (the font database).

#include <QString>

#include <vector>

struct TInstalledFont {
    QString name;
    bool symbol = false;
};

// The installed families with the office names added, sorted without regard
// to letter case, each name once.
std::vector<TInstalledFont> InstalledFonts();

// The office name's installed metric twin that the font configuration maps it
// to, or empty when it maps it to none (or the name is no office name).
QString MetricTwinOf(const QString& officeName);
