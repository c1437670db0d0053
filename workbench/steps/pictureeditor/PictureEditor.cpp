/*
 * Edits the size, proportion lock and source file of the current picture, and leads on to the art
 * tools. Edits leave the controls as requests: a handler reads the field or switch, passes a
 * change with its undo caption to the shared picture functions, then calls UpdateFilm to show what
 * the picture actually accepted. Replacing the file runs through the gallery instead, with a
 * filter and an apply function that work without the film. ConnectPictureEditor registers the film
 * for picture elements and must run before it can be found under that name.
 */
#include "PictureEditor.h"

#include "PictureToolParts.h"
#include "ArtTools.h"

#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/steps/StepFilmParts.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/CurrentElement.h"
#include "model/cardwindow/EditorFilms.h"
#include "model/cardwindow/SkinParts.h"
#include "model/elements/ElementFiles.h"
#include "model/pictures/PictureElement.h"
#include "resources/strings/PictureEditorStrings.h"
#include "resources/strings/StepStrings.h"

#include <algorithm>

namespace {

constexpr QSize kWideButton{128, 44};

} // namespace

// Decides which files the gallery offers as a replacement; PNG is accepted here, unlike for
// shapes.
bool IsReplacementPicture(const QString& path) {
    return IsGifOrBmpFile(path) || IsJpegFile(path) || IsPngFile(path) || IsFdibFile(path) || IsTgaFile(path);
}

bool ReplaceCurrentPicture(const QString& path) {
    return ChangePictureCard(sUndoReplaceImage(), [&path](TPictureElement& picture) {
        // A file that can't be loaded is reported instead of letting the exception out through
        // ChangePictureCard, and the film is then refreshed to show the picture as it stands.
        try {
            picture.SetOriginalPicture(path);
        } catch (const std::exception& error) {
            ReportToUser(QString::fromUtf8(error.what()));
        }
        RefreshCurrentFilm();
    });
}

TStep3PictureEditorPanel::TStep3PictureEditorPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep3PictureEditorPanel"));
    SetHelpFile(QStringLiteral("S3Picture"));
    QWidget* base = FilmBase();
    FilmLabel(base, "sizes_label", sSize(), QPoint(24, 12));
    // The fields take 36 to 62 and 72 to 98 down the film, so their common middle is 67. The lock
    // and restore buttons are 26 high and start at 54, which centres them on that same line.
    m_size = SizeFields(base, QRect(24, 36, 76, 26), QPoint(146, 54), QPoint(182, 54), sRestorePictureSizeHint(),
                        [this](TElEdit* edit) { ApplySize(edit); });
    const QString middle = QStringLiteral("MIDDLEBRBUTTON");
    m_editPicture = SkinSizableButton(base, "edit_picture_button", middle, QRect(QPoint(250, 36), kWideButton), {});
    m_editPicture->SetCaption(sEditImage());
    m_changePicture = SkinSizableButton(base, "change_picture_button", middle, QRect(QPoint(394, 36), kWideButton), {});
    m_changePicture->SetCaption(sReplaceImage());

    m_size.chain->OnClick = [this](QObject*) { ChainClick(); };
    m_size.restore->OnClick = [this](QObject*) { RestoreSizeClick(); };
    m_editPicture->OnClick = [this](QObject*) { EditPictureClick(); };
    m_changePicture->OnClick = [this](QObject*) { ChangePictureClick(); };
}

void TStep3PictureEditorPanel::UpdateFilm() {
    // Captions and the gallery button are refreshed before the check for a picture, since neither
    // depends on one.
    ShowUnitCaptions(FilmBase());
    m_changePicture->setEnabled(GalleryAvailable());
    const TPictureElement* picture = PictureToShow(this);
    if (!picture)
        return;
    m_size.width->SetText(LengthText(picture->Width()));
    m_size.height->SetText(LengthText(picture->Height()));
    m_size.chain->SetDown(picture->AspectLock().on);
}

void TStep3PictureEditorPanel::CloseFilm() {
    TellGalleryFilmClosed(this);
}

void TStep3PictureEditorPanel::ApplySize(TElEdit* edit) {
    TPictureElement* picture = CurrentPictureElement();
    if (!picture)
        return;
    // The field that called decides the side; a field other than the width counts as the height.
    const bool isWidth = edit == m_size.width;
    double minWidth = 0, minHeight = 0;
    picture->GetMinimumSize(minWidth, minHeight);
    // The text is turned into millimetres first, because the picture's sides and both limits are
    // in millimetres. Text that is no number arrives here as one unit and is then treated like any
    // typed size.
    const double typed = TypedLength(edit->Text());
    // A field left as it shows the side changes nothing and records nothing.
    if (IsSameLength(QStringLiteral("mm"), typed, isWidth ? picture->Width() : picture->Height())) {
        // Rewrites the fields even though the picture stays as it is, so stray blanks or a
        // different spelling of the same length give way to the standard text.
        UpdateFilm();
        return;
    }
    // Keeps the side between the picture's minimum and the storage limit: with a minimum of 5 mm,
    // a typed 2 mm becomes 5 mm. std::clamp requires the minimum not to exceed the limit.
    const double side = std::clamp(typed, isWidth ? minWidth : minHeight, kMaxStoredLengthMm);
    ChangePicture(sUndoChangeImageSize(), Framed([isWidth, side](TPictureElement& element) {
                      if (isWidth)
                          element.SetWidth(side);
                      else
                          element.SetHeight(side);
                  }));
    // Both sides are read back, so a limited value, or a change to the side that wasn't typed,
    // appears at once.
    UpdateFilm();
}

void TStep3PictureEditorPanel::ChainClick() {
    // The position after the click is the wanted state; it is copied into the change, and
    // UpdateFilm then sets the button from the picture's own lock.
    const bool down = m_size.chain->Down();
    ChangePictureOnOff(sUndoConstrainProportions(), down,
                       [down](TPictureElement& picture) { picture.SetSaveAspect(down); });
    UpdateFilm();
}

void TStep3PictureEditorPanel::RestoreSizeClick() {
    // Wrapped in Framed like the change in ApplySize, as this too alters the picture's size.
    ChangePicture(sUndoRestoreSizeToOriginal(), Framed([](TPictureElement& picture) { picture.ResetToPictureSize(); }));
    UpdateFilm();
}

void TStep3PictureEditorPanel::ChangePictureClick() {
    // Checked again at the click, because the button's enabled state dates from the last
    // UpdateFilm.
    if (!GalleryAvailable())
        return;
    PlayWave(QStringLiteral("WAVE_01_3_2__REPLACE_IMAGE_BUTTON"));
    OpenPictureGallery(this, sReplaceImageGalleryCaption(), {}, IsReplacementPicture, ReplaceCurrentPicture);
}

void TStep3PictureEditorPanel::EditPictureClick() {
    PlayWave(QStringLiteral("WAVE_01_3_2__OPEN_PICTURE_EDITOR"));
    OpenArtToolsFilm();
}

void ConnectPictureEditor() {
    // The key is the element's class name. Running this twice is harmless, as insert_or_assign
    // replaces the entry instead of adding another.
    EditorFilms().insert_or_assign(QStringLiteral("TPictureElement"), FilmClass<TStep3PictureEditorPanel>());
}
