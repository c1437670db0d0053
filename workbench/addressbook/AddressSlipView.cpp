/*
 * Shows one contact as a frameless tool window with a stack of cell views, and owns that contact
 * for as long as the window lives. Edits come back as notifications: a recipient registered with
 * the contact turns them into calls that add, drop or refresh cell views, after which ArrangeCells
 * puts them in the contact's order and sizes the window, and PlaceFrame lays out the frame and
 * cuts its outline. Closing cancels a drag, saves, hides and frees later. A shared list of
 * windows, front-most last, serves lookups by folder or screen point.
 */
#include "AddressSlipView.h"

#include "AddressSlip.h"
#include "MoveCellController.h"
#include "SlipCellView.h"
#include "SlipToCard.h"
#include "WindowDragging.h"

#include "foundation/Z_NotificationRegistry.h"
#include "foundation/controls/AddressBookSkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/VelScrollbaredElEdit.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/VelVSizableImgBtn.h"
#include "foundation/controls/lib_RGN.h"
#include "foundation/controls/lib_ScrollBar.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/SkinParts.h"
#include "resources/strings/AddressWindowStrings.h"
#include "workbench/mainpanel/MainWorkbench.h"

#include <QDir>
#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace {

namespace CT = SkinFamilies::Contact;

// Cells stand this far from the holder's edges, and overlap by this much.
constexpr int kCellInset = 3;
// The next cell starts 2 pixels above the previous one's bottom: a first cell at y 3 and 30 high
// ends at 33, so the second starts at 31.
constexpr int kCellOverlap = 2;

// The open windows, front-most last.
std::vector<TAddressSlipView*>& OpenWindows() {
    // Holds plain pointers and owns nothing. The constructor enters a window and the destructor
    // takes it out, so a window that is closed but not yet freed is still listed.
    static std::vector<TAddressSlipView*> windows;
    return windows;
}

// Erasing before appending keeps a window from being listed twice.
void ToFront(TAddressSlipView* window) {
    auto& windows = OpenWindows();
    std::erase(windows, window);
    windows.push_back(window);
}

} // namespace

// ---------------------------------------------------------------------------
// TSlipViewRecepient

class TSlipViewRecepient : public TZRecepient {
public:
    explicit TSlipViewRecepient(TAddressSlipView* view) : m_view(view) {}

    // Kinds not tested here, such as NCellValueChanged and NSlipSaved, pass without effect on the
    // window.
    void Notify(Notification& notification) override {
        if (!m_view)
            return;
        if (auto* added = dynamic_cast<NCellAdded*>(&notification))
            m_view->CellAdded(added->Name());
        else if (auto* deleted = dynamic_cast<NCellDeleted*>(&notification))
            m_view->CellDeleted(deleted->Name());
        else if (dynamic_cast<NSlipChanged*>(&notification))
            m_view->SlipChanged();
        else if (dynamic_cast<NSlipDeleted*>(&notification)) {
            // The pointer is cleared before the call, so a later notification through this
            // recipient can no longer reach a window that is about to be freed.
            TAddressSlipView* view = m_view;
            m_view = nullptr;
            view->SlipDeleted();
        }
    }

private:
    TAddressSlipView* m_view;
};

// ---------------------------------------------------------------------------
// TAddressSlipView

