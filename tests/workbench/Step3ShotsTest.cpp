// Pictures of Step III in the workbench, saved to the build folder
// (screenshots/) to be looked at: the film with its four buttons on the
// control panel, the insert-text film, the inscription editor and the font
// film. Drawn offscreen, and on a real X11 display under xvfb-run with
// QT_QPA_PLATFORM=xcb; a picture that cannot be saved fails its test.

#include "Step3Fixture.h"

#include "tests/support/Screenshots.h"

#include "workbench/steps/step3/InscriptionEditor.h"

#include "model/cardwindow/InscriptionView.h"
#include "model/cardwindow/PictureView.h"

#include <gtest/gtest.h>

namespace {

class Step3Shots : public Step3InWorkbench {
protected:
    void SetUp() override {
        Step3InWorkbench::SetUp();
        standInGallery();
        card = openCardInStep(3, QStringLiteral("Harbour Cafe"));
        card->SetColor(RGBColor(243, 227, 195));
        const QString photo = storage.file(QStringLiteral("photo.jpg"));
        WriteGradient(photo, 300, 200);
        auto* picture = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, true));
        picture->SetOriginalPicture(photo);
        picture->SetBounds(4, 4, 24, 16);
        inscription =
            static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, true));
        inscription->SetBounds(31, 5, 55, 16);
        inscription->TypeText(QStringLiteral("Harbour Cafe\nFresh fish daily"));
        SetCurrentView(nullptr);
        settle();
    }
    void shoot(const QString& name) {
        settle();
        ASSERT_TRUE(SaveScreenshot(MainPanel(), name)) << name.toStdString();
    }
    void selectInscription() {
        auto* view = CurrentCardWindow()->CardView()->findChild<TInscriptionView*>();
        ASSERT_NE(view, nullptr);
        SetCurrentView(view);
        settle();
        ASSERT_NE(dynamic_cast<TStep3InscriptionEditorPanel*>(FilmList().CurrentFilm()), nullptr);
    }
    TCard* card = nullptr;
    TInscriptionElement* inscription = nullptr;
};

} // namespace

TEST_F(Step3Shots, TheFilmWithItsButtonsOnTheControlPanel) {
    ASSERT_EQ(film()->DeleteButton()->parentWidget(), MainPanel()->ControlPanel());
    ASSERT_TRUE(film()->PasteButton()->isVisible());
    EXPECT_TRUE(film()->InsertPictureButton()->isEnabled()) << "the gallery is there, as for the user";
    EXPECT_TRUE(film()->GalleryButton()->isEnabled());
    shoot(QStringLiteral("step3.png"));
}

TEST_F(Step3Shots, TheInsertTextFilm) {
    film()->InsertTextClick();
    shoot(QStringLiteral("step3-insert-text.png"));
}

TEST_F(Step3Shots, TheInscriptionEditor) {
    selectInscription();
    inscription->SetSelection(0, 0, 0, 7);
    inscription->SetBold(true);
    inscription->ClearSelection();
    FilmList().CurrentFilm()->UpdateFilm();
    shoot(QStringLiteral("step3-inscription-editor.png"));
}

TEST_F(Step3Shots, TheFontFilm) {
    selectInscription();
    dynamic_cast<TStep3InscriptionEditorPanel*>(FilmList().CurrentFilm())->SelectFontClick();
    shoot(QStringLiteral("step3-font-film.png"));
}
