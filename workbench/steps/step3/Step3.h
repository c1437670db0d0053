#pragma once
// Step III of the wizard: placing and editing inscriptions and pictures. Its
// film inserts text (by dragging its rectangle on the card) and pictures
// (from the gallery), and puts four buttons on the workbench's control panel:
// Delete, Copy, Paste and Gallery. Files dropped onto the workbench window
// are inserted too. While the step is shown every card window carries a Step
// III controller of its own, and any change of windows clears the current
// element.
//
// A new element from the gallery, a drop or a paste follows the mouse until
// it is dropped: on its own card it lands at the drop point, on another card
// a copy lands there and the original goes, on another of the program's
// windows it stays where it was put on its card; over the recycle bin or
// off the program's windows it is abandoned. While it waits for the click
// that places it, a note beside the pointer says so, and Escape abandons it.
//
// GUI thread only.

#include "PlacementGuide.h"

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"
#include "foundation/OwnedObject.h"

#include <QPoint>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class TCardWindow;
struct TGalleryRequest;
class TController;
class TElement;
class TElementView;
class TZRecepient;

class TStep3Panel : public TFilm {
    Q_OBJECT
public:
    // Where a new element being dragged would land: on a card view, on a
    // layer column of a montage desk, nowhere (it is abandoned), or on one
    // of the program's windows that takes no element (it stays where it was
    // put on its card).
    enum class TDropKind { CardView = 0, Layer = 1, Nowhere = 2, Stay = 3 };

    explicit TStep3Panel(QWidget* owner = nullptr);
    // Stops following the card windows and frees the buttons on the control panel.
    ~TStep3Panel() override;

    // Clears the current element.
    void UpdateFilm() override;
    // The drop target, the windows' recipient, the gallery and the view hooks go.
    void CloseFilm() override;

    // ---- Buttons ----
    void InsertTextClick();
    // Opens the gallery of pictures.
    void InsertPictureClick();
    // Makes that gallery the one the editors' films hand the gallery back to.
    void MakeDefaultGalleryPlacement();
    void DeleteClick();
    void CopyClick();
    void PasteClick();

    // ---- New elements ----
    // Inserts a picture file or copies a stored element onto the card of the
    // active window and lets it follow the mouse; true when the drag started.
    bool InsertFromGallery(const QString& path);
    // A double click in the gallery: as InsertFromGallery, handled exactly
    // when the drag started.
    void AcceptGalleryItem(const QString& path, bool& handled);
    // Files dropped onto the workbench window: the first one, when it is an
    // insertable file.
    void DropFiles(const QStringList& paths);

    // ---- The drag of a new element ----
    void DragHover(QPoint screenPoint);
    void DragDrop(TElementView* view, QPoint screenPoint, int grabX, int grabY);
    TDropKind DropKind() const { return m_dropKind; }
    // Escape while the new element waits: the drag ends and the element goes.
    void CancelPlacement();
    // The note of the new element waiting to be placed; none.
    TPlacementGuide* PlacementGuide() const { return m_guide; }

    // ---- The card windows ----
    // Gives the window a Step III controller of its own.
    void JoinWindow(TCardWindow* window);
    // Takes each window's Step III controller off (the window frees it).
    void LeaveWindows();
    TZRecepient* Recepient() const { return m_recepient; }
    void SetRecepient(TZRecepient* recepient) { m_recepient = recepient; }
    void ForgetRecepient() { m_recepient = nullptr; }

    // Moves the four buttons onto the workbench's control panel, in a row
    // below the film's area (filmArea, in the panel's coordinates), inside
    // the panel: the films of Step III fill their area, and the buttons stay
    // usable over every one of them.
    void PlaceButtonsOnControlPanel(QWidget* controlPanel, const QRect& filmArea);
    // The place of the row's button index (0 Delete .. 3 Gallery).
    static QRect ButtonRowPlace(int index, QSize controlPanel, const QRect& filmArea);
    // Takes files dropped onto the window.
    void AttachDropTarget(QWidget* window);

    TVelHorzSizableImgBtn* InsertTextButton() const { return m_insertText; }
    TVelHorzSizableImgBtn* InsertPictureButton() const { return m_insertPicture; }
    TVelHorzSizableImgBtn* DeleteButton() const { return m_delete; }
    TVelHorzSizableImgBtn* CopyButton() const { return m_copy; }
    TVelHorzSizableImgBtn* PasteButton() const { return m_paste; }
    TVelHorzSizableImgBtn* GalleryButton() const { return m_gallery; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Starts the drag of the element when its view is the current one.
    bool StartElementDrag(TElement* element);
    // Inserts the picture file (of the natural size when known, else as
    // measured) onto the card of the active window and lets it follow the mouse.
    bool InsertPicture(const QString& path, std::optional<QSizeF> naturalMm);
    // Adds a copy of the element folder to the card of the window.
    TElement* PasteElementFolder(TCardWindow* window, const QString& folder);
    void DetachDropTarget();
    // Stops following the card windows.
    void DetachRecepient();
    void OpenPictureGallery();
    // The gallery of pictures as Insert Image opens it.
    TGalleryRequest PictureGalleryRequest();

    TVelHorzSizableImgBtn* m_insertText = nullptr;
    TVelHorzSizableImgBtn* m_insertPicture = nullptr;
    // On the control panel while the step is shown; the film frees them.
    TOwnedObject<TVelHorzSizableImgBtn> m_delete;
    TOwnedObject<TVelHorzSizableImgBtn> m_copy;
    TOwnedObject<TVelHorzSizableImgBtn> m_paste;
    TOwnedObject<TVelHorzSizableImgBtn> m_gallery;

    TDropKind m_dropKind = TDropKind::Nowhere;
    QPointer<TCardWindow> m_targetWindow;
    int m_targetLayer = -1;
    QPointer<TElementView> m_draggedView;
    // Goes with the drag's floating window, or is freed at the drop.
    QPointer<TPlacementGuide> m_guide;
    QPointer<QWidget> m_dropWindow;
    TZRecepient* m_recepient = nullptr; // owned by the windows list's registry

    struct TWindowController {
        QPointer<TCardWindow> window;
        TController* controller; // owned by the window's stack
    };
    std::vector<TWindowController> m_controllers;
};

// The show and leave hooks of Step III.
void OpenStep3Film();
void CloseStep3Film();

// The step-3 film while it is open, or none.
TStep3Panel* Step3Film();

// Step III and the inscription editor join the workbench.
void ConnectStep3();
