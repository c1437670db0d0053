/*
 * Opens, lays out and closes the gallery window and the tree window docked to its left. Both are
 * reached through two guarded pointers shared by the button handlers, the restore watcher and the
 * placement functions; a null gallery pointer means the gallery is closed. ShowGalleryWindows
 * builds the pair from the stored geometry or a default, and CloseGalleryWindows stores the
 * geometry and lets the pair go. In between, moving or resizing the gallery leads to
 * PlaceTreeWindow, so the tree follows the gallery and has no position of its own.
 */
#include "GalleryWindows.h"

#include "CommonHandler.h"
#include "GalleryCustomize.h"
#include "GallerySkin.h"
#include "GalleryTree.h"
#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/files/lib_Registry.h"
#include "model/cardwindow/SkinParts.h"
#include "resources/strings/GalleryStrings.h"

#include <QApplication>
#include <QWindowStateChangeEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>

#include <array>
#include <cstdint>

namespace GS = GallerySkin;

namespace {

const QString kRectValue = QStringLiteral("GalleryRect");
const QString kTreeWidthValue = QStringLiteral("GalleryTreeWidth");
constexpr int kScrollerWidth = 16;
constexpr int kButtonGap = 4;
constexpr int kCaptionHeight = 26;

// Guarded pointers, which turn null by themselves if Qt destroys a window along with its owner.
// Handlers test them at each use rather than keep a raw pointer.
QPointer<TGalleryPanel> g_gallery;
QPointer<TGalleryTreePanel> g_tree;

TVelImgBtn* Button(QWidget* parent, const char* name, const char* family, const QString& hint) {
    return SkinButton(parent, name, QString::fromLatin1(family), QPoint(0, 0), hint);
}

// The stored right and bottom lie one past the last pixel, while QRect's corners are inclusive,
// hence the - 1. Stored 100, 50, 413, 315 gives corners (100, 50) and (412, 314), a size of 313 x
// 265. A failed read gives no rectangle, and the caller falls back to a default.
std::optional<QRect> ReadRect(const QString& name) {
    std::array<std::int32_t, 4> values{};
    if (!ReadRegistryBinary(RegistryRoot::CurrentUser, GalleryKey(), name, values.data(), sizeof(values)))
        return std::nullopt;
    return QRect(QPoint(values[0], values[1]), QPoint(values[2] - 1, values[3] - 1));
}

// Must mirror ReadRect: without the + 1 the window would lose a pixel in each direction every time
// it is stored and read back.
void WriteRect(const QString& name, const QRect& r) {
    const std::array<std::int32_t, 4> values{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    WriteRegistryBinary(RegistryRoot::CurrentUser, GalleryKey(), name, values.data(), sizeof(values));
}

// Brings the gallery back beside the main window when the program is restored
// from the taskbar: on top again, its left edge and width kept, the main
// window's top and card-area height taken (below the main window's title-bar
// buttons when it would cover them), the tree window placed.
class TRestoreWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    // Returns false on every path, so the main window still handles its own events; the filter
    // only reacts to them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange || !g_gallery)
            return false;
        auto* window = static_cast<QWidget*>(watched);
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Only the step out of the minimised state counts. Other changes, such as from normal to
        // maximised, leave the gallery where it is.
        if (!change->oldState().testFlag(Qt::WindowMinimized) || window->isMinimized())
            return false;
        const TGalleryBinding& binding = GalleryBinding();
        QRect r = g_gallery->geometry();
        if (binding.mainTop)
            r.moveTop(binding.mainTop());
        if (binding.cardAreaHeight)
            r.setHeight(std::max(TGalleryPanel::kMinHeight, binding.cardAreaHeight()));
        g_gallery->setGeometry(TGalleryFrame::KeepClearOf(r, GalleryTitleButtons(), GalleryWorkArea()));
        g_gallery->raise();
        PlaceTreeWindow();
        return false;
    }
};

} // namespace

int GridUsableWidth(const TVelCImagesGrid* grid) {
    return grid->width() - grid->LeftMargin();
}

// Zooming out adds a column, so it is offered only while each column would keep at least 80
// pixels. With 330 usable pixels, 3 columns may become 4 (330 / 4 = 82), but 4 may not become 5
// (66). Zooming in removes a column and needs more than one. A column count below one is taken as
// one.
void UpdateZoomButtons(TVelImgBtn* zoomIn, TVelImgBtn* zoomOut, const TVelCImagesGrid* grid) {
    const int columns = std::max(1, grid->ColCount());
    zoomOut->setVisible(GridUsableWidth(grid) / (columns + 1) >= 80);
    zoomIn->setVisible(columns > 1);
}

// ---- the gallery window -------------------------------------------------------------

