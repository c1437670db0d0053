/*
 * Offers the standard sizes for the current card's kind, shows the proportions of the selected one
 * and applies it to the card. The sizes come from a text file per kind or, when there is none,
 * from a built-in list. FillSizes loads them into m_sizes and the list box in the same order, so
 * the selected row is also the index that ShowPreview and Accept use. Accept records the card's
 * state for undo before it changes the card.
 */
#include "StandardSize.h"

#include "StepFilmParts.h"

#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelListBox.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_StrConvert.h"
#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/WindowsList.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/Color.h"
#include "platform/Numbers.h"
#include "resources/strings/StepStrings.h"

#include <QFile>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Length in pixels of the preview's longer side; the shorter one follows from the proportions.
constexpr int kPreviewSide = 84;
constexpr qint64 kMaxSizesFileBytes = 256 * 1024;
constexpr size_t kMaxSizes = 1000;
// Both limits are in millimetres, as Accept applies them after converting the unit.
constexpr double kMinCardSide = 1;
constexpr double kMaxCardSide = 500;
constexpr double kPulledInside = 10;
const TColor kSelectedFill = SkinPalette::kSteelMid.Color();
const TColor kCardPanelColor = SkinPalette::kSteel.Color();

// A number of the sizes file; NaN when the text is none.
double SizeNumber(const QString& text) {
    return TextToFloat(text.trimmed(), std::nan(""));
}

} // namespace

std::vector<TStandardSize> DefaultStandardSizes() {
    const QString mm = QStringLiteral("mm");
    return {{sSize90x50(), 90, 50, {}, mm},
            {sSize50x90(), 50, 90, {}, mm},
            {sSize85x55(), 85, 55, {}, mm},
            {sSize55x85(), 55, 85, {}, mm}};
}

// Reads one size per line as name:width:height:unit, for example "Card:90:50:mm". Lines that do
// not fit are skipped, so one bad line does not cost the others, and reading ends once kMaxSizes
// have been accepted.
std::vector<TStandardSize> ParseStandardSizes(const QString& text) {
    std::vector<TStandardSize> sizes;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (sizes.size() >= kMaxSizes)
            break;
        const QStringList parts = QString(line).remove(QLatin1Char('\r')).split(QLatin1Char(':'));
        // A colon within the name makes a fifth part, so such a line is skipped as well.
        if (parts.size() != 4)
            continue;
        TStandardSize size{parts[0].trimmed(), SizeNumber(parts[1]), SizeNumber(parts[2]), {}, parts[3].trimmed()};
        // Written as a negated comparison because NaN, which SizeNumber gives for text that is no
        // number, fails every comparison and is rejected here. Infinity passes the first two tests
        // and needs isfinite.
        if (!(size.width > 0) || !(size.height > 0) || !std::isfinite(size.width) || !std::isfinite(size.height))
            continue;
        try {
            // The result is not used; the call only finds out whether the unit is known, so that
            // Accept later converts with a unit that has passed this test.
            UnitToMm(size.unit, 1);
        } catch (const EUnknownMeasureUnit&) {
            continue;
        }
        sizes.push_back(size);
    }
    return sizes;
}

QString KindsFolder() {
    return GetShippedStorageRoot() + QStringLiteral("/Kinds");
}

// A missing file or a kind that makes no plain file name gives the default sizes, while a file
// that exists but cannot be opened gives an empty list.
std::vector<TStandardSize> ReadStandardSizes(const QString& kind) {
    QFile file(KindsFolder() + QLatin1Char('/') + kind + QStringLiteral(".txt"));
    // The name is tested first, so exists() is not asked about a path built from a kind that is
    // not a plain file name. Constructing the QFile does not touch the disk.
    if (!IsPlainFileName(kind + QStringLiteral(".txt")) || !file.exists())
        return DefaultStandardSizes();
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseStandardSizes(QString::fromUtf8(file.read(kMaxSizesFileBytes)));
}

TSelectStandardSizePanel::TSelectStandardSizePanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TSelectStandardSizePanel"));
    SetHelpFile(QStringLiteral("S1Sizes"));
    QWidget* base = FilmBase();
    FilmLabel(base, "Label1", sSelectCardSize(), QPoint(20, 8));
    m_list = new TVelCustListBox(base);
    m_list->setObjectName(QStringLiteral("sizes_list"));
    m_list->SetBounds(20, 30, 280, 78);
    m_list->SetColor(SkinPalette::kPale.Color());
    m_list->SetWidthItem(m_list->width() - 18); // every row across the list, beside its scroll bar
    m_list->SetStyle(lbOwnerDrawFixed);
    m_list->SetHeightItem(19);
    // The list is drawn by its owner, so the selection has to be painted here too. value(index)
    // gives an empty string for an index outside the items.
    m_list->OnDrawItem = [](TVelCustListBox* list, QPainter& canvas, int index, const QRect& rect) {
        if (index == list->ItemIndex())
            canvas.fillRect(rect.adjusted(0, 1, 0, -1), ToQColor(kSelectedFill));
        canvas.setPen(SkinPalette::kNavy.QtColor());
        canvas.drawText(rect.adjusted(3, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, list->Items().value(index));
    };
    m_list->OnChange = [this](QObject*) { ShowPreview(); };
    m_apply = SkinSizableButton(base, "apply_button", QStringLiteral("SMALLBRBUTTON"), QRect(316, 80, 110, 26), {});
    m_apply->SetCaption(sAccept());
    m_apply->OnClick = [this](QObject*) { Accept(); };
    // Kept as the full area in which ShowPreview centres the panel, because the panel itself
    // shrinks to fit each preview.
    m_cardPanelBounds = QRect(460, 6, 200, 102);
    m_cardPanel = new QWidget(base);
    m_cardPanel->setObjectName(QStringLiteral("card_panel"));
    m_cardPanel->setGeometry(m_cardPanelBounds);
    m_cardPanel->setAutoFillBackground(true);
    QPalette palette = m_cardPanel->palette();
    palette.setColor(QPalette::Window, ToQColor(kCardPanelColor));
    m_cardPanel->setPalette(palette);
    m_preview = new QLabel(m_cardPanel);
    m_preview->setObjectName(QStringLiteral("preview_image"));
    m_preview->setAlignment(Qt::AlignCenter);
}

