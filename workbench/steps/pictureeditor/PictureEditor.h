#pragma once
// The picture editor: the film over the Step III film while a picture is the
// current element. It edits the picture's size in the user's unit and its
// proportion lock, puts the picture's own size back, replaces the picture
// file from the gallery and opens the art-tools menu. Each change records one
// undo state of the element (of the card for a new file) first.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"
#include "workbench/steps/StepFilmParts.h"

class TElEdit;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

class TStep3PictureEditorPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep3PictureEditorPanel(QWidget* owner = nullptr);

    // Without a current view every film above the step's first closes;
    // otherwise the picture's size and lock are shown.
    void UpdateFilm() override;
    void CloseFilm() override;

    // A size field committed: the typed length (1 in the user's unit when it
    // is no number, the element's minimum when below it) becomes the side.
    void ApplySize(TElEdit* edit);
    void ChainClick();
    void RestoreSizeClick();
    // Opens the gallery to replace the picture file.
    void ChangePictureClick();
    void EditPictureClick();

    TElEdit* WidthEdit() const { return m_size.width; }
    TElEdit* HeightEdit() const { return m_size.height; }
    TVelImgBtn* ChainButtonControl() const { return m_size.chain; }
    TVelImgBtn* RestoreButton() const { return m_size.restore; }
    TVelHorzSizableImgBtn* EditPictureButton() const { return m_editPicture; }
    TVelHorzSizableImgBtn* ChangePictureButton() const { return m_changePicture; }

private:
    TSizeFields m_size;
    TVelHorzSizableImgBtn* m_editPicture = nullptr;
    TVelHorzSizableImgBtn* m_changePicture = nullptr;
};

// The picture files that can replace a picture: GIF or BMP, JPEG, PNG, FDIB
// and TGA, by their extension.
bool IsReplacementPicture(const QString& path);
// The gallery's double click on a replacement: one card state, then the
// current picture takes the file; false without a current picture.
bool ReplaceCurrentPicture(const QString& path);

// Makes the picture editor the editor film of picture elements. Run once at
// program start.
void ConnectPictureEditor();
