/*
 * Shows the saved variants of one card in a floating window and loads, duplicates or deletes them.
 * OpenQuickLoad keeps a single controller in a global pointer; its Open fits out the panel, and a
 * handler ties the hidden folder tree and the visible grid to the card's saves folder. Loading
 * swaps the variant's folder in for the card's own and reloads the card, while duplicating builds
 * a separate card from it. A recipient on the card's registry ends the controller together with
 * the card. The handler works on the panel's widgets, so it is let go before the panel on each
 * closing path.
 */
#include "QuickLoad.h"

#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/files/ProgramKey.h"
#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_Registry.h"
#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/CardThumbnail.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/SkinParts.h"
#include "model/elements/ElementFiles.h"
#include "model/elements/ElementNotifications.h"
#include "resources/strings/GalleryStrings.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryGrid.h"
#include "storage/gallery/GallerySkin.h"
#include "storage/gallery/GalleryWindows.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <QTreeWidget>

#include <array>
#include <cstdint>

namespace GS = GallerySkin;

namespace {

const QString kQuickLoadKey = ProgramSubKey(QStringLiteral("QuickLoad"));
// The window's rectangle is stored under the program key itself, while the column count goes under
// the QuickLoad subkey.
const QString kRectValue = QStringLiteral("QuickLoadRect");
const QString kColumnsValue = QStringLiteral("Columns");
const QString kClassNameKey = QStringLiteral("class_name");
constexpr int kScrollerWidth = 16;
constexpr int kGap = 4;

// A QPointer, so it turns null by itself when the controller's QObject owner deletes it.
QPointer<TQuickLoad> g_quickLoad;

TVelImgBtn* Button(QWidget* parent, const char* name, const char* family, const QString& hint) {
    return SkinButton(parent, name, QString::fromLatin1(family), QPoint(0, 0), hint);
}

// Caption for the panel, such as the kind's title followed by "Name" in quotes. A card of another
// kind keeps the caption passed in, which Open takes from the label as it stands.
QString Title(const TCard* card, const QString& previous) {
    QString title;
    if (card->Kind() == QLatin1String("businesscard"))
        title = sQuickLoadBusinessCardTitle();
    else if (card->Kind() == QLatin1String("pass"))
        title = sQuickLoadIdTitle();
    else if (card->Kind() == QLatin1String("badge"))
        title = sQuickLoadBadgeTitle();
    else
        return previous;
    QString text = title + QLatin1Char('"') + card->Name() + QLatin1Char('"');
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The children of a tree item in reverse order: the newest variant first.
void ReverseChildren(QTreeWidgetItem* item, int) {
    // takeChildren detaches the items without deleting them, so the same items can go back in
    // under the same parent in the new order.
    QList<QTreeWidgetItem*> children = item->takeChildren();
    std::reverse(children.begin(), children.end());
    item->addChildren(children);
}

} // namespace

// The recipient on the card's registry: the card's end closes the window.
class TQuickLoadReceipient : public TZRecepient {
public:
    explicit TQuickLoadReceipient(TQuickLoad* owner) : m_owner(owner) {}
    // Cuts the link back to the controller, so a notification that still arrives after the
    // controller is gone does nothing.
    void Detach() { m_owner = nullptr; }
    void Notify(Notification& notification) override {
        if (dynamic_cast<NDeletingElement*>(&notification) && m_owner) {
            TQuickLoad* owner = m_owner;
            // Cleared before the call, so a second deletion notice cannot reach a controller that
            // is already shutting down.
            m_owner = nullptr;
            owner->CardDeleting();
        }
    }

private:
    TQuickLoad* m_owner;
};

// ---- helpers -------------------------------------------------------------------------

QString CardSavesFolder(const TCard* card) {
    return GetCardRootFolder(card) + QLatin1Char('/') + kSavesFolderName;
}

// Reads a variant's folder name as year-month-day-hour-minute-second: "2024-03-05-14-07-09" gives
// 5 March 2024, 14:07:09. A name without exactly six parts gives an invalid date. A part that is
// no number counts as 0, which is rejected for year, month and day but passes as a time, so
// "2024-03-05-xx-07-09" gives 00:07:09.
QDateTime VariantDate(const QString& name) {
    const QStringList parts = name.split(QLatin1Char('-'));
    if (parts.size() != 6)
        return {};
    std::array<int, 6> numbers{};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        numbers[size_t(i)] = parts[i].toInt(&ok);
        if (!ok)
            numbers[size_t(i)] = 0;
    }
    const QDate date(numbers[0], numbers[1], numbers[2]);
    const QTime time(numbers[3], numbers[4], numbers[5], 0);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

// Short date and long time in the default locale; an invalid date gives an empty text, so an oddly
// named variant shows no date.
QString VariantDateText(const QDateTime& date) {
    if (!date.isValid())
        return {};
    const QLocale locale;
    return locale.toString(date.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(date.time(), QLocale::LongFormat);
}

// Fills one grid cell from the variant's files; Open hands it to the handler as the LoadGridItem
// callback. Entries that are not variant folders stay untouched. Files that cannot be read leave
// the size at zero and the name empty, and the cell is still filled with what is left.
void LoadVariantGridItem(TFileInfo& entry, QSize size) {
    if (!IsVariantFolder(entry.path))
        return;
    const QString dateText = VariantDateText(VariantDate(GetFileName(QDir::cleanPath(entry.path))));
    double w = 0, h = 0;
    if (auto values = ReadValues(entry.path + QLatin1Char('/') + kElementFileName)) {
        w = ReadMm(*values, QStringLiteral("widthmm"));
        h = ReadMm(*values, QStringLiteral("heightmm"));
    }
    QString kind, name;
    if (auto values = ReadValues(entry.path + QStringLiteral("/card.lx"))) {
        kind = values->Value(QStringLiteral("kind"));
        name = values->Value(QStringLiteral("name"));
    }
    entry.name = name;
    entry.type = dateText;
    const QString quoted = QStringLiteral(" \"") + name + QLatin1Char('"');
    // A variant without a kind counts as a business card. With an unknown kind no first line is
    // set, and the size and date are appended to the hint the entry already had.
    if (kind.isEmpty() || kind == QLatin1String("businesscard"))
        entry.hint = sItemCard() + quoted;
    else if (kind == QLatin1String("pass"))
        entry.hint = sItemId() + quoted;
    else if (kind == QLatin1String("badge"))
        entry.hint = sItemBadge() + quoted;
    // The size line is left out unless both measures are known.
    if (w != 0 && h != 0)
        entry.hint += QStringLiteral("\r\n") + ItemSizeText(w, h);
    entry.hint += QStringLiteral("\r\n") + sItemSaved().replace(QStringLiteral("%s"), dateText);
    if (auto picture = LoadCardThumbnail(entry.path)) {
        QImage image = picture->ToQImage();
        // Pictures are only shrunk, never enlarged: 400 x 200 in a 100 x 80 cell becomes 100 x 50,
        // while 60 x 40 stays as it is.
        if (image.width() > size.width() || image.height() > size.height())
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        entry.thumbnail = image;
    }
}

// ---- the window ------------------------------------------------------------------------

TQuickLoadPanel::TQuickLoadPanel(QWidget* owner) : TGalleryFrame(owner, QSize(kMinWidth, kMinHeight)) {
    setObjectName(QStringLiteral("QuickLoadPanel"));
    SetHelpKeyword(this, QStringLiteral("WBQuickLoad"));
    holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("holder"));
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    plus_button = Button(this, "plus_button", GS::kZoomIn, sGalleryZoomInHint());
    minus_button = Button(this, "minus_button", GS::kZoomOut, sGalleryZoomOutHint());
    candle_button = Button(this, "candle_button", GS::kClose, sQuickLoadCloseHint());
    folder_name_label = new QLabel(this);
    folder_name_label->setObjectName(QStringLiteral("folder_name_label"));
    folder_name_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    folder_name_label->setFont(SkinFont(-12, true));
    folder_name_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    MakeFilesGrid(files_grid, scroller);
    delete_button = Button(this, "delete_button", GS::kDelete, sQuickLoadDeleteHint());
    load_button = Button(this, "load_button", GS::kLoad, sQuickLoadLoadHint());
    duplicate_button = Button(this, "duplicate_button", GS::kDuplicate, sQuickLoadDuplicateHint());
    // The variants' own small tree stays out of sight: the grid shows them.
    storage_tree = CreateFolderTree(this, QStringLiteral("storage_tree"));
    storage_tree->hide();
    // Closing waits until the key event is over, because it hides the panel and schedules its
    // deletion. The controller is looked up when the timer fires, as it may have gone by then.
    OnEscape = [] { QTimer::singleShot(0, qApp, [] {
        if (TQuickLoad* quickLoad = QuickLoadController())
            quickLoad->CloseWindow();
    }); };
    // The grid gets the keys while it has the focus, so it passes Escape on to the panel's own
    // handler.
    files_grid->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape && OnEscape)
            OnEscape();
    };
    // Zooming in means fewer columns and so larger cells; the minus button adds a column instead.
    // UpdateZoom then brings both buttons in line with the new count.
    plus_button->OnClick = [this](QObject*) {
        if (TQuickLoad* quickLoad = QuickLoadController(); quickLoad && quickLoad->Controller())
            quickLoad->Controller()->GridHandler()->SetColumnCount(files_grid->ColCount() - 1);
        UpdateZoom();
    };
    minus_button->OnClick = [this](QObject*) {
        if (TQuickLoad* quickLoad = QuickLoadController(); quickLoad && quickLoad->Controller())
            quickLoad->Controller()->GridHandler()->SetColumnCount(files_grid->ColCount() + 1);
        UpdateZoom();
    };
    // Open places and shows the panel before it creates the handler, so a resize can come when
    // there is no grid handler to lay out again.
    OnResized = [this] {
        if (TQuickLoad* quickLoad = QuickLoadController(); quickLoad && quickLoad->Controller() &&
                                                           quickLoad->Controller()->GridHandler())
            quickLoad->Controller()->GridHandler()->Relayout();
        UpdateZoom();
    };
}

