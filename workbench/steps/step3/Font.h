#pragma once
// The font film: the installed fonts in a list, each name drawn in its own
// face, with the fonts the user chose last at the top in the order of use and
// the others below in alphabetical order, and a sample of the selected face.
// Opened over the inscription editor (OpenFontFilm) with two callbacks: one
// reads the inscription's font, the other applies the font the user selects.
// Filling the list and showing the current font apply nothing.
//
// The last four fonts used are kept in the registry under
// "\Software\Quillon\Brindle\Fonts" as the list "font", most recent first.
//
// GUI thread only.

#include "InstalledFonts.h"

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class TVelCustListBox;

using TSetFontCallback = std::function<void(const QString& name)>;
using TGetFontCallback = std::function<QString()>;

// How many recently used fonts are kept.
constexpr int kRecentFontCount = 4;
// The font selected when the current one is not in the list.
inline const QString kFallbackFontName = QStringLiteral("Arial");

class TStep3FontPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep3FontPanel(QWidget* owner = nullptr);

    // The film is current again: the current font goes to the top of the
    // recently used fonts, and the list shows it selected.
    void UpdateFilm() override;
    // The current font goes to the top of the recently used fonts.
    void CloseFilm() override;

    // Keeps the callbacks, fills the list from the fonts and shows the
    // current font; nothing is applied.
    void Start(TSetFontCallback setFont, TGetFontCallback getFont, const std::vector<TInstalledFont>& fonts);
    // The list from the fonts (alphabetical), then the recently used ones on
    // top and the current font selected.
    void FillFontList(const std::vector<TInstalledFont>& fonts);
    // The user selected an item: the sample shows it and the font is applied.
    void FontListChange();

    TVelCustListBox* FontList() const { return m_fontList; }
    QLabel* FontSampleLabel() const { return m_fontSample; }
    // Whether the listed name is a symbol font (drawn in a readable face).
    bool IsSymbolFont(const QString& name) const { return m_symbolFonts.value(name, false); }
    // The recently used names as the film holds them (empty before first use).
    QStringList RecentFonts() const { return m_recent.value_or(QStringList()); }

private:
    QString CurrentFontName() const;
    // Reads the recently used names from the registry when not read yet.
    QStringList& Recent();
    // The current font on top of the recently used ones, cut to four, written.
    void RememberCurrentFont();
    // Selects the current font's item, else the fallback's; the sample follows.
    void ShowCurrentFont();
    void ShowSample();
    void DrawItem(QPainter& canvas, int index, const QRect& rect) const;

    TVelCustListBox* m_fontList = nullptr;
    QLabel* m_fontSample = nullptr;
    TSetFontCallback m_setFont;
    TGetFontCallback m_getFont;
    std::optional<QStringList> m_recent;
    QHash<QString, bool> m_symbolFonts;
};

// Pushes the font film over the current film with the installed fonts.
TStep3FontPanel* OpenFontFilm(TSetFontCallback setFont, TGetFontCallback getFont);

// The registry list of recently used fonts: key and value-name prefix.
inline const QString kRecentFontsValue = QStringLiteral("font");
QString RecentFontsKey();