TGalleryPanel::TGalleryPanel(QWidget* owner) : TGalleryFrame(owner, QSize(kMinWidth, kMinHeight)) {
    setObjectName(QStringLiteral("GalleryPanel"));
    SetHelpKeyword(this, sStorageHelpKeyword());
    holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("holder"));
    // The holder covers the whole window, so without this it would take the mouse events meant for
    // the panel beneath.
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    level_up_button = Button(this, "level_up_button", GS::kUp, sGalleryUpHint());
    back_button = Button(this, "back_button", GS::kBack, sGalleryBackHint());
    forward_button = Button(this, "forward_button", GS::kForward, sGalleryForwardHint());
    plus_button = Button(this, "plus_button", GS::kZoomIn, sGalleryZoomInHint());
    minus_button = Button(this, "minus_button", GS::kZoomOut, sGalleryZoomOutHint());
    candle_button = Button(this, "candle_button", GS::kClose, sGalleryCloseHint());
    folder_icon_image = new QLabel(this);
    folder_icon_image->setObjectName(QStringLiteral("folder_icon_image"));
    folder_icon_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    folder_name_label = new QLabel(sGalleryFolderName(), this);
    folder_name_label->setObjectName(QStringLiteral("folder_name_label"));
    folder_name_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    folder_name_label->setFont(SkinFont(-13, true));
    folder_name_label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    caption_label = new QLabel(this);
    caption_label->setObjectName(QStringLiteral("caption_label"));
    caption_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    caption_label->setFont(SkinFont(-13, true));
    caption_label->setIndent(8);
    caption_label->setStyleSheet(
        QStringLiteral("color: %1; background: rgb(196, 211, 232); border-bottom: 1px solid rgb(150, 170, 200);")
            .arg(SkinPalette::kNavyDeep.Css()));
    caption_label->hide();
    open_drawer_button = Button(this, "open_drawer_button", GS::kShowTree, sGalleryShowTreeHint());
    close_drawer_button = Button(this, "close_drawer_button", GS::kHideTree, sGalleryHideTreeHint());
    MakeFilesGrid(files_grid, scroller);
    delete_button = Button(this, "delete_button", GS::kDelete, sGalleryDeleteHint());

    back_button->hide();
    forward_button->hide();
    close_drawer_button->hide();
    open_drawer_button->show();
    // The tree window is created after this constructor has run, so the handler looks it up when
    // clicked. The tree is shown before it is placed because PlaceTreeWindow raises only a visible
    // tree. The two drawer buttons swap, so that the one on view matches the tree's state.
    open_drawer_button->OnClick = [](QObject*) {
        if (!g_tree || !g_gallery)
            return;
        g_tree->show();
        PlaceTreeWindow();
        g_gallery->open_drawer_button->hide();
        g_gallery->close_drawer_button->show();
    };
    close_drawer_button->OnClick = [](QObject*) {
        if (!g_tree || !g_gallery)
            return;
        g_tree->hide();
        g_gallery->close_drawer_button->hide();
        g_gallery->open_drawer_button->show();
    };
    // Fewer columns mean larger thumbnails, so plus subtracts one and minus adds one. Without a
    // controller or its grid handler the column count stays as it is and only the buttons are
    // refreshed.
    plus_button->OnClick = [this](QObject*) {
        if (TCommonHandler* controller = Controller(); controller && controller->GridHandler())
            controller->GridHandler()->SetColumnCount(files_grid->ColCount() - 1);
        UpdateZoom();
    };
    minus_button->OnClick = [this](QObject*) {
        if (TCommonHandler* controller = Controller(); controller && controller->GridHandler())
            controller->GridHandler()->SetColumnCount(files_grid->ColCount() + 1);
        UpdateZoom();
    };
    OnMoved = [] { PlaceTreeWindow(); };
    // The relayout comes before UpdateZoom, which reads the column count that the relayout leaves.
    OnResized = [this] {
        if (TCommonHandler* controller = Controller(); controller && controller->GridHandler())
            controller->GridHandler()->Relayout();
        UpdateZoom();
        PlaceTreeWindow();
    };
    // Escape closes once the key's handling is over, never under its own handler.
    OnEscape = [] { QTimer::singleShot(0, qApp, [] { CloseGalleryWindows(); }); };
    // With the focus in the grid, Escape arrives here, so the grid needs the same deferred close
    // as the window.
    files_grid->OnKeyDown = [](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape)
            QTimer::singleShot(0, qApp, [] { CloseGalleryWindows(); });
    };
}

TGalleryPanel::~TGalleryPanel() = default;

// Searched for at each call rather than kept, so a controller added later is found. Callers must
// check for null.
TCommonHandler* TGalleryPanel::Controller() const {
    return findChild<TCommonHandler*>(QStringLiteral("CommonHandler"), Qt::FindDirectChildrenOnly);
}