// The area between header and bottom bar that the grid and its scroll bar share, with 8 pixels of
// air under the header.
QRect TQuickLoadPanel::WorkArea() const {
    return QRect(kSideWidth, kHeaderHeight + 8, width() - 2 * kSideWidth, height() - kHeaderHeight - 8 - kBottomHeight);
}

// Places the children by hand for the current size. The holder is the first child the constructor
// makes, so without it there is nothing to lay out.
void TQuickLoadPanel::Arrange() {
    if (!holder)
        return;
    holder->setGeometry(rect());
    const int y = (kHeaderHeight - GS::kButtonSide) / 2;
    int right = width() - 12 - GS::kButtonSide;
    // Runs from the right edge leftwards: close, then zoom out, then zoom in.
    for (TVelImgBtn* button : {candle_button, minus_button, plus_button}) {
        button->move(right, y);
        right -= GS::kButtonSide + kGap;
    }
    // After the loop "right" lies one button and one gap left of the plus button. The label starts
    // at 14 and so ends 8 pixels before that button; the minimum of 10 keeps its width positive in
    // a narrow panel.
    folder_name_label->setGeometry(14, 2, std::max(10, right + GS::kButtonSide - 18), kHeaderHeight + 4);
    const QRect work = WorkArea();
    files_grid->setGeometry(work.left(), work.top(), work.width() - kScrollerWidth, work.height());
    // QRect::right() is the last pixel inside, hence the + 1. In an area from 0 to 99 the grid
    // covers 0 to 83 and the scroll bar 84 to 99, with no overlap.
    scroller->setGeometry(work.right() - kScrollerWidth + 1, work.top(), kScrollerWidth, work.height());
    const int by = height() - kBottomHeight + (kBottomHeight - GS::kButtonSide) / 2;
    // Three buttons and the two gaps of 12 between them, centred as one group.
    const int total = 3 * GS::kButtonSide + 2 * 12;
    int x = (width() - total) / 2;
    for (TVelImgBtn* button : {load_button, duplicate_button, delete_button}) {
        button->move(x, by);
        x += GS::kButtonSide + 12;
    }
}

