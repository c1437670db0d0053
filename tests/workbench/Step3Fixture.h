#pragma once
// The workbench with Step III wired in as the program wires it, except the
// editing on the card it takes from elsewhere: each window gets a controller
// double, and a drag started by the film is only recorded, so a test drops it
// where it likes. A picture editor double stands in when the program has none.

#include "StepsFixture.h"

#include "workbench/steps/step3/Step3Editing.h"
#include "workbench/steps/step3/Step3.h"

#include "model/Controller.h"
#include "model/cardwindow/CurrentElement.h"
#include "model/cardwindow/EditorFilms.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"

#include <QPointer>

class TStep3ControllerDouble : public TController {};

class TPictureEditorDouble : public TFilm {
public:
    using TFilm::TFilm;
};

// The drag the film started last.
struct TRecordedDrag {
    QPointer<TElementView> view;
    int grabX = 0;
    int grabY = 0;
    TDragHoverCallback hover;
    TDragDropCallback drop;
    int count = 0;
};

class Step3InWorkbench : public StepsInWorkbench {
protected:
    void SetUp() override {
        StepsInWorkbench::SetUp();
        addedPictureEditor = EditorFilms().try_emplace(kPictureClassName, FilmClass<TPictureEditorDouble>()).second;
        TStep3EditingParts& parts = Step3EditingParts();
        parts.createController = [] { return std::make_unique<TStep3ControllerDouble>(); };
        parts.startMoveDrag = [this](TElementView* view, int grabX, int grabY, TDragHoverCallback hover,
                                     TDragDropCallback drop) {
            drag.view = view;
            drag.grabX = grabX;
            drag.grabY = grabY;
            drag.hover = std::move(hover);
            drag.drop = std::move(drop);
            ++drag.count;
        };
        // The recorded drag has no floating window; it ends at the test's drop.
        parts.endMoveDrag = {};
        parts.moveDragLifetime = {};
    }
    void TearDown() override {
        SetCurrentView(nullptr);
        Step3EditingParts() = {};
        if (addedPictureEditor)
            EditorFilms().erase(kPictureClassName);
        StepsInWorkbench::TearDown();
    }
    // The recorded drag moves over the screen point and is released there.
    void dropAt(QPoint screenPoint) {
        ASSERT_TRUE(drag.view);
        drag.hover(screenPoint);
        drag.drop(drag.view, screenPoint, drag.grabX, drag.grabY);
        settle();
    }
    static TStep3Panel* film() { return Step3Film(); }

    TRecordedDrag drag;
    bool addedPictureEditor = false;
};
