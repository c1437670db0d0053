#pragma once
// What the card-window benchmarks share: a work area for card windows, a
// card window showing a card of 90 x 50 mm with 50 elements (25 pictures with
// shadow and an elliptic shape, 25 inscriptions) at 96 pixels per inch, and a
// picture with every effect on.

#include "model/Card.h"
#include "model/CardsList.h"
#include "model/ElementClasses.h"
#include "model/ModelHooks.h"
#include "model/WindowsList.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/ElementView.h"
#include "model/cardwindow/InscriptionView.h"
#include "model/cardwindow/PictureView.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"

#include "BenchPictures.h"

#include "foundation/files/br_StorageFolders.h"
#include "foundation/pictures/VelPNG.h"
#include "platform/Color.h"
#include "platform/codecs/JpegFile.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace bench {

// Hue shift, hidden colour, shape mask (the element's form picture must be
// set), relief and shadow.
inline void SetEveryEffect(TPictureElement& element) {
    element.SetHue(30);
    element.SetHideColor(true);
    element.SetColorToHide(RGBColor(250, 250, 250));
    element.SetColorFuzziness(5);
    element.SetFormed(true);
    element.SetBump(true);
    element.SetBumpHeight(1);
    element.SetShadow(true);
    element.SetShadowChain(false);
    element.SetShadowLength(2);
    element.SetShadowBlur(1);
}

// A work area of 1000 x 700 pixels shown offscreen at 96 pixels per inch,
// with the windows list over the cards list, the registry hives, temp files
// and storage in a private folder. Its end closes the card windows and lets
// go of the cards before the work area goes: make a fixture built on it a
// process-wide object (Shared in BenchMain.h), so that it ends before the
// application object.
struct CardWindowPlace {
    QTemporaryDir dir;
    std::unique_ptr<QWidget> area = std::make_unique<QWidget>();
    TCardWindow* window = nullptr;

    CardWindowPlace() {
        qputenv("BRINDLE_SCREEN_PPI", "96");
        qputenv("BRINDLE_USER_REGISTRY", (dir.path() + "/user").toUtf8());
        qputenv("BRINDLE_MACHINE_REGISTRY", (dir.path() + "/machine").toUtf8());
        qputenv("BRINDLE_TEMP_DIR", (dir.path() + "/temp").toUtf8());
        SetMainStorageFolder(dir.path() + "/storage");
        RegisterElementClasses();
        area->resize(1000, 700);
        area->show();
        ModelHooks().workbench.workArea = [this] { return area.get(); };
        CreateWindowsList(CardsList());
    }
    ~CardWindowPlace() {
        if (TWindowsList* windows = WindowsList())
            windows->CloseAll();
        ReleaseCardsList();
        ModelHooks().workbench.workArea = nullptr;
    }
    CardWindowPlace(const CardWindowPlace&) = delete;
    CardWindowPlace& operator=(const CardWindowPlace&) = delete;

    // The card joins the cards list and its window opens in the work area.
    void Open(std::unique_ptr<TCard> card) {
        TCard* raw = card.get();
        CardsList().Add(std::move(card));
        window = OpenCardWindow(raw);
    }
};

// A card of 90 x 50 mm with 50 elements in its window.
struct CardWindowFixture : CardWindowPlace {
    CardWindowFixture() {
        SaveJpegFile(bench::Photo(400, 300), dir.path() + "/photo.jpg", 90);
        SavePngFile(bench::Ellipse(200, 150), dir.path() + "/ellipse.png");

        std::unique_ptr<TCard> card = CreateNewCard(QStringLiteral("Bench"), QStringLiteral("businesscard"));
        card->SetBounds(0, 0, 90, 50);
        for (int i = 0; i < 25; ++i) {
            auto* picture =
                static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
            picture->SetOriginalPicture(dir.path() + "/photo.jpg");
            picture->SetFormPicture(dir.path() + "/ellipse.png");
            picture->SetFormed(true);
            picture->SetShadow(true);
            picture->SetShadowLength(2);
            picture->SetBounds((i % 5) * 17, (i / 5) * 9, 16, 10);
            auto* text =
                static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, false));
            text->SetBounds((i % 5) * 17 + 1, (i / 5) * 9 + 2, 15, 5);
            text->TypeText(QStringLiteral("Line %1").arg(i));
        }
        SaveElement(card.get());
        Open(std::move(card));
    }
    // Every view draws anew: their kept pictures are out of date.
    void Invalidate() {
        for (auto* view : window->CardView()->findChildren<TPictureView*>()) {
            view->RenderPicture();
            view->update();
        }
        for (auto* view : window->CardView()->findChildren<TInscriptionView*>())
            view->update();
    }
    QImage Grab() { return window->grab().toImage(); }
};

} // namespace bench
