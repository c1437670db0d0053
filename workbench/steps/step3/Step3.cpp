/*
 * Runs the editing step, from opening its film to writing the cards at its close, and brings new
 * elements onto the cards. Gallery items, clipboard contents and dropped files are added to the
 * card first and then meet in StartElementDrag. From there DragHover keeps the drop target up to
 * date, and DragDrop or CancelPlacement keeps, moves or removes the element. The shared state is
 * the current view: a hook sets it when a view is created, and StartElementDrag depends on that.
 * Card states are recorded before an element is added or deleted.
 */
#include "Step3.h"

#include "Step3Editing.h"
#include "Step3Inserting.h"
#include "InsertText.h"
#include "InscriptionEditor.h"

#include "workbench/addressbook/AddressPanel.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/ScreenCursors.h"
#include "workbench/mainpanel/WorkbenchParts.h"
#include "workbench/steps/StepFilmParts.h"

#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_Sounds.h"
#include "model/Card.h"
#include "model/CardHistory.h"
#include "model/Controller.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/ControllerStack.h"
#include "model/cardwindow/CurrentElement.h"
#include "model/cardwindow/ElementView.h"
#include "model/cardwindow/SkinParts.h"
#include "model/cardwindow/Step3Controller.h"
#include "model/cardwindow/Step3ControllerDrops.h"
#include "model/elements/ElementClipboard.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"
#include "platform/Environment.h"
#include "platform/FloatingWindow.h"
#include "resources/strings/DragStrings.h"
#include "resources/strings/EditingStrings.h"
#include "resources/strings/Step3Strings.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include <algorithm>
#include <array>

namespace {

// The sizes of the buttons' pictures, so that none repeats below its face.
constexpr QSize kInsertButton{150, 56};
constexpr QSize kBarButton{92, 20};
constexpr int kBarGap = 8;
// On the control panel the row stands in the strip between the film's bay
// and the panel's lower rim, from under the film's left end.
constexpr int kFilmBayRim = 2;
constexpr int kPanelRim = 2;
constexpr int kRowIndent = 18;

// Follows the card windows for the film: new windows get a Step III
// controller, and any change of windows clears the current element.
class TStep3FilmRecepient : public TZRecepient {
public:
    // Holds a plain pointer to the film, so the film has to unregister this object before it goes;
    // CloseFilm and the destructor both do so.
    explicit TStep3FilmRecepient(TStep3Panel* film) : m_film(film) {}
    void Notify(Notification& notification) override {
        if (const auto* added = dynamic_cast<NWindowAdded*>(&notification)) {
            // The selection is cleared before the new window gets its controller. A window that is
            // no card window becomes null in the cast below, which JoinWindow ignores.
            SetCurrentView(nullptr);
            if (const TWindowsList* list = WindowsList())
                m_film->JoinWindow(dynamic_cast<TCardWindow*>(list->GetWindow(added->Index())));
        } else if (dynamic_cast<NWindowDeleted*>(&notification) ||
                   dynamic_cast<NAfterSetCurrentWindow*>(&notification)) {
            SetCurrentView(nullptr);
        } else if (dynamic_cast<NWindowsListDeleted*>(&notification)) {
            // The list is going and its registry with it, so the film is told to drop its pointer
            // instead of unregistering later.
            m_film->ForgetRecepient();
        }
    }

private:
    TStep3Panel* m_film;
};

// Keeps the order of the windows list, which DragHover walks from the end.
std::vector<TCardWindow*> CardWindows() {
    std::vector<TCardWindow*> windows;
    if (const TWindowsList* list = WindowsList())
        for (int i = 0; i < list->Count(); ++i)
            if (auto* window = dynamic_cast<TCardWindow*>(list->GetWindow(i)))
                windows.push_back(window);
    return windows;
}

// Tests the widget's own rectangle and visibility but not whether another window covers the point,
// so the order in which callers ask matters.
bool Contains(QWidget* widget, QPoint screenPoint) {
    return widget && widget->isVisible() && widget->rect().contains(widget->mapFromGlobal(screenPoint));
}

// Over one of the program's own windows (the workbench, the gallery, a
// contact window), leaving aside what floats with a drag and the notes.
bool OnProgramWindow(QPoint screenPoint) {
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](const QWidget* window) {
        // Uses the frame's geometry, so a point on a title bar counts as being on the window too.
        return window->isVisible() && window->windowType() != Qt::ToolTip &&
               !qobject_cast<const FloatingWindow*>(window) && window->frameGeometry().contains(screenPoint);
    });
}