// The caption is stored before Arrange runs, since both the strip's shortened text and GridArea
// depend on it. The tooltip keeps the full text for when the strip has to cut it.
void TGalleryPanel::SetCaption(const QString& caption) {
    m_caption = caption;
    setWindowTitle(caption);
    caption_label->setToolTip(caption);
    caption_label->setVisible(!caption.isEmpty());
    Arrange();
}

// Only the top edge moves, so the grid gives up the strip's 26 pixels of height: a work area 200
// high leaves 174.
QRect TGalleryPanel::GridArea() const {
    const QRect work = WorkArea();
    return m_caption.isEmpty() ? work : work.adjusted(0, kCaptionHeight, 0, 0);
}

// The 36 pixels on the left hold the drawer buttons, and the bottom strip holds the delete button;
// Arrange relies on both.
QRect TGalleryPanel::WorkArea() const {
    return QRect(36, kHeaderHeight, width() - 36 - kSideWidth, height() - kHeaderHeight - kBottomHeight);
}

void TGalleryPanel::Arrange() {
    if (!holder)
        return;
    holder->setGeometry(rect());
    const int y = (kHeaderHeight - GS::kButtonSide) / 2;
    int x = 12;
    for (TVelImgBtn* button : {level_up_button, back_button, forward_button}) {
        button->move(x, y);
        x += GS::kButtonSide + kButtonGap;
    }
    // Filled from the right edge inwards: candle outermost, then minus, then plus. Afterwards
    // right is the next free slot, which bounds the folder name below.
    int right = width() - 12 - GS::kButtonSide;
    for (TVelImgBtn* button : {candle_button, minus_button, plus_button}) {
        button->move(right, y);
        right -= GS::kButtonSide + kButtonGap;
    }
    folder_icon_image->setGeometry(x + 4, (kHeaderHeight - 16) / 2, 16, 16);
    // The name fills what is left between the two button groups. With x at 100 and the plus button
    // at 254, right + kButtonSide is 250, so the label starts at 124, is 122 wide and ends 8
    // pixels before the button. The minimum of 10 keeps the width positive in a narrow window.
    folder_name_label->setGeometry(x + 24, 4, std::max(10, right + GS::kButtonSide - x - 28), kHeaderHeight - 8);
    const QRect work = WorkArea();
    // The drawer buttons centred on the left side.
    const int middle = work.top() + (work.height() - GS::kButtonSide) / 2;
    open_drawer_button->move(6, middle);
    close_drawer_button->move(6, middle);
    caption_label->setGeometry(work.left(), work.top(), work.width(), kCaptionHeight);
    caption_label->setText(
        caption_label->fontMetrics().elidedText(m_caption, Qt::ElideRight, work.width() - 2 * caption_label->indent()));
    const QRect grid = GridArea();
    // Grid and scroller share the area without a gap. For an area 260 wide from 36, the grid takes
    // 36 to 279 and the scroller 280 to 295; the + 1 below is there because QRect's right() is the
    // last pixel inside.
    files_grid->setGeometry(grid.left(), grid.top(), grid.width() - kScrollerWidth, grid.height());
    scroller->setGeometry(grid.right() - kScrollerWidth + 1, grid.top(), kScrollerWidth, grid.height());
    delete_button->move((width() - GS::kButtonSide) / 2, height() - kBottomHeight + (kBottomHeight - GS::kButtonSide) / 2);
}

void TGalleryPanel::UpdateZoom() {
    UpdateZoomButtons(plus_button, minus_button, files_grid);
}

// ---- the tree window ---------------------------------------------------------------

TGalleryTreePanel::TGalleryTreePanel(QWidget* owner) : TGalleryFrame(owner, QSize(kMinWidth, kMinWidth)) {
    setObjectName(QStringLiteral("GalleryTreePanel"));
    SetHelpKeyword(this, sStorageHelpKeyword());
    holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("holder"));
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    storage_button = Button(this, "storage_button", GS::kStorage, sGalleryStorageHint());
    desktop_button = Button(this, "desktop_button", GS::kDesktop, sGalleryDesktopHint());
    storage_tree = CreateFolderTree(this, QStringLiteral("storage_tree"));
    desktop_tree = CreateFolderTree(this, QStringLiteral("desktop_tree"));
    // Both trees occupy the same rectangle, so one has to be hidden; the storage tree is the one
    // shown at first.
    desktop_tree->hide();
    // Its header drags the gallery window, which the tree window follows.
    OnMoved = nullptr;
    OnResized = [this] {
        if (g_gallery && isVisible())
            g_gallery->update();
    };
}

// No margin on the right, where the gallery window adjoins.
QRect TGalleryTreePanel::WorkArea() const {
    return QRect(kSideWidth, kHeaderHeight, width() - kSideWidth, height() - kHeaderHeight - kSideWidth);
}

