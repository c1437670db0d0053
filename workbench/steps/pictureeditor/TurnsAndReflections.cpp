/*
 * Builds the film with two turn buttons and two mirror buttons, and makes each click one undoable
 * change of the current picture. The handlers hold no picture: each hands an undo caption and an
 * edit to ChangePictureCard, so the edit reaches whichever picture is current at the click. The
 * two turns wrap their edit in Framed, while the mirrors, which do not swap the element's sides,
 * pass theirs directly.
 */
#include "TurnsAndReflections.h"

#include "PictureEditorSkin.h"
#include "PictureToolParts.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/SkinParts.h"
#include "model/pictures/PictureElement.h"
#include "resources/strings/PictureEditorStrings.h"

namespace {

// Shared by the right turn and both mirrors; the left turn plays a wave of its own.
const QString kTurnSound = QStringLiteral("WAVE_01_3_2_4__TURN_RIGHT_BUTTON");

} // namespace

void TurnCurrentPictureLeft() {
    ChangePictureCard(sUndoTurnLeft(), Framed([](TPictureElement& p) { p.TurnLeft(); }));
}

TStep3TurnsAndReflectionsPanel::TStep3TurnsAndReflectionsPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep3TurnsAndReflectionsPanel"));
    SetHelpFile(QStringLiteral("S3Turns"));
    namespace PE = PictureEditorSkin;
    QWidget* base = FilmBase();
    // Centres the turn buttons in a height of 114. The mirror buttons' fixed top agrees with it:
    // (114 - 44) / 2 = 35.
    const int top = (114 - PE::kTurnButton.height()) / 2;
    m_turnLeft = SkinButton(base, "turn_left_button", PE::kTurnLeft, QPoint(40, top), sTurnLeftHint());
    m_turnRight = SkinButton(base, "turn_right_button", PE::kTurnRight, QPoint(40 + PE::kTurnButton.width() + 16, top),
                             sTurnRightHint());
    const QString middle = QStringLiteral("MIDDLEBRBUTTON");
    m_mirrorHorizontal = SkinSizableButton(base, "reflect_hor_button", middle, QRect(240, 35, 150, 44), {});
    m_mirrorHorizontal->SetCaption(sMirrorHorizontal());
    m_mirrorVertical = SkinSizableButton(base, "reflect_vertical_button", middle, QRect(406, 35, 150, 44), {});
    m_mirrorVertical->SetCaption(sMirrorVertical());

    m_turnLeft->OnClick = [](QObject*) {
        PlayWave(QStringLiteral("WAVE_01_3_2_4__TURN_LEFT_BUTTON"));
        TurnCurrentPictureLeft();
    };
    m_turnRight->OnClick = [](QObject*) {
        PlayWave(kTurnSound);
        ChangePictureCard(sUndoTurnRight(), Framed([](TPictureElement& p) { p.TurnRight(); }));
    };
    m_mirrorHorizontal->OnClick = [](QObject*) {
        PlayWave(kTurnSound);
        ChangePictureCard(sUndoMirrorHorizontal(), [](TPictureElement& p) { p.MirrorHorizontal(); });
    };
    m_mirrorVertical->OnClick = [](QObject*) {
        PlayWave(kTurnSound);
        ChangePictureCard(sUndoMirrorVertical(), [](TPictureElement& p) { p.MirrorVertical(); });
    };
}

void TStep3TurnsAndReflectionsPanel::UpdateFilm() {
    PictureToShow(this);
}

void OpenTurnsAndReflectionsFilm() {
    // Push can give null, so the film is filled only when there is one.
    if (auto* film = FilmList().Push<TStep3TurnsAndReflectionsPanel>())
        film->UpdateFilm();
}