// Pictures are files and stored elements are folders, so these two tests cannot both hold for a
// path. InsertFromGallery chooses its way by them.
bool IsInsertablePictureFile(const QString& path) {
    return IsExistingFile(path) && IsInsertableFile(path);
}

bool IsStoredElementFolder(const QString& path) {
    return IsExistingFolder(path) && IsInsertableFile(path);
}

} // namespace

// ---------------------------------------------------------------------------
// TStep3Panel

TStep3Panel::TStep3Panel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep3Panel"));
    SetHelpFile(QStringLiteral("S3"));
    QWidget* base = FilmBase();
    const QString big = QStringLiteral("BIGBRBUTTON");
    m_insertText = SkinSizableButton(base, "insert_text_button", big, QRect(QPoint(20, 29), kInsertButton), {});
    // Takes out just the carriage returns; line feeds inside the caption stay as line breaks.
    m_insertText->SetCaption(QString(sInsertTextButton()).remove(QLatin1Char('\r')).trimmed());
    m_insertText->SetWordWrap(true);
    m_insertPicture = SkinSizableButton(base, "insert_picture_button", big, QRect(QPoint(186, 29), kInsertButton), {});
    m_insertPicture->SetCaption(QString(sInsertImageButton()).remove(QLatin1Char('\r')).trimmed());
    m_insertPicture->SetWordWrap(true);
    QLabel* attention = FilmLabel(base, "Label1", sStep3Attention(), QPoint(370, 30));
    attention->setWordWrap(true);
    attention->setGeometry(370, 30, 290, 56);

    const QString small = QStringLiteral("STRIPBRBUTTON");
    const int top = 60;
    // These four buttons later move to the control panel and can be deleted with it, before the
    // film. UpdateFilm and CloseFilm therefore test them for null.
    m_delete.Reset(
        SkinSizableButton(base, "delete_button", small, QRect(QPoint(360, top), kBarButton), sDeleteButtonHint()));
    m_delete->SetCaption(sDeleteButton());
    m_copy.Reset(SkinSizableButton(base, "copy_button", small, QRect(QPoint(470, top), kBarButton), sCopyButtonHint()));
    m_copy->SetCaption(sCopyButton());
    m_paste.Reset(SkinSizableButton(base, "paste_button", small, QRect(QPoint(580, top - 30), kBarButton), {}));
    m_paste->SetCaption(sPasteButton());
    m_gallery.Reset(
        SkinSizableButton(base, "open_gallery", small, QRect(QPoint(580, top), kBarButton), sOpenGalleryHint()));
    m_gallery->SetCaption(sGalleryButton());

    m_insertText->OnClick = [this](QObject*) { InsertTextClick(); };
    m_insertPicture->OnClick = [this](QObject*) { InsertPictureClick(); };
    m_gallery->OnClick = [this](QObject*) { InsertPictureClick(); };
    m_delete->OnClick = [this](QObject*) { DeleteClick(); };
    m_copy->OnClick = [this](QObject*) { CopyClick(); };
    m_paste->OnClick = [this](QObject*) { PasteClick(); };
}

// Repeats part of CloseFilm for a film that is deleted without being closed. Both calls do nothing
// the second time, since they clear their pointers.
TStep3Panel::~TStep3Panel() {
    DetachRecepient();
    DetachDropTarget();
}

void TStep3Panel::DetachRecepient() {
    // Unregisters only while the list exists and its registry still knows the recepient; otherwise
    // clearing the pointer is enough.
    if (TWindowsList* list = WindowsList(); m_recepient && list && list->Registry().Contains(m_recepient))
        list->Registry().Unregister(m_recepient);
    m_recepient = nullptr;
}

// Centres the row in the strip below the film. With a film area whose bottom() is 109 and a panel
// 140 high, the strip runs from 112 to 138; of its 26 pixels 6 are free, so the buttons start at
// 115. Neighbours stand 92 + 8 = 100 pixels apart.
QRect TStep3Panel::ButtonRowPlace(int index, QSize controlPanel, const QRect& filmArea) {
    const int stripTop = filmArea.bottom() + 1 + kFilmBayRim;
    const int stripBottom = controlPanel.height() - kPanelRim;
    // In a strip lower than a button the free space counts as 0, and the button starts at the
    // strip's top instead of moving up into the film.
    const int top = stripTop + std::max(0, stripBottom - stripTop - kBarButton.height()) / 2;
    const int left = filmArea.left() + kRowIndent + index * (kBarButton.width() + kBarGap);
    return QRect(QPoint(left, top), kBarButton);
}