void TGalleryTreePanel::Arrange() {
    if (!holder)
        return;
    holder->setGeometry(rect());
    const int y = (kHeaderHeight - GS::kButtonSide) / 2;
    storage_button->move(28, y);
    desktop_button->move(28 + GS::kButtonSide + kButtonGap, y);
    const QRect work = WorkArea().adjusted(1, 1, -1, -1);
    storage_tree->setGeometry(work);
    desktop_tree->setGeometry(work);
}

// Moving the gallery fires its OnMoved, which brings this window along through PlaceTreeWindow.
// With no gallery open the window moves itself.
QWidget* TGalleryTreePanel::MoveTarget() {
    return g_gallery ? static_cast<QWidget*>(g_gallery) : this;
}

// The grip ends at 20, short of the storage button that Arrange puts at 28.
bool TGalleryTreePanel::IsLeftEdgeGrip(QPoint at) const {
    return at.y() < kHeaderHeight && at.x() < 20;
}

// ---- placement ---------------------------------------------------------------------

TGalleryPanel* GalleryPanel() {
    return g_gallery;
}

TGalleryTreePanel* GalleryTreePanel() {
    return g_tree;
}

// Does nothing while a gallery is open, so there is one pair at a time.
void ShowGalleryWindows() {
    if (g_gallery)
        return;
    auto* gallery = new TGalleryPanel(GalleryMainWindow());
    g_gallery = gallery;
    const QRect area = GalleryWorkArea();
    QRect rect;
    if (auto stored = ReadRect(kRectValue)) {
        rect = *stored;
    } else {
        const TGalleryBinding& binding = GalleryBinding();
        const int top = binding.mainTop ? binding.mainTop() : area.top();
        const int height = binding.cardAreaHeight ? binding.cardAreaHeight() : area.height();
        // The default sits against the right edge of the work area at minimum width: with a last
        // pixel of 1919 it starts at 1607, before KeepClearOf adjusts it.
        rect = TGalleryFrame::KeepClearOf(
            QRect(area.right() + 1 - TGalleryPanel::kMinWidth, top, TGalleryPanel::kMinWidth, height),
            GalleryTitleButtons(), area);
    }
    // The gallery owns the tree window, so deleting the gallery deletes the tree too.
    auto* tree = new TGalleryTreePanel(gallery);
    g_tree = tree;
    // A stored width below the minimum is raised to it, so 150 becomes 187. The height is
    // provisional, as PlaceTreeWindow sets it from the gallery.
    tree->resize(std::max(TGalleryTreePanel::kMinWidth,
                          ReadRegistryInteger(RegistryRoot::CurrentUser, GalleryKey(), kTreeWidthValue,
                                              TGalleryTreePanel::kDefaultWidth)),
                 tree->height());
    tree->hide();
    gallery->PlaceWithin(rect, area);
    // The watcher belongs to the gallery and goes with it; Qt drops a destroyed filter from the
    // object it watched.
    if (QWidget* main = GalleryMainWindow())
        main->installEventFilter(new TRestoreWatcher(gallery));
    gallery->show();
    PlaceTreeWindow();
}

// The shared pointers are cleared first, so a second call does nothing and handlers running during
// the close see no gallery. Geometry is saved before anything is hidden, and the gallery's
// callbacks are removed so that late move or resize events trigger no more layout.
void CloseGalleryWindows() {
    if (TGalleryPanel* gallery = g_gallery) {
        g_gallery = nullptr;
        WriteRect(kRectValue, gallery->geometry());
        if (TGalleryTreePanel* tree = g_tree) {
            g_tree = nullptr;
            WriteRegistryInteger(RegistryRoot::CurrentUser, GalleryKey(), kTreeWidthValue, tree->width());
            tree->hide();
        }
        gallery->OnMoved = nullptr;
        gallery->OnResized = nullptr;
        gallery->hide();
        // Freed after the event that closes it; the controller goes with it.
        gallery->deleteLater();
    }
}

// Takes screen coordinates and tests the gallery window alone, not the tree window.
bool PointInGallery(QPoint screenPoint) {
    return g_gallery && g_gallery->isVisible() && g_gallery->frameGeometry().contains(screenPoint);
}

// The tree keeps its width and ends where the gallery begins: for a gallery at 1000 and a tree 280
// wide it covers 720 to 999, 10 pixels shorter than the gallery. A hidden tree is placed too, but
// not raised, so it is ready when shown.
void PlaceTreeWindow() {
    if (!g_gallery || !g_tree)
        return;
    const QRect gallery = g_gallery->geometry();
    g_tree->setGeometry(gallery.left() - g_tree->width(), gallery.top(), g_tree->width(), gallery.height() - 10);
    if (g_tree->isVisible())
        g_tree->raise();
    g_tree->update();
}