TAddressSlipView::TAddressSlipView(QWidget* owner, std::unique_ptr<TAddressSlip> slip)
    : TZBaseForm(owner), m_slip(std::move(slip)) {
    setObjectName(QStringLiteral("TAddressSlipView"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Showing a contact leaves the activation with the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(sContactCaption().trimmed());
    setFixedWidth(CT::kWidth);
    // The height is provisional; ArrangeCells replaces it with one that fits the cells.
    resize(CT::kWidth, 200);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panel"));
    m_headerImage = new TVelTripleCImage(m_panel);
    m_headerImage->setObjectName(QStringLiteral("header_image"));
    m_headerImage->SetPicResource(CT::kHeader);
    m_headerImage->SetCropped(true);
    m_bottomImage = new TVelTripleCImage(m_panel);
    m_bottomImage->setObjectName(QStringLiteral("bottom_image"));
    m_bottomImage->SetPicResource(CT::kBottom);
    m_bottomImage->SetCropped(true);
    m_leftImage = SkinPicture(m_panel, "left_image", CT::kSide, true);
    m_rightImage = SkinPicture(m_panel, "right_image", CT::kSide, true);
    m_caption = new QLabel(sContactCaption(), m_headerImage);
    m_caption->setObjectName(QStringLiteral("caption_label"));
    m_caption->setFont(SkinFont(-15, true));
    m_caption->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The label covers part of the header, so mouse presses must fall through to the header image,
    // by which the window is dragged.
    m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_closeButton = SkinButton(m_headerImage, "close_button", CT::kClose, QPoint(0, 5), sCloseContactHint());

    m_transferButton = new TVelVertSizableImgBtn(m_panel);
    m_transferButton->setObjectName(QStringLiteral("slip_to_card_button"));
    m_transferButton->SetPicResource(CT::kTransfer);
    m_transferButton->SetCropped(true);
    m_transferButton->SetPicIcon(GetResourcePicture(CT::kTransferIcon));
    m_transferButton->SetHint(sTransferToProjectHint());

    m_holder = new TVelCImage(m_panel);
    m_holder->setObjectName(QStringLiteral("holder"));
    static_cast<TVelCImage*>(m_holder)->SetPicResource(CT::kHolder);
    static_cast<TVelCImage*>(m_holder)->SetTile(true);

    DragWindowByParts(this, {m_headerImage, m_bottomImage});
    m_closeButton->OnClick = [this](QObject*) {
        PlayWave(QStringLiteral("WAVE_02__CLOSE_HELP"));
        CloseWindow();
    };
    m_transferButton->OnClick = [this](QObject*) {
        PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
        if (m_slip)
            TransferSlipToCard(*m_slip);
    };

    // The contact must not be null here. The registry takes ownership of the recipient, and
    // m_recipient is kept only to unregister it later.
    m_recipient = m_slip->Registry().Register(std::make_unique<TSlipViewRecepient>(this));
    // The views come in the contact's order but are not stacked yet; that takes a call of
    // ArrangeCells once construction is over.
    for (int i = 0; i < m_slip->CellCount(); ++i)
        AddCellView(m_slip->GetCellName(i), false);
    m_scroller = new TScrollAllContentHandler(m_holder, QStringLiteral("SCROLL_BR_WORK_WINDOW"));
    OpenWindows().push_back(this);
    PlaceFrame();
}

TAddressSlipView::~TAddressSlipView() {
    // Leaving the list first keeps the lookups from handing out a window that is half destroyed.
    std::erase(OpenWindows(), this);
    // A cell on its way somewhere comes home first.
    TMoveCellController& drag = MoveCellController();
    if (drag.Cell() && drag.Cell()->Window() == this)
        drag.Cancel();
    // The window leaves the contact before the contact goes, so that its
    // NSlipDeleted finds nobody to free the window a second time.
    if (m_recipient && m_slip)
        m_slip->Registry().Unregister(m_recipient);
    m_recipient = nullptr;
    // Views dropped earlier by RemoveCellView are no longer in this list, so none is deleted
    // twice. The contact is still alive while its views go.
    for (TSlipCellView* cell : m_cells)
        delete cell;
    m_cells.clear();
    // Freeing the contact saves what was not saved yet; it never raises.
    m_slip.reset();
}

// A failed save does not stop the caller. The contact then stays modified, and its destructor
// tries to save once more when the window is freed.
void TAddressSlipView::SaveSlip() {
    if (m_slip)
        m_slip->SaveReporting();
}

// Freeing is deferred because the call can come from the close button's own click, and the button
// is a child of this window.
void TAddressSlipView::CloseWindow() {
    if (m_closing)
        return;
    // The window lives on until the event loop frees it, so this mark keeps a second call from
    // saving and closing again.
    m_closing = true;
    TMoveCellController& drag = MoveCellController();
    if (drag.Cell() && drag.Cell()->Window() == this)
        drag.Cancel();
    SaveSlip();
    hide();
    deleteLater();
}

// The list is updated by hand because showing without activation need not cause the activation
// change that changeEvent waits for.
void TAddressSlipView::BringToFront() {
    ToFront(this);
    show();
    raise();
}

// Qt sends this event on losing activation as well as on gaining it, hence the test for the active
// window.
void TAddressSlipView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ToFront(this);
    TZBaseForm::changeEvent(event);
}

// Letter case is ignored, as in the contact's own lookup, so both agree on which cell a name
// means. Null when the cell has no view.
TSlipCellView* TAddressSlipView::CellView(const QString& cellName) const {
    for (TSlipCellView* cell : m_cells)
        if (cell->CellName().compare(cellName, Qt::CaseInsensitive) == 0)
            return cell;
    return nullptr;
}

// The view goes to the end of the list wherever the cell stands in the contact, so callers follow
// up with ArrangeCells.
TSlipCellView* TAddressSlipView::AddCellView(const QString& name, bool focusLabel) {
    auto* cell = new TSlipCellView(this, name);
    m_cells.push_back(cell);
    // Made before it was listed, it fits the window's present width now.
    cell->Fit(false);
    cell->Holder()->show();
    if (focusLabel)
        cell->FocusLabel();
    return cell;
}

// The view leaves the list and its frame is hidden at once, so layout and lookups pass over it
// during the time until it is really freed.
void TAddressSlipView::RemoveCellView(TSlipCellView* view) {
    std::erase(m_cells, view);
    if (view->Holder())
        view->Holder()->hide();
    // The view may be in the middle of one of its own events.
    view->deleteLater();
}

// Stacks the frames from the top and derives the window height from the last bottom edge. Cells of
// 30 and 40 pixels get y 3 and 31 and end at 71, so the holder needs 74. Without cells it needs 6.
void TAddressSlipView::ArrangeCells() {
    if (!m_slip)
        return;
    // Cell order is the contact's.
    std::stable_sort(m_cells.begin(), m_cells.end(), [this](TSlipCellView* a, TSlipCellView* b) {
        // A view whose cell the contact no longer has, such as one kept during a drag, gets index
        // -1 and sorts to the front.
        return m_slip->IndexOfCell(a->CellName()) < m_slip->IndexOfCell(b->CellName());
    });
    int y = kCellInset;
    int bottom = kCellInset;
    for (TSlipCellView* cell : m_cells) {
        QWidget* frame = cell->Holder();
        // A cell being dragged is not in the window.
        if (!frame || frame->parentWidget() != m_holder)
            continue;
        frame->move(kCellInset, y);
        bottom = y + frame->height();
        y = bottom - kCellOverlap;
    }
    // The height taken by header and bottom is measured from the present layout, so PlaceFrame
    // must have run before, as it does in the constructor. Content beyond the maximum height is
    // left to the scroller.
    const int chrome = m_panel->height() - m_holder->height();
    const int panelHeight = std::min(bottom + kCellInset + chrome, CT::kMaxPanelHeight);
    if (panelHeight != height())
        resize(CT::kWidth, panelHeight);
    // Needed even when the height stays the same, since the cells may have moved and the scroller
    // has to be updated.
    PlaceFrame();
}

// Finds the cell before which something dropped at y belongs: the first whose middle lies below y,
// in holder coordinates. With middles at 18 and 51, y 10 gives the first cell, 20 the second and
// 60 an empty name, which SetCell and MoveCell take as the end. A dragged cell should be passed as
// except, because its frame's y may refer to another parent.
QString TAddressSlipView::CellNameAtY(int y, const QString& except) const {
    if (!m_slip)
        return QString();
    for (int i = 0; i < m_slip->CellCount(); ++i) {
        const QString name = m_slip->GetCellName(i);
        if (!except.isEmpty() && name.compare(except, Qt::CaseInsensitive) == 0)
            continue;
        TSlipCellView* cell = CellView(name);
        QWidget* frame = cell ? cell->Holder() : nullptr;
        if (frame && frame->y() + frame->height() / 2 > y)
            return name;
    }
    return QString();
}

void TAddressSlipView::FocusNextValue(const TSlipCellView* from, bool forward) {
    const auto it = std::find(m_cells.begin(), m_cells.end(), from);
    if (it == m_cells.end())
        return;
    const int count = int(m_cells.size());
    // Going back adds count - 1 instead of subtracting 1, which keeps the number from turning
    // negative: with three cells, back from 0 gives 2 and forward from 2 gives 0. An empty list
    // has already returned above, so count is not zero.
    const int next = (int(it - m_cells.begin()) + (forward ? 1 : count - 1)) % count;
    m_cells[size_t(next)]->ValueEditor()->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// Places the parts from the window's present size, then builds the mask from them. The mask does
// not grow with the window, so this must run after a size change or new area stays clipped.
void TAddressSlipView::PlaceFrame() {
    const int w = width(), h = height();
    m_panel->setGeometry(0, 0, w, h);
    m_headerImage->setGeometry(0, 0, w, CT::kHeaderHeight);
    m_caption->setGeometry(0, 0, w - 40, CT::kHeaderHeight);
    m_closeButton->move(w - CT::kButtonSize - 10, (CT::kHeaderHeight - CT::kButtonSize) / 2);
    m_bottomImage->setGeometry(0, h - CT::kBottomHeight, w, CT::kBottomHeight);
    const int middle = std::max(0, h - CT::kHeaderHeight - CT::kBottomHeight);
    m_leftImage->setGeometry(0, CT::kHeaderHeight, CT::kSideWidth, middle);
    m_rightImage->setGeometry(w - CT::kSideWidth, CT::kHeaderHeight, CT::kSideWidth, middle);
    m_transferButton->SetBounds(CT::kSideWidth + 2, CT::kHeaderHeight + 2, CT::kStripWidth, std::max(0, middle - 4));
    const int holderLeft = CT::kSideWidth + CT::kStripWidth + 4;
    const int holderWidth = std::max(0, w - holderLeft - CT::kSideWidth);
    // Compared before setGeometry, because afterwards the widths would be equal and the cells
    // would never be fitted.
    const bool widthChanged = m_holder->width() != holderWidth;
    m_holder->setGeometry(holderLeft, CT::kHeaderHeight, holderWidth, middle);
    // The cells take the room the window gives them.
    if (widthChanged)
        for (TSlipCellView* cell : m_cells)
            cell->Fit(false);
    if (m_scroller)
        m_scroller->Update();
    // Starts as the full rectangle and loses the cutouts of header and bottom, which therefore
    // need their final geometry by now.
    QRegion shape(0, 0, w, h);
    for (TVelTripleCImage* piece : {m_headerImage, m_bottomImage}) {
        piece->ApplyCrop();
        SubtractChildCutouts(m_panel, shape, piece);
    }
    setMask(shape);
}

// Lays out the frame only; cells whose heights changed are restacked by ArrangeCells.
void TAddressSlipView::AdjustLayout() {
    PlaceFrame();
}

void TAddressSlipView::CellAdded(const QString& name) {
    // A cell made with an empty label is named like "[0]", while "[0]Tel" has one. The unnamed
    // cell gets the focus in its label so that the user can type it.
    const bool unnamed = name.endsWith(QLatin1Char(']'));
    AddCellView(name, unnamed);
    ArrangeCells();
}

void TAddressSlipView::CellDeleted(const QString& name) {
    if (TSlipCellView* cell = CellView(name))
        RemoveCellView(cell);
    ArrangeCells();
}

// The notification does not say what changed, so views and contact are compared in full. The first
// loop runs over a copy because RemoveCellView erases from m_cells, and it spares the cell that
// the drag controller still holds.
void TAddressSlipView::SlipChanged() {
    if (!m_slip)
        return;
    // Views of cells the contact no longer has go; each new cell gets one.
    for (TSlipCellView* cell : std::vector(m_cells))
        if (m_slip->IndexOfCell(cell->CellName()) < 0 && MoveCellController().Cell() != cell)
            RemoveCellView(cell);
    for (int i = 0; i < m_slip->CellCount(); ++i) {
        const QString name = m_slip->GetCellName(i);
        if (TSlipCellView* cell = CellView(name))
            cell->Refresh();
        else
            AddCellView(name, name.endsWith(QLatin1Char(']')));
    }
    ArrangeCells();
}

// Runs inside the contact's own notification, so the window is only hidden and freed later.
// Nothing is saved here: the contact's destructor does that before it sends NSlipDeleted.
void TAddressSlipView::SlipDeleted() {
    m_recipient = nullptr;
    hide();
    deleteLater();
}

// ---------------------------------------------------------------------------

TAddressSlipView* OpenAddressSlipView(QWidget* owner, std::unique_ptr<TAddressSlip> slip) {
    // The window takes over the contact and is returned still hidden; BringToFront shows it.
    auto* view = new TAddressSlipView(owner, std::move(slip));
    view->ArrangeCells();
    return view;
}

// Returns a copy, so a caller can go through it while windows enter or leave the shared list.
std::vector<TAddressSlipView*> ContactWindows() {
    return OpenWindows();
}

// Both paths are tidied as text first, so "A.adr/" matches "A.adr"; letter case still counts.
TAddressSlipView* FindContactWindow(const QString& contactFolder) {
    const QString wanted = QDir::cleanPath(contactFolder);
    for (TAddressSlipView* window : OpenWindows())
        if (window->Slip() && QDir::cleanPath(window->Slip()->Folder()) == wanted)
            return window;
    return nullptr;
}

TAddressSlipView* ContactWindowAt(QPoint screenPoint) {
    // Searched from the back, so that of two overlapping windows the front one wins. Hidden
    // windows are passed over, among them those closed and waiting to be freed.
    const auto& windows = OpenWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->isVisible() && (*it)->frameGeometry().contains(screenPoint))
            return *it;
    return nullptr;
}