void TStep3Panel::PlaceButtonsOnControlPanel(QWidget* controlPanel, const QRect& filmArea) {
    // On the film in a block; on the control panel in a row, in this order.
    const std::array<TVelHorzSizableImgBtn*, 4> row{m_delete, m_copy, m_paste, m_gallery};
    for (size_t i = 0; i < row.size(); ++i) {
        TVelHorzSizableImgBtn* button = row[i];
        // Changing the parent hides a widget, which is why show() has to follow.
        button->setParent(controlPanel);
        const QRect place = ButtonRowPlace(int(i), controlPanel->size(), filmArea);
        button->SetBounds(place.x(), place.y(), place.width(), place.height());
        button->show();
        button->raise();
    }
}

void TStep3Panel::AttachDropTarget(QWidget* window) {
    // At most one window is filtered at a time, so the former one is released first. A null window
    // therefore just detaches.
    DetachDropTarget();
    if (!window)
        return;
    m_dropWindow = window;
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

void TStep3Panel::DetachDropTarget() {
    if (m_dropWindow) {
        m_dropWindow->removeEventFilter(this);
        m_dropWindow->setAcceptDrops(false);
    }
    m_dropWindow = nullptr;
}

bool TStep3Panel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_dropWindow)
        return TFilm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Decided by the presence of URLs and of a card window alone; whether the file can be
        // inserted is tested at the drop.
        if (drag->mimeData()->hasUrls() && CurrentCardWindow()) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // Returning true keeps the event from the window's own handlers, for a refused drag as
        // well.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        QStringList paths;
        for (const QUrl& url : drop->mimeData()->urls())
            if (url.isLocalFile())
                paths << url.toLocalFile();
        // Copying is reported to the source, so that it does not treat the files as moved away and
        // remove them.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        DropFiles(paths);
        return true;
    }
    default: return TFilm::eventFilter(watched, event);
    }
}

void TStep3Panel::UpdateFilm() {
    // The gallery is an optional hook; without it the buttons that would open it are greyed.
    const bool gallery = bool(ModelHooks().gallery.open);
    m_insertPicture->setEnabled(gallery);
    if (m_gallery)
        m_gallery->setEnabled(gallery);
    if (GetCurrentView())
        SetCurrentView(nullptr);
}

void TStep3Panel::CloseFilm() {
    // The guide may already have gone with its parent. The methods here delete it without
    // resetting m_guide, so that member has to read null by itself once the guide is freed.
    delete m_guide;
    DetachRecepient();
    DetachDropTarget();
    // The buttons sit on the control panel, so they would stay visible after the film unless
    // hidden here.
    for (TVelHorzSizableImgBtn* button : {m_delete.Get(), m_copy.Get(), m_paste.Get(), m_gallery.Get()})
        if (button)
            button->hide();
    const TGalleryHooks& gallery = ModelHooks().gallery;
    if (gallery.close)
        gallery.close();
    // The request handed to the gallery holds callbacks that capture this film, so the gallery is
    // told which film is closing.
    if (gallery.filmClosed)
        gallery.filmClosed(this);
    // The hooks are global and were set on behalf of this film; empty ones end their handling of
    // views.
    SetViewCreatedHook({}, nullptr);
    SetViewDeletingHook({}, nullptr);
}

void TStep3Panel::JoinWindow(TCardWindow* window) {
    const TStep3EditingParts& parts = Step3EditingParts();
    if (!window || !parts.createController)
        return;
    // Makes joining repeatable: both OpenStep3Film and the recepient call this, and a second
    // controller would sit on the same window. An entry whose controller has since left the window
    // does not count.
    for (const TWindowController& joined : m_controllers)
        if (joined.window == window && window->Controllers().Contains(joined.controller))
            return;
    std::unique_ptr<TController> controller = parts.createController();
    // The window takes ownership on the next line; the plain pointer is kept to find the
    // controller again in LeaveWindows.
    TController* shared = controller.get();
    window->PushController(std::move(controller));
    m_controllers.push_back({window, shared});
}