void TQuickLoadPanel::UpdateZoom() {
    UpdateZoomButtons(plus_button, minus_button, files_grid);
}

// ---- the controller -------------------------------------------------------------------

TQuickLoad::TQuickLoad(QObject* owner) : QObject(owner) {}

// Detaches the recipient before unregistering it, so nothing can call back into a half-destroyed
// controller. After CardDeleting both pointers are null and the registry, which is going away with
// the card, is not touched.
TQuickLoad::~TQuickLoad() {
    if (m_recipient)
        m_recipient->Detach();
    // The recipient belongs to the card's registry, which frees it.
    if (m_recipient && m_card)
        m_card->Registry().Unregister(m_recipient);
    m_recipient = nullptr;
    WindowClosing();
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
    }
}

// Points the window at a card, creating the panel if there is none and reusing it otherwise.
// Returns false, leaving the present state as it was, when the card has no saved variants.
bool TQuickLoad::Open(TCard* card) {
    const QString saves = CardSavesFolder(card);
    if (!IsExistingFolder(saves) || IsFolderEmpty(saves))
        return false;
    // Registers only when the card changes; opening the same card again would otherwise add a
    // second recipient.
    if (m_card != card) {
        if (m_recipient && m_card)
            m_card->Registry().Unregister(m_recipient);
        m_recipient = card->Registry().Register(std::make_unique<TQuickLoadReceipient>(this));
    }
    m_card = card;
    if (!m_window) {
        m_window = new TQuickLoadPanel(GalleryMainWindow());
        const QRect area = GalleryWorkArea();
        std::array<std::int32_t, 4> stored{};
        // The default place is the right edge of the gallery's work area, moved clear of the title
        // buttons. A stored rectangle replaces it, and PlaceWithin gets the work area in both
        // cases.
        QRect rect = TGalleryFrame::KeepClearOf(
            QRect(area.right() + 1 - TQuickLoadPanel::kMinWidth, area.top(), TQuickLoadPanel::kMinWidth, 400),
            GalleryTitleButtons(), area);
        if (ReadRegistryBinary(RegistryRoot::CurrentUser, kProgramKey, kRectValue, stored.data(), sizeof(stored)))
            rect = QRect(QPoint(stored[0], stored[1]), QPoint(stored[2] - 1, stored[3] - 1));
        m_window->PlaceWithin(rect, area);
        m_window->show();
    }
    m_window->folder_name_label->setText(Title(card, m_window->folder_name_label->text()));
    // Each Open starts with a fresh handler, as the old one is bound to the former card's folder.
    // It is detached first so that it lets go of the tree and grid that the new one takes over.
    if (m_handler) {
        m_handler->Detach();
        delete m_handler;
    }
    m_handler = new TCommonHandler(this);
    // The callbacks have to be set before FillTree below, so that the first filling already uses
    // them.
    m_handler->Customize().LoadGridItem = LoadVariantGridItem;
    m_handler->Customize().AfterExpand = ReverseChildren;
    m_handler->Customize().MayDelete = [](const QString&) { return true; };
    m_handler->AddTree(m_window->storage_tree);
    m_handler->SetGrid(m_window->files_grid);
    m_handler->GridHandler()->SetColumnCount(
        ReadRegistryInteger(RegistryRoot::CurrentUser, kQuickLoadKey, kColumnsValue, 2));
    m_window->load_button->OnClick = [this](QObject*) {
        if (m_handler)
            LoadVariant(m_handler->GetGridSelectedPath());
    };
    m_window->duplicate_button->OnClick = [this](QObject*) {
        if (m_handler)
            DuplicateVariant(m_handler->GetGridSelectedPath());
    };
    m_window->candle_button->OnClick = [this](QObject*) {
        // Deferred because the click comes from a button inside the window being closed. With
        // "this" as context the call is dropped if the controller is destroyed first.
        QTimer::singleShot(0, this, [this] { CloseWindow(); });
    };
    m_window->delete_button->OnClick = [this](QObject*) {
        if (m_handler)
            m_handler->DeleteSelected();
    };
    m_handler->SetGridCallbacks({{}, [this](const QString& path, bool& handled) {
                                     // Marks the activation as dealt with here, so opening a
                                     // variant means loading it into the card.
                                     handled = true;
                                     // Runs after the grid's event: loading rebuilds the card's windows.
                                     QTimer::singleShot(0, this, [this, path] { LoadVariant(path); });
                                 },
                                 {},
                                 {}});
    m_handler->FillTree(0, saves);
    if (QTreeWidgetItem* root = m_window->storage_tree->topLevelItem(0))
        m_window->storage_tree->setCurrentItem(root);
    m_window->UpdateZoom();
    return true;
}

