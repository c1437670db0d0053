#include "Font.h"

#include "workbench/steps/StepFilmParts.h"

#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelListBox.h"
#include "foundation/files/ProgramKey.h"
#include "foundation/files/lib_Registry.h"
#include "resources/strings/Step3Strings.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kItemHeight = 19;
// The size of a font's name in its row, and the smallest it is made to fit.
constexpr int kItemFontPixels = 14;
constexpr int kSmallestItemFontPixels = 9;
constexpr int kScrollBarWidth = 16;
constexpr QRect kListBounds{20, 8, 320, 100};
constexpr int kSampleLeft = 370;
// The fill of the selected item (138, 161, 185).
constexpr TColor kSelectedFill = SkinPalette::kSteelMid.Color();

// Moves the name to the front of the list (inserting it when absent).
void PutOnTop(QStringList& list, const QString& name) {
    list.removeAll(name);
    list.prepend(name);
}

} // namespace

QString RecentFontsKey() {
    return ProgramSubKey(QStringLiteral("Fonts"));
}

TStep3FontPanel::TStep3FontPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep3FontPanel"));
    SetHelpFile(QStringLiteral("S3Font"));
    QWidget* base = FilmBase();
    m_fontList = new TVelCustListBox(base);
    m_fontList->setObjectName(QStringLiteral("font_list"));
    // The inscription being edited keeps the keyboard while a font is picked:
    // typing goes on in its text, never in a field beside the film.
    m_fontList->setFocusPolicy(Qt::NoFocus);
    m_fontList->SetBounds(kListBounds.x(), kListBounds.y(), kListBounds.width(), kListBounds.height());
    m_fontList->SetColor(SkinPalette::kPale.Color());
    // Every row across the list beside its scroll bar (set while the style is standard).
    m_fontList->SetWidthItem(kListBounds.width() - kScrollBarWidth - 2);
    m_fontList->SetStyle(lbOwnerDrawFixed);
    m_fontList->SetHeightItem(kItemHeight);
    m_fontList->Scroller()->resize(kScrollBarWidth, m_fontList->Scroller()->height());
    m_fontList->OnDrawItem = [this](TVelCustListBox*, QPainter& canvas, int index, const QRect& rect) {
        DrawItem(canvas, index, rect);
    };
    FilmLabel(base, "sample_label", sSampleLabel(), QPoint(kSampleLeft, 12));
    m_fontSample = new QLabel(sFontSample(), base);
    m_fontSample->setObjectName(QStringLiteral("font_sample_label"));
    m_fontSample->setGeometry(kSampleLeft, 36, 300, 60);
    QPalette palette = m_fontSample->palette();
    palette.setColor(QPalette::WindowText, SkinPalette::kNavy.QtColor());
    m_fontSample->setPalette(palette);
}

void TStep3FontPanel::Start(TSetFontCallback setFont, TGetFontCallback getFont,
                            const std::vector<TInstalledFont>& fonts) {
    m_fontList->OnChange = nullptr;
    m_setFont = std::move(setFont);
    m_getFont = std::move(getFont);
    FillFontList(fonts);
    m_fontList->OnChange = [this](QObject*) { FontListChange(); };
}

void TStep3FontPanel::FillFontList(const std::vector<TInstalledFont>& fonts) {
    m_fontList->hide();
    m_symbolFonts.clear();
    QStringList names;
    names.reserve(qsizetype(fonts.size()));
    for (const TInstalledFont& font : fonts) {
        if (m_symbolFonts.contains(font.name))
            continue;
        m_symbolFonts.insert(font.name, font.symbol);
        names << font.name;
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // The recently used fonts, with the current one first, go on top.
    QStringList& recent = Recent();
    const QString current = CurrentFontName();
    if (!current.isEmpty())
        PutOnTop(recent, current);
    for (auto it = recent.crbegin(); it != recent.crend(); ++it) {
        const qsizetype at = names.indexOf(*it);
        if (at > 0)
            names.move(at, 0);
    }
    m_fontList->SetItems(names);
    ShowCurrentFont();
    m_fontList->show();
}

void TStep3FontPanel::UpdateFilm() {
    RememberCurrentFont();
    ShowCurrentFont();
}

void TStep3FontPanel::CloseFilm() {
    RememberCurrentFont();
}

void TStep3FontPanel::FontListChange() {
    ShowSample();
    const int index = m_fontList->ItemIndex();
    if (m_setFont && index >= 0)
        m_setFont(m_fontList->Items().at(index));
}

QString TStep3FontPanel::CurrentFontName() const {
    return m_getFont ? m_getFont() : QString();
}

QStringList& TStep3FontPanel::Recent() {
    if (!m_recent) {
        m_recent.emplace();
        ReadRegistryStringList(*m_recent, RecentFontsKey(), kRecentFontsValue);
        m_recent->removeAll(QString());
    }
    return *m_recent;
}

void TStep3FontPanel::RememberCurrentFont() {
    if (!m_recent)
        return;
    const QString current = CurrentFontName();
    if (!current.isEmpty())
        PutOnTop(*m_recent, current);
    while (m_recent->size() > kRecentFontCount)
        m_recent->removeLast();
    WriteRegistryStringList(*m_recent, RecentFontsKey(), kRecentFontsValue);
}

void TStep3FontPanel::ShowCurrentFont() {
    const QStringList& items = m_fontList->Items();
    qsizetype index = items.indexOf(CurrentFontName());
    if (index < 0)
        index = items.indexOf(kFallbackFontName);
    // The program's own selection raises no change and so applies nothing.
    m_fontList->SetItemIndex(int(index));
    ShowSample();
}

void TStep3FontPanel::ShowSample() {
    const int index = m_fontList->ItemIndex();
    QFont font = m_fontSample->font();
    font.setPixelSize(28);
    if (index >= 0)
        font.setFamily(m_fontList->Items().at(index));
    m_fontSample->setFont(font);
}

void TStep3FontPanel::DrawItem(QPainter& canvas, int index, const QRect& rect) const {
    const QString& name = m_fontList->Items().at(index);
    if (index == m_fontList->ItemIndex())
        canvas.fillRect(rect.adjusted(0, 1, 0, -1), ToQColor(kSelectedFill));
    // A symbol font shows its name in a readable face.
    QFont font(IsSymbolFont(name) ? kFallbackFontName : name);
    // Faces with tall ascents and deep descents are made smaller until
    // their line fits the row, and no face draws into its neighbours' rows.
    const QRect text = rect.adjusted(3, 2, 0, 0);
    int pixels = kItemFontPixels;
    font.setPixelSize(pixels);
    while (pixels > kSmallestItemFontPixels && QFontMetrics(font).height() > text.height()) {
        font.setPixelSize(--pixels);
    }
    canvas.save();
    canvas.setClipRect(rect);
    canvas.setFont(font);
    canvas.setPen(SkinPalette::kNavy.QtColor());
    canvas.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
    canvas.restore();
}

TStep3FontPanel* OpenFontFilm(TSetFontCallback setFont, TGetFontCallback getFont) {
    auto* film = FilmList().Push<TStep3FontPanel>();
    if (film)
        film->Start(std::move(setFont), std::move(getFont), InstalledFonts());
    return film;
}