void TStep3Panel::LeaveWindows() {
    // Windows may have closed and controllers may have been removed since joining, so both are
    // checked before anything is taken off.
    for (const TWindowController& joined : m_controllers)
        if (joined.window && joined.window->Controllers().Contains(joined.controller))
            joined.window->Controllers().Remove(joined.controller);
    m_controllers.clear();
}

// ---- Buttons ----------------------------------------------------------------

void TStep3Panel::InsertTextClick() {
    PlayWave(QStringLiteral("WAVE_01_3__INSERT_TEXT_BUTTON"));
    TCardWindow* window = CurrentCardWindow();
    if (!window || !window->Card())
        return;
    // Recorded before the inserter starts, so undo leads back to the card without the new text.
    RecordCardState(sInsertTextCaption(), window->Card());
    SetCurrentView(nullptr);
    OpenInsertTextFilm();
}

void TStep3Panel::InsertPictureClick() {
    OpenPictureGallery();
}

// Describes the gallery as this step uses it. The callbacks capture the film and are valid only
// while it lives. Dragging and opening an item both end in InsertFromGallery, but only opening
// reports back whether it worked.
TGalleryRequest TStep3Panel::PictureGalleryRequest() {
    TGalleryRequest request;
    request.film = this;
    request.caption = sPictureGalleryCaption();
    request.startFolder = GetStorageFolder(skPictures);
    request.acceptItem = IsInsertableFile;
    request.startDrag = [this](const QString& path) { InsertFromGallery(path); };
    request.openItem = [this](const QString& path) {
        bool handled = false;
        AcceptGalleryItem(path, handled);
        return handled;
    };
    return request;
}

void TStep3Panel::OpenPictureGallery() {
    if (const auto& open = ModelHooks().gallery.open)
        open(PictureGalleryRequest());
}

void TStep3Panel::MakeDefaultGalleryPlacement() {
    if (const auto& setDefault = ModelHooks().gallery.setDefaultPlacement)
        setDefault(PictureGalleryRequest());
}

void TStep3Panel::DeleteClick() {
    TElementView* view = GetCurrentView();
    TElement* element = view ? view->Element() : nullptr;
    // The card itself cannot be deleted here: its view is refused, and so is an element without a
    // parent to delete it from.
    if (!element || dynamic_cast<TCardView*>(view) || !element->Parent())
        return;
    RecordCardState(sDeleteCaption(), CardOfElement(element));
    // Cleared before the deletion, so the current view does not go on pointing to an element that
    // is about to be freed.
    SetCurrentView(nullptr);
    element->Parent()->DeleteChild(element);
}

void TStep3Panel::CopyClick() {
    // Without a selection the clipboard keeps what it holds.
    if (TElementView* view = GetCurrentView())
        view->CopyToClipboard();
}

void TStep3Panel::PasteClick() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return;
    // Text goes first into the current inscription, even when the clipboard also offers an element
    // or an image. After that a copied element comes before an image.
    if (TInscriptionElement* inscription = CurrentInscription(); inscription && data->hasText()) {
        RecordElementState(sInsertTextCaption(), inscription);
        inscription->PasteText();
        return;
    }
    TCardWindow* window = CurrentCardWindow();
    if (!window || !window->Card())
        return;
    if (data->hasFormat(ElementClipboardMimeType())) {
        const QString folder = ClipboardElementFolder(data);
        if (folder.isEmpty())
            return;
        RecordCardState(sUndoInsert(), window->Card());
        // A failed copy arrives as null, which StartElementDrag turns down.
        StartElementDrag(PasteElementFolder(window, folder));
        return;
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (image.isNull())
            return;
        // A picture no reader takes back would only stand on the card as a grey square.
        if (image.width() > MaxPictureSide || image.height() > MaxPictureSide) {
            ReportToUser(sClipboardPictureTooLarge());
            return;
        }
        // InsertPicture works from a file, so the image is written to one first.
        QString path;
        try {
            path = SaveClipboardPicture(image);
        } catch (const std::exception& error) {
            ReportToUser(QString::fromUtf8(error.what()));
            return;
        }
        // Its size is known: the file need not be read to measure it.
        const int ppi = Env::screenPixelsPerInch();
        // The screen's resolution gives the natural size: 96 pixels at 96 per inch are one inch,
        // 25.4 mm.
        InsertPicture(path, QSizeF(PixelsToMm(image.width(), ppi), PixelsToMm(image.height(), ppi)));
    }
}