void TSelectStandardSizePanel::UpdateFilm() {
    FillSizes();
}

void TSelectStandardSizePanel::FillSizes() {
    m_list->ClearItems();
    const TWindowsList* windows = WindowsList();
    TCard* card = windows ? windows->CurrentCard() : nullptr;
    // Without a current card there is no kind to look up, so the default sizes are listed.
    m_sizes = card ? ReadStandardSizes(card->Kind()) : DefaultStandardSizes();
    QStringList names;
    for (const TStandardSize& size : m_sizes)
        names << size.name;
    m_list->SetItems(names);
    // -1 means no selection, which ShowPreview and Accept both check for. Otherwise the first size
    // is selected.
    m_list->SetItemIndex(m_sizes.empty() ? -1 : 0);
    ShowPreview();
    m_list->update();
}

void TSelectStandardSizePanel::ShowPreview() {
    const int index = m_list->ItemIndex();
    // With nothing selected, the picture is cleared and the panel returns to its full area.
    if (index < 0 || index >= int(m_sizes.size())) {
        m_preview->clear();
        m_cardPanel->setGeometry(m_cardPanelBounds);
        m_preview->setGeometry(m_cardPanel->rect());
        return;
    }
    const TStandardSize& size = m_sizes[size_t(index)];
    int w = kPreviewSide, h = kPreviewSide;
    // A 90 by 50 card keeps the width of 84 and gets the height 84 / 90 * 50, rounded to 47; a 50
    // by 90 card gets the reverse.
    if (size.width / size.height <= 1)
        w = Round(kPreviewSide / size.height * size.width);
    else
        h = Round(kPreviewSide / size.width * size.height);
    // A very narrow size could round to 0, which would make an empty pixmap.
    w = std::max(1, w);
    h = std::max(1, h);
    QPixmap white(w, h);
    white.fill(Qt::white);
    m_preview->setPixmap(white);
    // Leaves a border of 3 pixels around the card. For 84 by 47 the panel is 90 by 53 and its left
    // edge is 460 + (200 - 90) / 2 = 515.
    const QSize panel(w + 6, h + 6);
    m_cardPanel->setGeometry(m_cardPanelBounds.left() + (m_cardPanelBounds.width() - panel.width()) / 2,
                             m_cardPanelBounds.top() + (m_cardPanelBounds.height() - panel.height()) / 2, panel.width(),
                             panel.height());
    m_preview->setGeometry(0, 0, panel.width(), panel.height());
}

void TSelectStandardSizePanel::Accept() {
    const TWindowsList* windows = WindowsList();
    TCard* card = windows ? windows->CurrentCard() : nullptr;
    const int index = m_list->ItemIndex();
    if (!card || index < 0 || index >= int(m_sizes.size()))
        return;
    const TStandardSize& size = m_sizes[size_t(index)];
    // A card that already has this size is left alone, so no undo step is recorded for a change
    // that does nothing.
    if (IsSameLength(size.unit, size.width, card->Width()) && IsSameLength(size.unit, size.height, card->Height()))
        return;
    // A size read from a file may be of any positive length; here 600 mm would become 500 mm.
    const double width = std::clamp(UnitToMm(size.unit, size.width), kMinCardSide, kMaxCardSide);
    const double height = std::clamp(UnitToMm(size.unit, size.height), kMinCardSide, kMaxCardSide);
    // Must come before SetBounds, so that undo returns to the old size, page marks and positions
    // of the elements moved below.
    RecordCardState(sUndoChangeCardSize(), card);
    card->SetBounds(card->Left(), card->Top(), width, height);
    card->SetPageMarks(size.pageMarks);
    for (int i = 0; i < card->ChildCount(); ++i) {
        TElement* child = card->GetChild(i);
        // Elements that begin beyond the new edge are brought back into reach. On a card now 50
        // high, one at top 70 moves to 50 - 10 = 40. One that merely sticks out over the edge
        // keeps its place.
        if (child->Top() > card->Height())
            child->SetTop(card->Height() - kPulledInside);
        if (child->Left() > card->Width())
            child->SetLeft(card->Width() - kPulledInside);
    }
}

void OpenStandardSizeFilm() {
    // Push gives null when the film cannot be opened, and then there is no list to fill.
    if (auto* film = FilmList().Push<TSelectStandardSizePanel>())
        film->FillSizes();
}
