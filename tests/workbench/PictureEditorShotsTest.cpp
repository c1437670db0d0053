// Pictures of the picture editor and of each of its tool films over a card
// with a picture, saved to the build folder (screenshots/picture-editor-*.png)
// to be looked at; each film shows the picture with its own change made (a
// hue turn, a shadow, a shape, a turn, a crop rectangle, a mosaic). Drawn
// offscreen, and on a real X11 display when the tests run under xvfb-run with
// QT_QPA_PLATFORM=xcb; a picture that cannot be saved fails its test.

#include "PictureEditorFixture.h"

#include "tests/support/Screenshots.h"

#include "workbench/steps/pictureeditor/WorkWithColors.h"
#include "workbench/steps/pictureeditor/ShadowAndRelief.h"
#include "workbench/steps/pictureeditor/Forms.h"
#include "workbench/steps/pictureeditor/TurnsAndReflections.h"
#include "workbench/steps/pictureeditor/Crop.h"
#include "workbench/steps/pictureeditor/TileFill.h"
#include "workbench/steps/pictureeditor/ArtTools.h"

#include "foundation/br_Measures.h"
#include "foundation/controls/VelImgBtn.h"
#include "model/cardwindow/SelectionController.h"
#include "platform/codecs/BmpFile.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

struct Shot {
    const char* name;
    // The art-tools menu's button to open, -1 for the editor, -2 for the menu.
    int tool;
    // The change the picture shows in the film.
    void (*change)(TPictureElement& picture, const QString& folder);
};

// A round shape mask: black (kept) inside a white (cut away) square.
QString WriteDisc(const QString& folder) {
    const QString path = folder + QStringLiteral("/disc.bmp");
    TFastDIB dib(64, 64, 24);
    for (int y = 0; y < 64; ++y) {
        uint8_t* p = dib.ScanLine(y);
        for (int x = 0; x < 64; ++x, p += 3) {
            const bool inside = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 31 * 31;
            p[0] = p[1] = p[2] = inside ? 0 : 255;
        }
    }
    SaveBmpFile(dib, path);
    return path;
}

const Shot kShots[] = {
    {"editor", -1, nullptr},
    {"art-tools", -2, nullptr},
    {"colors", 0, [](TPictureElement& p, const QString&) { p.SetHue(120); }},
    {"shadow", 1,
     [](TPictureElement& p, const QString&) {
         p.SetShadow(true);
         p.SetBump(true);
     }},
    {"shape", 2,
     [](TPictureElement& p, const QString& folder) {
         p.SetFormPicture(WriteDisc(folder));
         p.SetFormed(true);
     }},
    {"turns", 3, [](TPictureElement& p, const QString&) { p.TurnLeft(); }},
    {"crop", 4, nullptr},
    {"mosaic", 5,
     [](TPictureElement& p, const QString&) {
         p.SetTileWidth(9);
         p.SetTileHeight(6);
         p.SetTexture(true);
     }},
};

class PictureEditorShots : public PictureEditorInWorkbench, public ::testing::WithParamInterface<Shot> {
protected:
    void SetUp() override {
        SetMeasureUnit(QStringLiteral("mm"));
        PictureEditorInWorkbench::SetUp();
        standInGallery();
        window->SetZoom(2.0);
        settle();
        select();
    }
};

TEST_P(PictureEditorShots, TheFilmOverACardWithAPicture) {
    const Shot& shot = GetParam();
    if (shot.change) {
        shot.change(*element(), storage.path());
        settle();
        select();
    }
    if (shot.tool != -1)
        film<TStep3PictureEditorPanel>()->EditPictureClick();
    if (shot.tool >= 0) {
        film<TStep3ArtToolsPanel>()->ToolButton(shot.tool)->Click();
        ASSERT_EQ(FilmList().CurrentFilm()->PreviousFilm(), FilmList().FindFilm(FilmClass<TStep3ArtToolsPanel>()));
    }
    if (auto* crop = film<TStep3CropPanel>()) {
        TElementView* cardView = window->CardView();
        const QPoint from = view()->mapTo(cardView, QPoint(30, 16));
        const QPoint to = view()->mapTo(cardView, QPoint(view()->width() - 40, view()->height() - 12));
        crop->Selection()->MouseDown(cardView, Qt::LeftButton, {}, from.x(), from.y());
        crop->Selection()->MouseMove(cardView, {}, to.x(), to.y());
        crop->Selection()->MouseUp(cardView, Qt::LeftButton, {}, to.x(), to.y());
    }
    QCoreApplication::processEvents();
    const QString path = ScreenshotPath(QStringLiteral("picture-editor-%1.png").arg(QLatin1String(shot.name)));
    QFile::remove(path);
    ASSERT_TRUE(MainPanel()->grab().toImage().save(path));
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Films, PictureEditorShots, ::testing::ValuesIn(kShots), [](const auto& info) {
    return QString::fromLatin1(info.param.name).remove(QLatin1Char('-')).toStdString();
});

} // namespace