// ---- New elements -------------------------------------------------------------

TElement* TStep3Panel::PasteElementFolder(TCardWindow* window, const QString& folder) {
    // Callers record the card's state beforehand. The result is null when the folder cannot be
    // copied; otherwise the card owns the new element and the pointer returned is just a reference
    // to it.
    std::unique_ptr<TElement> copy = CopyElementIntoCard(window->Card(), folder);
    if (!copy)
        return nullptr;
    return window->Card()->AddChild(std::move(copy), window->CurrentLayerIndex(), true);
}

bool TStep3Panel::InsertFromGallery(const QString& path) {
    // No size is passed on, so unlike a clipboard picture the file has to be measured on
    // insertion.
    if (IsInsertablePictureFile(path))
        return InsertPicture(path, std::nullopt);
    TCardWindow* window = CurrentCardWindow();
    if (!window || !window->Card() || !IsStoredElementFolder(path))
        return false;
    RecordCardState(sUndoInsertFromGallery(), window->Card());
    return StartElementDrag(PasteElementFolder(window, path));
}

bool TStep3Panel::InsertPicture(const QString& path, std::optional<QSizeF> naturalMm) {
    TCardWindow* window = CurrentCardWindow();
    if (!window || !window->Card())
        return false;
    RecordCardState(sUndoInsertImage(), window->Card());
    TElement* inserted = nullptr;
    try {
        inserted = InsertPictureFile(window, path, naturalMm);
    } catch (const EStreamError& error) {
        ReportToUser(QString::fromUtf8(error.what()));
        return false;
    }
    // The result tells whether the drag began, not whether the picture was added: when the drag is
    // refused the picture is still on the card.
    return StartElementDrag(inserted);
}

void TStep3Panel::AcceptGalleryItem(const QString& path, bool& handled) {
    handled = InsertFromGallery(path);
}

void TStep3Panel::DropFiles(const QStringList& paths) {
    if (paths.isEmpty())
        return;
    // Only the first file; folders from outside are not inserted.
    const QString& first = paths.first();
    // Tested here because InsertFromGallery would also accept a stored element's folder.
    if (IsInsertablePictureFile(first))
        InsertFromGallery(first);
}

// Expects the element to be on its card already and its view to be the current one, as the
// view-created hook arranges. Otherwise it returns false and leaves the element where it was
// added.
bool TStep3Panel::StartElementDrag(TElement* element) {
    TElementView* view = GetCurrentView();
    const TStep3EditingParts& parts = Step3EditingParts();
    if (!element || !view || view->Element() != element || !parts.startMoveDrag)
        return false;
    // Both are set before the drag starts, so its callbacks do not meet the view or the drop kind
    // of an earlier drag.
    m_draggedView = view;
    m_dropKind = TDropKind::Nowhere;
    parts.startMoveDrag(
        view, 0, 0, [this](QPoint point) { DragHover(point); },
        [this](TElementView* dropped, QPoint point, int grabX, int grabY) { DragDrop(dropped, point, grabX, grabY); });
    // With no button held (after a double click, a paste, a drop) the element
    // waits for a click: a note says so. It goes with the drag.
    delete m_guide;
    // The guide becomes a child of the drag's object and is freed with it. If the hook is there
    // but returns null, no note is made; without the hook the film is the parent.
    QObject* lifetime = parts.moveDragLifetime ? parts.moveDragLifetime() : this;
    // With a button held, releasing it places the element, and no note is needed.
    if (lifetime && QGuiApplication::mouseButtons() == Qt::NoButton) {
        const QString note = dynamic_cast<TInscriptionElement*>(element) ? sPlaceTextNote() : sPlacePictureNote();
        // The guide reports Escape after the present event, and the film may be gone by then,
        // hence the guarded pointer.
        m_guide = new TPlacementGuide(lifetime, note, [film = QPointer<TStep3Panel>(this)] {
            if (film)
                film->CancelPlacement();
        });
    }
    // The cursor and the note show before the mouse first moves.
    DragHover(QCursor::pos());
    return true;
}

void TStep3Panel::CancelPlacement() {
    // DragDrop clears m_draggedView, so an Escape that is reported after the element was dropped
    // finds nothing to cancel.
    TElementView* view = m_draggedView;
    TElement* element = view ? view->Element() : nullptr;
    if (!element || !element->Parent())
        return;
    m_draggedView = nullptr;
    delete m_guide;
    // The drag ends before the element is deleted, so it is not left moving a view whose element
    // is gone.
    if (const auto& end = Step3EditingParts().endMoveDrag)
        end();
    SetCurrentView(nullptr);
    element->Parent()->DeleteChild(element);
}