// Replaces the card's content with the variant's and returns true on success. Any failure before
// the reload leaves or puts back the card's own folder. The variant itself is only copied, so it
// can be loaded again.
bool TQuickLoad::LoadVariant(const QString& variant) {
    TCard* card = m_card;
    if (!card || variant.isEmpty() || !IsVariantFolder(variant))
        return false;
    const QString elementFile = variant + QLatin1Char('/') + kElementFileName;
    if (!IsExistingFile(elementFile))
        return false;
    auto values = ReadValues(elementFile);
    if (!values) {
        ShowModelMessage(sQuickLoadFailed());
        return false;
    }
    // A variant of another card class is refused without a message, before any file is touched.
    if (values->Value(kClassNameKey) != card->ClassName())
        return false;
    TWaitCursor wait;
    // The variant arrives whole beside "Source" before "Source" is replaced.
    const QString source = card->Folder();
    const QString root = GetCardRootFolder(card);
    const QString arriving = root + QLatin1Char('/') + kCardSourceArrivingName;
    const QString leaving = root + QLatin1Char('/') + kCardSourceSetAsideName;
    // Leftovers of an interrupted load would get in the way of the copy and the renames.
    DeleteFolder(arriving);
    DeleteFolder(leaving);
    if (!ForceFolders(arriving) || !CopyFolderTree(variant, arriving)) {
        DeleteFolder(arriving);
        ShowModelMessage(sQuickLoadFailed());
        return false;
    }
    // The swap is two renames: the card's folder steps aside, then the arrived copy takes its
    // name. If the second fails, the first is undone.
    if (!QDir().rename(source, leaving)) {
        DeleteFolder(arriving);
        ShowModelMessage(sQuickLoadFailed());
        return false;
    }
    if (!QDir().rename(arriving, source)) {
        QDir().rename(leaving, source);
        DeleteFolder(arriving);
        ShowModelMessage(sQuickLoadFailed());
        return false;
    }
    try {
        // The variant brings the card's design back, not the name it had then.
        card->ReloadKeepingName();
    } catch (const std::exception&) {
        // The variant does not load: the card's own files come back.
        DeleteFolder(source);
        QDir().rename(leaving, source);
        try {
            card->Reload();
        } catch (const std::exception&) {
            // Its own files were readable a moment ago; the windows show what loaded.
        }
        // The failed load may already have changed the card's elements, so its views are rebuilt
        // even though the old files are back.
        if (TWindowsList* windows = WindowsList())
            windows->RebuildCardViews(card);
        ShowModelMessage(sQuickLoadFailed());
        return false;
    }
    // The card's former folder is kept until the variant has loaded, since it is the only way
    // back.
    DeleteFolder(leaving);
    if (TWindowsList* windows = WindowsList())
        windows->RebuildCardViews(card);
    // The strip of open cards shows the card as it now is.
    if (CardsList().CurrentCard() == card)
        CardsList().NotifyCurrentChanged();
    // The undo steps belong to the content that was just replaced, so they are dropped and the
    // listeners told of the empty history.
    TCardHistory* history = GetCardHistory(card);
    history->Clear();
    history->BroadcastState();
    // The hook may be unset, and calling an empty std::function would throw.
    if (const auto& update = ModelHooks().filmList.updateFilm)
        update();
    return true;
}

