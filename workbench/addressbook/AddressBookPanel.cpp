/*
 * Shows the address book window: a tree of contact folders with buttons to create, delete and open
 * contacts, each contact opening in a window of its own. The tree follows the disk through the
 * handler's monitor, and follows open contacts through a recipient registered with each one, which
 * passes on saves and typed names. A single shared pointer holds the open book; opening places the
 * window before its tree is filled and shown. Contact windows belong to the book's owner, not to
 * the book, so they can outlive it, and the book's destructor therefore withdraws its recipients
 * from them.
 */
#include "AddressBookPanel.h"

#include "AddressSlip.h"
#include "AddressSlipView.h"
#include "ContactFolders.h"
#include "WindowDragging.h"

#include "foundation/Z_NotificationRegistry.h"
#include "foundation/controls/AddressBookSkinFamilies.h"
#include "foundation/controls/OwnedWindows.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/lib_RGN.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/Environment.h"
#include "resources/strings/AddressWindowStrings.h"
#include "resources/strings/ContactStrings.h"
#include "resources/strings/GalleryStrings.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryTree.h"
#include "workbench/mainpanel/MainPanelPlacement.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/SnailPanel.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

namespace AB = SkinFamilies::AddressBook;

constexpr int kLargeFontPixelsPerInch = 110;
// Tree icons of the address book's root and of a contact.
constexpr int kRootIcon = 28;
constexpr int kContactIcon = 26;
// Contact windows cascade this far from the one before; the cascade has
// fifteen places.
constexpr int kCascadeRight = 40;
constexpr int kCascadeUp = 30;
constexpr int kCascadePlaces = 15;
// A first contact window stands this far right of the address book, its
// bottom this far above the address book's bottom.
constexpr int kFirstGap = 20;
constexpr int kFirstBottomInset = 9;
// The address book's own place, and how far it keeps from the step navigator
// when it makes way for it, never shorter than its least height.
constexpr QRect kBookPlace{30, 70, AB::kWidth, AB::kHeight};
constexpr int kNavigatorGap = 8;
constexpr int kLeastBookHeight = 200;

// The QPointer turns null by itself when the book is destroyed, for instance along with its owner.
// The reference lets opening, closing and the destructor assign to it.
QPointer<TAddressBookPanel>& TheAddressBook() {
    static QPointer<TAddressBookPanel> book;
    return book;
}

// Gives paths one form, so they can be compared as text: "/book/Ann/" and "/book/./Ann" both
// become "/book/Ann".
QString CleanFolder(const QString& folder) {
    return folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

// The folder a contact lies in.
QString ParentFolder(const QString& path) {
    return RemoveTrailingBackslash(GetFolderOfPath(CleanFolder(path)));
}

// A negative kind marks the root, which gets its icon and keeps its text. Contacts are picked out
// before the general storage decoration, because their caption comes from the slip file and not
// from the folder's name.
void DecorateAddressItem(int kind, QTreeWidgetItem* item) {
    if (kind < 0) {
        SetTreeItemIcon(item, kRootIcon);
        return;
    }
    const QString folder = TreeItemFolder(item);
    if (IsContactFolder(folder)) {
        item->setText(0, ContactCaption(folder));
        SetTreeItemIcon(item, kContactIcon);
        item->setHidden(false);
        return;
    }
    DecorateStorageItem(kind, item);
}

// The last window of the owner's cascade: the one with tag k where the tags
// 0 .. k are all taken; none without a window of tag 0.
TAddressSlipView* LastOfCascade(const QWidget* owner) {
    // Tags are tried from 0 upwards and the first gap ends the search. With tags 0, 1 and 3 open
    // the result is window 1, so the next contact takes tag 2 and fills the gap. Windows of other
    // owners don't count.
    TAddressSlipView* last = nullptr;
    for (int tag = 0; tag < kCascadePlaces; ++tag) {
        TAddressSlipView* found = nullptr;
        for (TAddressSlipView* window : ContactWindows())
            if (window->parentWidget() == owner && window->Tag() == tag)
                found = window;
        if (!found)
            break;
        last = found;
    }
    return last;
}

// The step navigator's picture on the screen, docked or floating; empty
// without a navigator.
QRect NavigatorOnScreen() {
    const TSnailPanel* snail = SnailPanel();
    const QWidget* picture = snail ? snail->SnailBase() : nullptr;
    // AddressBookPlace reads the empty rectangle as nothing to make way for.
    if (!picture || !picture->isVisible())
        return {};
    return QRect(picture->mapToGlobal(QPoint(0, 0)), picture->size());
}

} // namespace

