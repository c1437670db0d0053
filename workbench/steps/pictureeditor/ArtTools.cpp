/*
 * Lays out a row of picture tools from a table local to the constructor: each entry gives one
 * column with a button and a caption below it. A click plays the entry's sound and then calls its
 * open function, which brings up that tool's film. The opener refreshes the menu only when the
 * film list really returned a new film.
 */
#include "ArtTools.h"

#include "PictureEditorSkin.h"
#include "WorkWithColors.h"
#include "ShadowAndRelief.h"
#include "Forms.h"
#include "TurnsAndReflections.h"
#include "Crop.h"
#include "TileFill.h"

#include "workbench/steps/StepFilmParts.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/SkinParts.h"
#include "resources/strings/PictureEditorStrings.h"

#include <QLabel>

namespace {

constexpr int kColumnWidth = 110;
constexpr int kLeft = 12;
constexpr int kTop = 12;

struct TTool {
    const char* name;
    QString family;
    QString caption;
    const char* sound;
    void (*open)();
};

} // namespace

TStep3ArtToolsPanel::TStep3ArtToolsPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TStep3ArtToolsPanel"));
    SetHelpFile(QStringLiteral("S3Picture"));
    namespace PE = PictureEditorSkin;
    // The order here fixes both the column and the index that ToolButton takes. The array has
    // exactly kToolCount entries, and one left out would be filled with null pointers that the
    // loop below would use, so change the count and the table together.
    const TTool tools[kToolCount] = {
        {"color_button", PE::kColors, sArtColorSettings(), "WAVE_01_3_2_2__OPEN_WORK_WITH_COLORS",
         OpenWorkWithColorsFilm},
        {"shadow_and_relief_button", PE::kShadow, sArtShadowAndRelief(), "WAVE_01_3_2_2__OPEN_SHADOWS_AND_RELIEF",
         OpenShadowAndReliefFilm},
        {"form_button", PE::kShape, sArtImageShape(), "WAVE_01_3_2_2__OPEN_FORM", OpenFormsFilm},
        {"turns_and_reflections_button", PE::kTurns, sArtTurnsAndMirrors(), "WAVE_01_3_2_2__OPEN_TURNS_AND_REFLECTIONS",
         OpenTurnsAndReflectionsFilm},
        {"crop_button", PE::kCrop, sArtCrop(), "WAVE_01_3_2_2__OPEN_CROP", OpenCropFilm},
        {"tile_button", PE::kMosaic, sArtMosaic(), "WAVE_01_3_2_2__OPEN_TILE_FILL", OpenTileFillFilm},
    };
    QWidget* base = FilmBase();
    for (int i = 0; i < kToolCount; ++i) {
        const TTool& tool = tools[i];
        const int column = kLeft + i * kColumnWidth;
        // Centres the button in its column: column 2 starts at 12 + 2 * 110 = 232, and half of the
        // width the button leaves free is added to that.
        TVelImgBtn* button =
            SkinButton(base, tool.name, tool.family,
                       QPoint(column + (kColumnWidth - PE::kToolButton.width()) / 2, kTop), tool.caption);
        const QByteArray labelName = QByteArray(tool.name) + "_label";
        QLabel* label = FilmLabel(base, labelName.constData(), tool.caption, QPoint(column, kTop));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        // FilmLabel has sized the label to its text at a provisional place. This final geometry
        // gives it the full column width to wrap in and puts it 3 pixels below the button.
        label->setGeometry(column, kTop + PE::kToolButton.height() + 3, kColumnWidth, 44);
        // The table is gone once the constructor returns, so the handler copies the sound name and
        // the function pointer instead of referring to the entry.
        button->OnClick = [sound = QString::fromLatin1(tool.sound), open = tool.open](QObject*) {
            PlayWave(sound);
            open();
        };
        m_buttons[size_t(i)] = button;
    }
}

void OpenArtToolsFilm() {
    if (auto* film = FilmList().Push<TStep3ArtToolsPanel>())
        film->UpdateFilm();
}
