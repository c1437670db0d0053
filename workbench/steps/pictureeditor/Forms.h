#pragma once
// The shape of a picture: a mask picture from the Forms folder of the
// storage, switched on and off, stretched to the picture or not.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"

class TVelHorzSizableImgBtn;
class TVelImgBtn;

class TStep3FormsPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep3FormsPanel(QWidget* owner = nullptr);

    void UpdateFilm() override;
    void CloseFilm() override;

    // With a shape file the switch turns the shape on or off; without one it
    // opens the gallery of shapes instead.
    void FormSwitchClick();
    void SelectFormClick();

    TVelImgBtn* FormSwitch() const { return m_formOnOff; }
    TVelImgBtn* StretchFormSwitch() const { return m_stretchForm; }
    TVelHorzSizableImgBtn* SelectFormButton() const { return m_selectForm; }

private:
    TVelImgBtn* m_formOnOff = nullptr;
    TVelImgBtn* m_stretchForm = nullptr;
    TVelHorzSizableImgBtn* m_selectForm = nullptr;
};

void OpenFormsFilm();

// The files the shape gallery shows: lower-case ".gif", ".jpg", ".bmp",
// ".tga" and ".fdib".
bool IsShapeFileShown(const QString& path);
// The gallery's double click on a shape file: a JPEG, GIF or BMP, TGA or
// FDIB file becomes the current picture's shape, switched on, after one card
// state; anything else is left to the gallery (false).
bool ApplyShapeToCurrentPicture(const QString& path);
