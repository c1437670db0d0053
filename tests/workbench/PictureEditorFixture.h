#pragma once
// A card window in the workbench with one picture (40 x 20 mm at 10, 10 mm,
// from a JPEG photograph) made the current element over a first film, so that
// the picture editor is the current film; helpers to reach the films and to
// act as the user.

#include "CardWindowsFixture.h"

#include "workbench/steps/pictureeditor/PictureEditor.h"

#include "foundation/Films.h"
#include "foundation/controls/VelFacedButton.h"
#include "foundation/controls/VelSlider.h"
#include "model/CardHistory.h"
#include "model/CardsList.h"
#include "model/cardwindow/CurrentElement.h"
#include "model/cardwindow/EditorFilms.h"
#include "model/cardwindow/PictureView.h"
#include "model/pictures/PictureElement.h"

#include <QTest>

// The step's film the editors open over.
class TFirstFilmDouble : public TFilm {
public:
    using TFilm::TFilm;
};

class PictureEditorInWorkbench : public CardWindowsInWorkbench {
protected:
    void SetUp() override {
        CardWindowsInWorkbench::SetUp();
        ConnectPictureEditor();
        ASSERT_TRUE(OpenRecentWork(storedCard(QStringLiteral("Harbour Cafe"))));
        card = CardsList().CurrentCard();
        card->SetColor(RGBColor(243, 227, 195));
        photo = storage.file(QStringLiteral("photo.jpg"));
        WriteGradient(photo, 400, 200);
        picture = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, true));
        picture->SetOriginalPicture(photo);
        picture->SetBounds(10, 10, 40, 20);
        window = CurrentCardWindow();
        FilmList().OpenFilm(FilmClass<TFirstFilmDouble>());
        select();
        ASSERT_NE(film<TStep3PictureEditorPanel>(), nullptr);
    }
    void TearDown() override {
        SetCurrentView(nullptr);
        FilmList().CloseAllFilms();
        EditorFilms().clear();
        CardWindowsInWorkbench::TearDown();
    }
    // The picture's view in the window (anew: undoing a card state rebuilds it).
    TPictureView* view() const { return window ? window->CardView()->findChild<TPictureView*>() : nullptr; }
    // The picture element the window shows now.
    TPictureElement* element() const {
        TPictureView* v = view();
        return v ? v->PictureElement() : nullptr;
    }
    void select() { SetCurrentView(view()); }
    template <class K>
    static K* film() {
        return dynamic_cast<K*>(FilmList().CurrentFilm());
    }
    int undoCount() const { return GetCardHistory(card)->UndoCount(); }
    QString undoCaption() const { return GetCardHistory(card)->UndoCaption(); }
    void undo() {
        window->UndoClick();
        settle();
    }
    // A toggle clicked as the user clicks it: its state flips, then its handler runs.
    static void toggle(TVelFacedButton* button) {
        button->SetDown(!button->Down());
        button->Click();
    }
    // The user drags the slider's thumb from where it is to the value and lets go.
    static void release(TVelSlider* slider, int value) {
        slider->resize(slider->Max() - slider->Min() + TVelSlider::kThumbWidth, 22);
        const auto x = [&](int v) { return v - slider->Min() + TVelSlider::kThumbWidth / 2; };
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(x(slider->Value()), 10));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(x(value), 10));
        ASSERT_EQ(slider->Value(), value);
    }

    TCard* card = nullptr;
    TPictureElement* picture = nullptr;
    TCardWindow* window = nullptr;
    QString photo;
};