// Makes a new card from a variant, adds it to the open cards and opens its window; the current
// card stays unchanged. Returns null on failure. The list owns the returned card.
TCard* TQuickLoad::DuplicateVariant(const QString& variant) {
    if (!m_card || variant.isEmpty() || !IsVariantFolder(variant))
        return nullptr;
    TWaitCursor wait;
    QString folder;
    try {
        // The new card is made only for its folder. The object ends with this block, before the
        // variant's files are copied over its own and loaded as a card.
        std::unique_ptr<TCard> fresh = CreateNewCard(sQuickLoadCopyOf() + m_card->Name(), m_card->Kind());
        folder = fresh->Folder();
    } catch (const std::exception&) {
        ShowModelMessage(sQuickLoadFailed());
        return nullptr;
    }
    if (!CopyFolderTree(variant, folder)) {
        // The card's folder sits inside a root folder of its own, so the parent is removed to
        // leave no empty shell.
        DeleteFolder(GetFolderOfPath(RemoveTrailingBackslash(folder)));
        ShowModelMessage(sQuickLoadFailed());
        return nullptr;
    }
    std::unique_ptr<TCard> card;
    try {
        card = LoadCard(folder);
    } catch (const std::exception&) {
        // A load that throws is treated like one that returns null.
        card.reset();
    }
    if (!card) {
        ShowModelMessage(sQuickLoadFailed());
        return nullptr;
    }
    // Loading brought in the name stored in the variant, replacing the one given above. The copy
    // is therefore named after the card as it was when saved, not as it is called now.
    card->SetName(sQuickLoadCopyOf() + card->Name());
    // Taken before the move, which leaves the unique_ptr empty.
    TCard* raw = card.get();
    CardsList().Add(std::move(card));
    OpenCardWindow(raw);
    return raw;
}