// ---- The drag of a new element --------------------------------------------------

void TStep3Panel::DragHover(QPoint screenPoint) {
    // Each call starts from Nowhere, so leaving a card or layer also forgets it as the target.
    m_dropKind = TDropKind::Nowhere;
    m_targetWindow = nullptr;
    m_targetLayer = -1;
    const TStep3EditingParts& parts = Step3EditingParts();
    QWidget* bin = parts.findRecycleBin ? parts.findRecycleBin() : nullptr;
    // The recycle bin comes before everything else. Over it the kind stays Nowhere, which DragDrop
    // takes as giving the element up, even though the bin may lie on a program window.
    if (!Contains(bin, screenPoint)) {
        // A click into the program's own panels (an editor's field, the
        // gallery) never throws the new element away: it stays on its card.
        if (OnProgramWindow(screenPoint))
            m_dropKind = TDropKind::Stay;
        const std::vector<TCardWindow*> windows = CardWindows();
        // Goes from the end of the list, so where windows overlap the later one is chosen.
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            TCardWindow* window = *it;
            if (Contains(window->CardView(), screenPoint)) {
                m_dropKind = TDropKind::CardView;
                m_targetWindow = window;
                break;
            }
            // An empty result means the point is not on this window's montage desk. A negative
            // number means it is on the desk but on no layer: the search stops and the kind found
            // so far, usually Stay, remains.
            const std::optional<int> layer =
                parts.montageDeskLayerUnder ? parts.montageDeskLayerUnder(window, screenPoint) : std::nullopt;
            if (layer) {
                if (*layer >= 0) {
                    m_dropKind = TDropKind::Layer;
                    m_targetWindow = window;
                    m_targetLayer = *layer;
                }
                break;
            }
            // On the window but beside its card. Stopping here keeps a card that lies beneath this
            // window from becoming the target.
            if (Contains(window, screenPoint))
                break;
        }
    }
    if (m_guide)
        m_guide->Follow(screenPoint);
    if (!parts.setDragCursor)
        return;
    switch (m_dropKind) {
    case TDropKind::CardView: parts.setDragCursor(Qt::PointingHandCursor); break;
    case TDropKind::Layer: parts.setDragCursor(Qt::DragMoveCursor); break;
    case TDropKind::Stay: parts.setDragCursor(Qt::ForbiddenCursor); break;
    // Released there, it goes.
    case TDropKind::Nowhere: parts.setDragCursor(ScreenCursor(crDelete)); break;
    }
}

// Acts on the target stored by the last DragHover and uses the point just for the exact place. A
// new element thus ends in one of four ways: left where it is, taken back, moved within its card,
// or copied to another card.
void TStep3Panel::DragDrop(TElementView* view, QPoint screenPoint, int grabX, int grabY) {
    TElement* element = view ? view->Element() : nullptr;
    m_draggedView = nullptr;
    delete m_guide;
    if (!element || !element->Parent())
        return;
    TElement* ownCard = element->Parent();
    if (m_dropKind == TDropKind::Stay) {
        view->show();
        SetCurrentView(view);
        return;
    }
    // A window that closed after the last hover reads null here and leads to the same branch as
    // Nowhere.
    TCardWindow* target = m_dropKind == TDropKind::Nowhere ? nullptr : m_targetWindow.data();
    TCardView* targetView = target ? target->CardView() : nullptr;
    if (!target || !targetView || !target->Card()) {
        // Abandoned: the insert or paste is taken back.
        SetCurrentView(nullptr);
        ownCard->DeleteChild(element);
        return;
    }
    // The grab offset was taken in the dragged view's pixels, so that view's resolution is passed
    // along with the target's.
    const QPointF place = DropPlaceMm(targetView, targetView->PPI(), screenPoint, QPoint(grabX, grabY), view->PPI());
    if (target->Card() == ownCard) {
        view->show();
        // A drop on a layer changes the layer and keeps the place; a drop on the card changes the
        // place and keeps the layer.
        if (m_dropKind == TDropKind::Layer)
            element->MoveToLayer(m_targetLayer);
        else
            element->SetBounds(place.x(), place.y(), element->Width(), element->Height());
        SetCurrentView(view);
        return;
    }
    // Onto another card: a copy goes there, and the original only once the
    // copy has arrived.
    TCard* targetCard = target->Card();
    // Shown before the steps that can fail, so that each early return below leaves the element
    // visible on its own card.
    view->show();
    try {
        // The copy is read from the element's folder, so the present state has to be written there
        // first.
        SaveElement(element);
    } catch (const std::exception& error) {
        ReportToUser(QString::fromUtf8(error.what()));
        SetCurrentView(view);
        return;
    }
    // This is the target card's undo state, recorded before the copy joins it.
    RecordCardState(sCopyFromAnotherCardCaption(), targetCard);
    std::unique_ptr<TElement> copy = CopyElementIntoCard(targetCard, element->Folder());
    if (!copy) {
        SetCurrentView(view);
        return;
    }
    // A drop on the card itself says nothing about a layer, so the target window's current one is
    // used.
    const int layer = m_dropKind == TDropKind::Layer ? m_targetLayer : target->CurrentLayerIndex();
    TElement* arrived = targetCard->AddChild(std::move(copy), layer, true);
    if (m_dropKind == TDropKind::CardView)
        arrived->SetBounds(place.x(), place.y(), arrived->Width(), arrived->Height());
    // The selection is cleared before the original goes, so nothing stays selected after a move
    // between cards.
    SetCurrentView(nullptr);
    ownCard->DeleteChild(element);
}