// Tries the places in order and takes the first that fits: the usual one, a shorter one above the
// navigator, one moved up above it, one beside it. If none fits, the usual place is used although
// the navigator overlaps it.
QRect AddressBookPlace(const QRect& navigator, const QRect& workArea) {
    const QRect place = kBookPlace;
    if (navigator.isEmpty() || !place.intersects(navigator))
        return place;
    // Shorter, ending above the navigator; then, when that is too short, as
    // high as it was, reaching up to the top of the work area.
    QRect above = place;
    // QRect's bottom is the last row inside, hence the extra 1. With the navigator's top at 300
    // the bottom becomes 291, which leaves rows 292 to 299 free; from top 70 the height is 222,
    // enough to be taken. A navigator at 250 leaves only 172, which is too short.
    above.setBottom(navigator.top() - kNavigatorGap - 1);
    if (above.height() >= kLeastBookHeight)
        return above;
    // Moves the top edge only, so the gap to the navigator stays. The top is set for the full
    // height but goes no higher than the work area.
    above.setTop(std::max(workArea.top(), above.bottom() + 1 - place.height()));
    if (above.height() >= kLeastBookHeight)
        return above;
    // Beside the navigator, on its right.
    QRect beside = place;
    beside.moveLeft(navigator.right() + 1 + kNavigatorGap);
    // Moves the whole window up without shortening it. The containment test that follows then
    // rejects it if its top or right side falls outside the work area.
    if (beside.bottom() > workArea.bottom())
        beside.moveBottom(workArea.bottom());
    if (workArea.contains(beside))
        return beside;
    return place;
}

// ---------------------------------------------------------------------------
// TAddressBookRecepientForSlip

namespace {

// The cell whose first line names a contact, and the caption its cells give.
QString ContactNameCell();
QString CaptionOfCells(const std::vector<TSlipCell>& cells);

} // namespace

// Links one open contact to the address book. The contact's registry owns the recipient, while the
// book keeps a plain pointer to it so it can withdraw it. Either side may go first: the QPointer
// covers a book that is gone, and NSlipDeleted covers the contact.
class TAddressBookRecepientForSlip : public TZRecepient {
public:
    TAddressBookRecepientForSlip(TAddressBookPanel* book, TAddressSlip* slip) : m_book(book), m_slip(slip) {}

    void Notify(Notification& notification) override {
        if (!m_book)
            return;
        if (dynamic_cast<NSlipDeleted*>(&notification)) {
            // The book must drop its pointer now, since its destructor would otherwise use a
            // recipient that went with the contact. Clearing m_book makes further notifications do
            // nothing.
            m_book->ForgetRecipient(this);
            m_book = nullptr;
        } else if (auto* saved = dynamic_cast<NSlipSaved*>(&notification)) {
            // The parent folder is refreshed, not the contact alone, so the contact's item is
            // brought up to date along with its neighbours.
            if (TAddressSlip* slip = saved->Object<TAddressSlip>())
                m_book->RefreshAt(ParentFolder(slip->Folder()));
        } else if (auto* changed = dynamic_cast<NCellValueChanged*>(&notification)) {
            // The list shows the name as it is typed, before the contact is saved.
            if (changed->Name() == ContactNameCell() && m_slip)
                m_book->ShowContactCaption(m_slip->Folder(), CaptionOfCells(m_slip->Cells()));
        }
    }

private:
    QPointer<TAddressBookPanel> m_book;
    TAddressSlip* m_slip; // the contact whose registry holds this recipient
};

// ---------------------------------------------------------------------------
// TAddressBookPanel