// Stores the window's place and lets the panel go, but keeps the controller and its registration,
// so a later Open only builds a new panel.
void TQuickLoad::CloseWindow() {
    if (!m_window)
        return;
    const QRect r = m_window->geometry();
    // Right and bottom are stored one past the last pixel, matching the - 1 when Open reads them.
    const std::array<std::int32_t, 4> values{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    WriteRegistryBinary(RegistryRoot::CurrentUser, kProgramKey, kRectValue, values.data(), sizeof(values));
    WindowClosing();
    m_window->hide();
    m_window->deleteLater();
    m_window = nullptr;
}

// Stores the column count and releases the handler. A repeated call finds no handler and does
// nothing, so the closing paths may overlap.
void TQuickLoad::WindowClosing() {
    if (!m_handler)
        return;
    if (TDirectoryGridHandler* grid = m_handler->GridHandler())
        WriteRegistryInteger(RegistryRoot::CurrentUser, kQuickLoadKey, kColumnsValue, grid->ColumnCount());
    m_handler->Detach();
    // Deletion waits for the event loop, so a handler function still running further up the stack
    // can finish.
    m_handler->deleteLater();
    m_handler = nullptr;
}

// Called by the recipient while the card is being destroyed. The card and recipient pointers are
// cleared first, so the destructor will not go back to the registry. The controller cannot delete
// itself at once inside this notification, hence deleteLater.
void TQuickLoad::CardDeleting() {
    m_recipient = nullptr;
    m_card = nullptr;
    deleteLater();
    WindowClosing();
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
        m_window = nullptr;
    }
    // Cleared now rather than at the deferred deletion, so an OpenQuickLoad in between creates a
    // new controller instead of reusing this one.
    g_quickLoad = nullptr;
}

TQuickLoad* QuickLoadController() {
    return g_quickLoad;
}

// Returns the controller showing the card, or null when there is nothing to show. The owner counts
// only when a controller is created; an existing one keeps its first owner.
TQuickLoad* OpenQuickLoad(QObject* owner, TCard* card) {
    if (!card)
        return nullptr;
    // Open makes the same test, but doing it here first avoids creating a controller for a card
    // without variants.
    const QString saves = CardSavesFolder(card);
    if (!IsExistingFolder(saves) || IsFolderEmpty(saves))
        return nullptr;
    if (!g_quickLoad)
        g_quickLoad = new TQuickLoad(owner);
    if (!g_quickLoad->Open(card))
        return nullptr;
    return g_quickLoad;
}

void CloseQuickLoad() {
    if (TQuickLoad* quickLoad = g_quickLoad) {
        // Emptied before the delete, so code that runs during the destructor and asks for the
        // controller gets null.
        g_quickLoad = nullptr;
        delete quickLoad;
    }
}
