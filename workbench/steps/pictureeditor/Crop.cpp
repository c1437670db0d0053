/*
 * Runs a cropping session that belongs to the film: StartCropping hides the frame and installs a
 * selection controller, whose callback keeps m_rect up to date. ApplyClick turns that rectangle
 * into millimetres of the picture view, crops and closes the film. StopCropping ends the session
 * and may be called repeatedly, since starting, closing and destroying the film all go through it.
 */
#include "Crop.h"

#include "PictureToolParts.h"

#include "workbench/steps/StepFilmParts.h"

#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/ControllerStack.h"
#include "model/cardwindow/CurrentElement.h"
#include "model/cardwindow/PictureView.h"
#include "model/cardwindow/SelectionController.h"
#include "model/cardwindow/SkinParts.h"
#include "model/pictures/PictureElement.h"
#include "resources/strings/PictureEditorStrings.h"
#include "resources/strings/StepStrings.h"

#include <QLabel>

TStep3CropPanel::TStep3CropPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep3CropPanel"));
    SetHelpFile(QStringLiteral("S3Crop"));
    QWidget* base = FilmBase();
    QLabel* label = FilmLabel(base, "Label1", sCropExplanation(), QPoint(24, 24));
    label->setWordWrap(true);
    label->setGeometry(24, 20, 440, 72);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_apply = SkinSizableButton(base, "apply_button", QStringLiteral("MIDDLEBRBUTTON"), QRect(500, 35, 128, 44), {});
    m_apply->SetCaption(sAccept());
    m_apply->OnClick = [this](QObject*) { ApplyClick(); };
}

TStep3CropPanel::~TStep3CropPanel() {
    StopCropping();
}

void TStep3CropPanel::StartCropping() {
    // Ends an earlier session first, so a second start can't leave two rubber bands or hide the
    // frame twice.
    StopCropping();
    HideCurrentFrame();
    // Set before the early return below: the frame is already hidden, and StopCropping must show
    // it again even if no band could be started.
    m_frameHidden = true;
    m_rect = TRect(0, 0, -1, -1);
    TCardWindow* window = CurrentCardWindow();
    if (!window || !CurrentPictureView())
        return;
    m_window = window;
    m_selection = StartSelectionRectangle(window->CardView(), [this](TRect& rect) { m_rect = rect; });
}

void TStep3CropPanel::StopCropping() {
    if (m_selection) {
        // Off the window it was put on, whichever window is current now.
        if (m_window && m_window->Controllers().Contains(m_selection.get())) {
            // A band on top is popped; one that has another controller above it is taken out of
            // the middle, so that the other one stays.
            if (m_window->TopController() == m_selection.get())
                m_window->PopController();
            else
                m_window->Controllers().Remove(m_selection.get());
        }
        // The stack holds a plain pointer, so the controller is destroyed only after it has been
        // taken off. If the window itself is gone, the QPointer is null and only this step
        // remains.
        m_selection.reset();
    }
    m_window = nullptr;
    if (m_frameHidden) {
        // Clearing the flag keeps the destructor from showing the frame a second time after
        // CloseFilm has done it.
        m_frameHidden = false;
        ShowCurrentFrame();
    }
}

void TStep3CropPanel::CloseFilm() {
    StopCropping();
}

void TStep3CropPanel::ApplyClick() {
    TPictureView* view = CurrentPictureView();
    // Without a dragged rectangle, a view or the original window nothing is changed, and the click
    // merely closes the film.
    if (!m_rect.IsEmpty() && view && m_window) {
        const QWidget* cardView = m_window->CardView();
        // The rectangle is in card view pixels but the crop is measured from the picture view's
        // own corner, so each point goes through global coordinates into the view. Its PPI then
        // gives millimetres: 48 pixels at 96 PPI are 12.7 mm.
        const auto toMm = [&](int x, int y) {
            const QPoint at = view->mapFromGlobal(cardView->mapToGlobal(QPoint(x, y)));
            return QPointF(PixelsToMm(at.x(), view->PPI()), PixelsToMm(at.y(), view->PPI()));
        };
        const QPointF topLeft = toMm(m_rect.Left, m_rect.Top);
        const QPointF bottomRight = toMm(m_rect.Right, m_rect.Bottom);
        ChangePictureCard(sUndoCrop(), [&](TPictureElement& picture) {
            picture.Crop(topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y());
        });
    }
    // Comes last because closing the film clears m_window, which the conversion above needs.
    FilmList().PopFilm();
}

void OpenCropFilm() {
    if (auto* film = FilmList().Push<TStep3CropPanel>())
        film->StartCropping();
}
