#pragma once
// Cropping a picture: while the film is open a rubber band on the card view
// of the window it was opened on takes the rectangle to keep; Accept crops
// the picture to it (one card state) and closes the film. The selection frame
// stays hidden meanwhile. Closing the film, however it closes, takes the
// rubber band off its window again.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"
#include "model/cardwindow/CardWindow.h"
#include "platform/Geometry.h"

#include <QPointer>

#include <memory>

class TSelectionController;
class TVelHorzSizableImgBtn;

class TStep3CropPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep3CropPanel(QWidget* owner = nullptr);
    ~TStep3CropPanel() override;

    // Hides the frame, empties the rectangle and puts a rubber band on the
    // current card window for the current view.
    void StartCropping();
    void CloseFilm() override;

    // Crops to the rectangle when there is one, then closes the film.
    void ApplyClick();

    // The rectangle in the card view's pixels; empty (0, 0, -1, -1) until one
    // is dragged.
    const TRect& CropRect() const { return m_rect; }
    TSelectionController* Selection() const { return m_selection.get(); }
    TCardWindow* CropWindow() const { return m_window; }
    TVelHorzSizableImgBtn* ApplyButton() const { return m_apply; }

private:
    // Takes the rubber band off its window and shows the frame again (once).
    void StopCropping();

    TVelHorzSizableImgBtn* m_apply = nullptr;
    TRect m_rect{0, 0, -1, -1};
    std::unique_ptr<TSelectionController> m_selection;
    QPointer<TCardWindow> m_window;
    bool m_frameHidden = false;
};

void OpenCropFilm();