// ---------------------------------------------------------------------------
// Hooks

TStep3Panel* Step3Film() {
    return dynamic_cast<TStep3Panel*>(FilmList().FindFilm(FilmClass<TStep3Panel>()));
}

void OpenStep3Film() {
    TStep3Panel* film = FilmList().Open<TStep3Panel>();
    if (!film)
        return;
    if (TBrindleMainPanel* panel = MainPanel()) {
        film->PlaceButtonsOnControlPanel(panel->ControlPanel(), panel->HolderForFilm()->geometry());
        film->AttachDropTarget(panel);
    }
    SetViewCreatedHook(
        [](QObject*, TElementView* view) {
            // A new view becomes the current one unless it takes no focus. StartElementDrag needs
            // this to find the view of the element just added.
            if (view->focusPolicy() != Qt::NoFocus)
                SetCurrentView(view);
        },
        film);
    // Clears the selection whichever view is deleted, not just when it is the current one.
    SetViewDeletingHook([](QObject*, TElementView*) { SetCurrentView(nullptr); }, film);
    TWindowsList* list = WindowsList();
    // The film may have been open already, and a second recepient would answer each notification
    // twice.
    if (list && !film->Recepient())
        film->SetRecepient(list->Registry().Register(std::make_unique<TStep3FilmRecepient>(film)));
    ShowAddressPanel(film);
    const TStep3EditingParts& parts = Step3EditingParts();
    if (parts.showRecycleBin)
        parts.showRecycleBin(film);
    // Windows opened before the recepient was registered have sent their notification already, so
    // they are joined here.
    for (TCardWindow* window : CardWindows())
        film->JoinWindow(window);
    if (list)
        list->ShowAll();
    film->UpdateFilm();
    if (const auto& showHelp = WorkbenchParts().showHelp)
        showHelp(film->HelpFile(), false);
    // The editors' films that take the gallery over hand it back to the step.
    film->MakeDefaultGalleryPlacement();
}

void CloseStep3Film() {
    // May be null when the film has already gone. The bin, the address panel and the cards are
    // still dealt with.
    TStep3Panel* film = Step3Film();
    // The sub-films close first: an insert under way stops.
    if (film && FilmList().CurrentFilm() && FilmList().FirstFilm() == film)
        FilmList().PopToFirstFilm();
    const TStep3EditingParts& parts = Step3EditingParts();
    if (parts.hideRecycleBin)
        parts.hideRecycleBin();
    HideAddressPanel();
    SetCurrentView(nullptr);
    // Comes after the sub-films are closed and the selection is cleared, so the cards are written
    // with no insert under way.
    WriteOpenCards();
    if (film)
        film->LeaveWindows();
}

void ConnectStep3() {
    // Just enters the pair of functions in the workbench's table; the step opens when the
    // workbench calls them.
    WorkbenchParts().steps[kEditStep] = {OpenStep3Film, CloseStep3Film};
    RegisterInscriptionEditorFilm();
    ConnectStep3Editing();
}
