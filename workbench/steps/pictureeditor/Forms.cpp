/*
 * Lets the user put a mask on the current picture and switch or stretch it. The switches change
 * the picture through ChangePictureOnOff, while a new mask comes from the gallery, which is given
 * a filter for its list and a function to apply the chosen file. UpdateFilm goes the other way and
 * sets the controls from the picture, so the picture's state and not the button's is what finally
 * shows.
 */
#include "Forms.h"

#include "PictureToolParts.h"

#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/steps/StepFilmParts.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/SkinParts.h"
#include "model/pictures/PictureElement.h"
#include "resources/strings/PictureEditorStrings.h"

#include <QFileInfo>

bool IsShapeFileShown(const QString& path) {
    static const QStringList kShown{QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("bmp"),
                                    QStringLiteral("tga"), QStringLiteral("fdib")};
    // Only the last suffix counts, in any letter case: "star.GIF" is shown, while "star.jpeg" is
    // not, because the list has just "jpg".
    return kShown.contains(QFileInfo(path).suffix().toLower());
}

// An empty path or another file type returns false before any card state is made. Otherwise the
// result is that of ChangePictureCard.
bool ApplyShapeToCurrentPicture(const QString& path) {
    if (path.isEmpty() || !(IsJpegFile(path) || IsGifOrBmpFile(path) || IsTgaFile(path) || IsFdibFile(path)))
        return false;
    return ChangePictureCard(sUndoReplaceShape(), [&path](TPictureElement& picture) {
        // If the file can't be loaded, SetFormed is skipped and the user gets the message. The
        // exception ends here, so a failed load doesn't change the returned value, and the film is
        // refreshed in both cases.
        try {
            picture.SetFormPicture(path);
            picture.SetFormed(true);
        } catch (const std::exception& error) {
            ReportToUser(QString::fromUtf8(error.what()));
        }
        RefreshCurrentFilm();
    });
}

TStep3FormsPanel::TStep3FormsPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep3FormsPanel"));
    SetHelpFile(QStringLiteral("S3Forms"));
    QWidget* base = FilmBase();
    m_formOnOff = FilmSwitch(base, "form_on_off_switch", 13, QPoint(24, 24));
    FilmLabel(base, "form_on_off_label", sActivateShape(), QPoint(52, 25));
    m_stretchForm = FilmSwitch(base, "stretch_form_switch", 14, QPoint(24, 64));
    FilmLabel(base, "stretch_form_label", sStretchShape(), QPoint(52, 65));
    m_selectForm =
        SkinSizableButton(base, "select_form_button", QStringLiteral("MIDDLEBRBUTTON"), QRect(300, 34, 180, 44), {});
    m_selectForm->SetCaption(sSelectShape());

    m_formOnOff->OnClick = [this](QObject*) { FormSwitchClick(); };
    m_stretchForm->OnClick = [this](QObject*) {
        // By the time of the click handler the switch already has its new position; it is read
        // once so that the undo entry and the change agree.
        const bool on = m_stretchForm->Down();
        ChangePictureOnOff(sUndoStretchShape(), on, [on](TPictureElement& p) { p.SetFormStretched(on); });
    };
    m_selectForm->OnClick = [this](QObject*) { SelectFormClick(); };
}

void TStep3FormsPanel::UpdateFilm() {
    const TPictureElement* picture = PictureToShow(this);
    // Set before the check for a picture, so the button follows the gallery even when there is
    // nothing to show.
    m_selectForm->setEnabled(GalleryAvailable());
    if (!picture)
        return;
    m_formOnOff->SetDown(picture->Form().formed);
    m_stretchForm->SetDown(picture->Form().stretched);
    // Stretching can be switched only while the shape is on.
    m_stretchForm->setEnabled(picture->Form().formed);
}

void TStep3FormsPanel::CloseFilm() {
    // Tells the gallery that this film, which was handed to it as owner in SelectFormClick, is
    // closing.
    TellGalleryFilmClosed(this);
}

void TStep3FormsPanel::FormSwitchClick() {
    const TPictureElement* picture = CurrentPictureElement();
    if (!picture)
        return;
    const bool on = m_formOnOff->Down();
    // Having a name is not enough: the mask file must also exist on disk. Otherwise the click
    // leads to the gallery, whichever way the switch was moved.
    if (!picture->Form().picture.isEmpty() && IsExistingFile(picture->GetFormPicturePath()))
        ChangePictureOnOff(sUndoPlaceShape(), on, [on](TPictureElement& p) { p.SetFormed(on); });
    else
        SelectFormClick();
    // Puts the switch back in line with the picture. If it was pressed with no mask and none was
    // chosen, the shape is still off and the switch comes up again.
    UpdateFilm();
}

void TStep3FormsPanel::SelectFormClick() {
    // Needed besides the disabled button, because FormSwitchClick calls this directly.
    if (!GalleryAvailable())
        return;
    PlayWave(QStringLiteral("WAVE_01_3_2_6__SELECT_FORM"));
    OpenPictureGallery(this, sShapeGalleryCaption(), GetStorageFolder(skForms), IsShapeFileShown,
                       ApplyShapeToCurrentPicture);
}

void OpenFormsFilm() {
    if (auto* film = FilmList().Push<TStep3FormsPanel>())
        film->UpdateFilm();
}