namespace {

// This must equal the cell's name in the slip file and in NCellValueChanged, as both are compared
// with it as whole strings.
QString ContactNameCell() {
    return QStringLiteral("[0]") + sContactNameLabel();
}

// Takes the first line of the first name cell: "Ann Lee\r\nSales" gives "Ann Lee". A missing cell
// or an empty first line gives the caption of a new contact, so an item never has a blank text.
QString CaptionOfCells(const std::vector<TSlipCell>& cells) {
    QString caption;
    for (const TSlipCell& cell : cells) {
        if (cell.name == ContactNameCell()) {
            caption = cell.value.split(QStringLiteral("\r\n")).value(0);
            break;
        }
    }
    return caption.isEmpty() ? sItemNewContact() : caption;
}

} // namespace

QString ContactCaption(const QString& contactFolder) {
    try {
        return CaptionOfCells(ReadSlipFile(contactFolder + QLatin1Char('/') + kSlipFileName));
    } catch (const std::exception&) {
        // An unreadable contact shows as a new one.
        return sItemNewContact();
    }
}

// Builds the window's parts and connects them, but fills no tree and reads no contacts; SetupTree
// does that once the window has its place. AdjustLayout sets the geometry of the frame pieces and
// the tree.
TAddressBookPanel::TAddressBookPanel(QWidget* owner) : TZBaseForm(owner), m_owner(owner) {
    setObjectName(QStringLiteral("TAddressBookPanel"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(sAddressBookCaption());
    setFont(SkinFont(-13, Env::screenPixelsPerInch() <= kLargeFontPixelsPerInch));
    resize(AB::kWidth, AB::kHeight);

    m_holder = new QWidget(this);
    m_holder->setObjectName(QStringLiteral("holder"));
    m_tree = CreateFolderTree(m_holder, QStringLiteral("address_tree"));
    m_tree->setFont(SkinFont(-12));

    m_headerTextImage = SkinPicture(this, "header_text_image", AB::kHeaderText, false, true);
    m_caption = new QLabel(sAddressBookCaption(), m_headerTextImage);
    m_caption->setObjectName(QStringLiteral("caption_label"));
    m_caption->setFont(SkinFont(-15, true));
    m_caption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // A press on the caption has to reach the header picture beneath it, which is one of the parts
    // the window is dragged by.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_caption->setGeometry(14, 0, AB::kCaptionWidth - 14, AB::kHeaderHeight);
    m_headerImage = SkinPicture(this, "header_image", AB::kHeaderTile, true);
    m_topRightCorner = SkinPicture(this, "top_right_corner", AB::kTopRight, false, true);
    m_leftImage = SkinPicture(this, "left_image", AB::kSide, true);
    m_rightImage = SkinPicture(this, "right_image", AB::kSide, true);
    m_bottomImage = SkinPicture(this, "bottom_image", AB::kBottomTile, true);
    m_blImage = SkinPicture(this, "bl_image", AB::kBottomLeft, false, true);
    m_brImage = SkinPicture(this, "br_image", AB::kBottomRight, false, true);
    m_closeButton = SkinButton(m_topRightCorner, "close_button", AB::kClose, QPoint(9, 7), sCloseAddressBookHint());

    // The 12 is two gaps of 6 between three buttons. If 312 pixels lie between the bottom corners,
    // each button is 100 wide and they start at 0, 106 and 212.
    const int commandWidth = (AB::kWidth - 2 * AB::kBottomCornerWidth - 12) / 3;
    const auto command = [&](const char* name, const QString& caption, int index) {
        auto* button = SkinSizableButton(m_bottomImage, name, AB::kCommand,
                                         QRect(index * (commandWidth + 6), 10, commandWidth, AB::kCommandHeight), {});
        button->SetCaption(caption);
        return button;
    };
    m_createButton = command("create_slip_button", sCreateContact(), 0);
    m_deleteButton = command("delete_slip_button", sDeleteContact(), 1);
    m_deleteButton->setObjectName(QStringLiteral("delete_button"));
    m_openButton = command("open_slip_button", sOpenContact(), 2);
    m_openButton->SetHint(sOpenContactHint());
    // Nothing is selected yet; SelectionChanged shows the button while a contact is selected.
    m_openButton->hide();

    DragWindowByParts(this, {m_headerTextImage, m_headerImage, m_topRightCorner, m_bottomImage});

    m_closeButton->OnClick = [](QObject*) {
        PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
        CloseAddressBook();
    };
    m_createButton->OnClick = [this](QObject*) {
        PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
        CreateContact();
    };
    m_deleteButton->OnClick = [this](QObject*) {
        PlayWave(QStringLiteral("WAVE_02__RECYCLEBIN"));
        DeleteContact();
    };
    m_openButton->OnClick = [this](QObject*) {
        PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
        OpenContact(SelectedPath());
    };

    m_handler = new TCommonHandler(this);
    // Set before SetupTree fills the tree, so that the first items are already decorated as
    // contacts.
    m_handler->Customize().DecorateTreeItem = DecorateAddressItem;
    m_handler->AddTree(m_tree);
    m_handler->SetFocusOnTree(true);
    m_handler->OnFolderSelected = [this](const QString& folder) { SelectionChanged(folder); };
    // A change on the disk refreshes the selected folder; with nothing selected, RefreshAt falls
    // back to the root.
    m_handler->Monitor().OnChange = [this] { RefreshAt(SelectedPath()); };
    // Activating a plain folder does nothing here, because OpenContact returns at once for a path
    // that is not a contact.
    connect(m_tree, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { OpenContact(TreeItemFolder(item)); });
}

// The loop runs over a copy of the list, so a change to m_recipients while recipients are being
// withdrawn cannot upset it.
TAddressBookPanel::~TAddressBookPanel() {
    // The recipients leave the contacts that are still open.
    for (TAddressBookRecepientForSlip* recipient : std::vector(m_recipients))
        if (TZNotificationRegistry* registry = recipient->Registry())
            registry->Unregister(recipient);
    m_recipients.clear();
    // The callback uses this panel and its tree, so it is cut off before the handler is detached
    // and the members go.
    m_handler->Monitor().OnChange = nullptr;
    m_handler->Detach();
    // After CloseAddressBook a new book may already be open while this one waits for its deletion.
    // Only the book's own entry may be cleared.
    if (TheAddressBook() == this)
        TheAddressBook() = nullptr;
}

// The corners and the caption piece keep their size, while the edges and the tree take up the
// rest. The limits at 0 keep a very small window from giving a piece a negative width or height.
void TAddressBookPanel::AdjustLayout() {
    const int w = width(), h = height();
    const int top = AB::kHeaderHeight, bottom = AB::kBottomHeight, side = AB::kSideWidth;
    m_headerTextImage->setGeometry(0, 0, AB::kCaptionWidth, top);
    m_headerImage->setGeometry(AB::kCaptionWidth, 0, std::max(0, w - AB::kCaptionWidth - AB::kCornerWidth), top);
    m_topRightCorner->setGeometry(w - AB::kCornerWidth, 0, AB::kCornerWidth, top);
    m_leftImage->setGeometry(0, top, side, std::max(0, h - top - bottom));
    m_rightImage->setGeometry(w - side, top, side, std::max(0, h - top - bottom));
    m_blImage->setGeometry(0, h - bottom, AB::kBottomCornerWidth, bottom);
    m_bottomImage->setGeometry(AB::kBottomCornerWidth, h - bottom, std::max(0, w - 2 * AB::kBottomCornerWidth), bottom);
    m_brImage->setGeometry(w - AB::kBottomCornerWidth, h - bottom, AB::kBottomCornerWidth, bottom);
    m_holder->setGeometry(side, top, std::max(0, w - 2 * side), std::max(0, h - top - bottom));
    m_tree->setGeometry(m_holder->rect());
    // The window starts as a full rectangle and loses the cut-out parts of its shaped pieces. This
    // comes after the geometry is set, since the cut-outs depend on where the pieces stand.
    QRegion shape(0, 0, w, h);
    for (TVelCImage* piece : {m_headerTextImage, m_topRightCorner, m_blImage, m_brImage}) {
        piece->ApplyCrop();
        SubtractChildCutouts(this, shape, piece);
    }
    setMask(shape);
}

// The root folder is created first when it is missing, so a first use shows an empty book.
// Selecting the root gives CreateContact a folder to work in.
void TAddressBookPanel::SetupTree() {
    const QString root = GetStorageFolder(skAddressBook);
    ForceFolders(root);
    m_handler->FillTree(0, root);
    if (m_tree->topLevelItemCount() > 0) {
        m_tree->topLevelItem(0)->setExpanded(true);
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    }
}

QString TAddressBookPanel::SelectedPath() const {
    return m_tree->currentItem() ? TreeItemFolder(m_tree->currentItem()) : QString();
}

// Finds only items the tree has already loaded, so null does not mean that the folder is missing
// on the disk. Placeholders are passed over, as they stand for no folder.
QTreeWidgetItem* TAddressBookPanel::ItemOfFolder(const QString& folder) const {
    const QString wanted = CleanFolder(folder);
    if (wanted.isEmpty())
        return nullptr;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (!IsPlaceholder(*it) && CleanFolder(TreeItemFolder(*it)) == wanted)
            return *it;
    return nullptr;
}

bool TAddressBookPanel::SelectFolder(const QString& folder) {
    QTreeWidgetItem* item = ItemOfFolder(folder);
    // The folder may lie in a branch that is not loaded yet. The tree handler is asked to go to
    // the path, and the search is then repeated.
    if (!item) {
        if (TDirectoryTreeHandler* handler = m_handler->TreeHandler(0))
            handler->SelectFolderPath(folder);
        item = ItemOfFolder(folder);
    }
    if (!item)
        return false;
    // Every ancestor is opened before scrolling, as an item inside a closed branch cannot be
    // scrolled into view.
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    m_tree->scrollToItem(item);
    m_tree->setCurrentItem(item);
    return true;
}

// Changes only the text in the tree; nothing is written, and a contact whose item is not loaded is
// skipped.
void TAddressBookPanel::ShowContactCaption(const QString& contactFolder, const QString& caption) {
    if (QTreeWidgetItem* item = ItemOfFolder(contactFolder))
        item->setText(0, caption);
}

// Brings one item up to date with the disk. A contact only gets its caption read again; a folder
// has its children read again and is expanded. A folder not found in the tree is replaced by the
// root.
void TAddressBookPanel::RefreshAt(const QString& folder) {
    QTreeWidgetItem* item = ItemOfFolder(folder);
    if (!item && m_tree->topLevelItemCount() > 0)
        item = m_tree->topLevelItem(0);
    if (!item)
        return;
    const TCustomizeFunctions& customize = m_handler->Customize();
    if (IsContactFolder(TreeItemFolder(item))) {
        item->setText(0, ContactCaption(TreeItemFolder(item)));
        return;
    }
    RefreshFolderChildren(item, customize.DecorateTreeItem, true, customize.AfterExpand);
    // Contacts are decorated again after the refresh, because a saved name changes the caption
    // while the folder's name stays the same.
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        if (!IsPlaceholder(child) && IsContactFolder(TreeItemFolder(child)))
            DecorateAddressItem(TreeItemKind(item), child);
    }
    item->setExpanded(true);
    // The refresh may have removed or changed the selected item, so the Open button is set again
    // from the current selection.
    SelectionChanged(SelectedPath());
}

void TAddressBookPanel::SelectionChanged(const QString& folder) {
    m_openButton->setVisible(IsContactFolder(folder));
}

// The new contact goes into the selected folder, beside the selected contact, or into the root
// when nothing is selected.
TAddressSlipView* TAddressBookPanel::CreateContact() {
    QString parent = SelectedPath();
    if (parent.isEmpty())
        parent = GetStorageFolder(skAddressBook);
    else if (IsContactFolder(parent))
        parent = ParentFolder(parent);
    const QString folder = CreateContactFolder(parent);
    if (folder.isEmpty()) {
        ReportToUser(sContactNotCreated(parent));
        return nullptr;
    }
    // The refresh comes first so that the new folder has an item for SelectFolder to find.
    RefreshAt(parent);
    SelectFolder(folder);
    return OpenContact(folder);
}

void TAddressBookPanel::DeleteContact() {
    const QString path = SelectedPath();
    if (!IsContactFolder(path))
        return;
    // Its window goes first, which saves the contact.
    if (TAddressSlipView* window = FindContactWindow(path)) {
        window->hide();
        // Deleted at once and not with deleteLater: the save has to be finished before the folder
        // is moved away below.
        delete window;
    }
    const QString parent = ParentFolder(path);
    if (RecycleContactFolder(path).isEmpty())
        ReportToUser(sContactNotRecycled(path));
    // Done after a failure as well, so the tree shows what is really on the disk.
    RefreshAt(parent);
    SelectFolder(parent);
}

// A contact has at most one window: if it is open already, that window comes to the front. Returns
// null for a path that is not a contact and, after telling the user, for one that cannot be
// loaded.
TAddressSlipView* TAddressBookPanel::OpenContact(const QString& path) {
    if (TAddressSlipView* open = FindContactWindow(path)) {
        open->BringToFront();
        return open;
    }
    if (!IsContactFolder(path))
        return nullptr;
    // Looked up before the new window exists, so that the window cannot be taken for its own
    // predecessor.
    TAddressSlipView* previous = LastOfCascade(m_owner);
    std::unique_ptr<TAddressSlip> slip;
    try {
        slip = LoadAddressSlip(CleanFolder(path));
    } catch (const std::exception& error) {
        ReportToUser(QString::fromUtf8(error.what()));
        return nullptr;
    }
    // The plain pointer is kept because the slip moves into the view on the next line, and the
    // recipient still has to be registered with it.
    TAddressSlip* contact = slip.get();
    TAddressSlipView* view = OpenAddressSlipView(m_owner, std::move(slip));
    m_recipients.push_back(contact->Registry().Register(std::make_unique<TAddressBookRecepientForSlip>(this, contact)));

    // The position below is worked out from the view's width and height, so the cells are arranged
    // first.
    view->ArrangeCells();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // QRect's right is the last column inside, hence the 1. Without a screen, a value far to the
    // right stands in, so the cascade is not held back.
    const int screenRight = screen ? screen->geometry().right() + 1 : 1 << 20;
    if (previous) {
        view->SetTag(previous->Tag() + 1);
        // From a window at (500, 300) the next one goes to (540, 270). If it would pass the
        // screen's right edge there, it keeps the left at 500 and only moves up, never above 0.
        int left = previous->x() + kCascadeRight;
        if (left + view->width() > screenRight)
            left = previous->x();
        view->move(left, std::max(0, previous->y() - kCascadeUp));
    } else {
        view->SetTag(0);
        // With the book at y 70 and 400 high, a contact 300 high gets y 161. Its bottom is then at
        // 461, 9 above the book's bottom at 470.
        view->move(x() + width() + kFirstGap, y() + height() - kFirstBottomInset - view->height());
    }
    // Beside the book or in its cascade, the window stays on the screen.
    view->move(FitIntoArea(view->geometry(), ScreenWorkArea(this)).topLeft());
    view->show();
    view->raise();
    return view;
}

void TAddressBookPanel::ForgetRecipient(TAddressBookRecepientForSlip* recipient) {
    // Only the list entry goes; the recipient itself belongs to the contact's registry.
    std::erase(m_recipients, recipient);
}

// ---------------------------------------------------------------------------

TAddressBookPanel* OpenAddressBook(QWidget* owner) {
    // A book that is already open is returned as it is, neither moved nor raised, and it keeps its
    // first owner.
    if (TAddressBookPanel* open = TheAddressBook())
        return open;
    auto* book = new TAddressBookPanel(owner);
    TheAddressBook() = book;
    const QRect place = AddressBookPlace(NavigatorOnScreen(), DesktopWorkArea().toQRect());
    book->SetBounds(place.x(), place.y(), place.width(), place.height());
    book->SetupTree();
    book->show();
    book->raise();
    return book;
}

void CloseAddressBook() {
    TAddressBookPanel* book = TheAddressBook();
    if (!book)
        return;
    // Cleared at once, so AddressBook() gives null and OpenAddressBook can make a new book
    // although this one is deleted later.
    TheAddressBook() = nullptr;
    book->hide();
    // The close button's own handler leads here, so the book and its button must stay alive until
    // that handler has returned.
    book->deleteLater();
}

TAddressBookPanel* AddressBook() {
    return TheAddressBook();
}
