#pragma once
// The workbench with the card windows and the strip of open cards wired in as
// the program wires them, a storage of its own, a screen of 96 pixels per
// inch and a work area of 1024 x 565 pixels.

#include "foundation/controls/VelTripleCImage.h"

#include "MainWorkbenchSandbox.h"

#include "workbench/cardwindows/CardWindowsWiring.h"
#include "workbench/cardwindows/CardsListView.h"

#include "foundation/controls/VelCImage.h"
#include "foundation/files/br_StorageFolders.h"
#include "model/Card.h"
#include "model/ModelHooks.h"
#include "model/cardwindow/CardWindow.h"
#include "model/elements/ElementFiles.h"
#include "tests/support/ScopedVariable.h"
#include "tests/support/TestFolder.h"

#include "platform/codecs/JpegFile.h"

#include <QCoreApplication>

// A gradient picture of the size, as a photograph's colours run.
inline void WriteGradient(const QString& path, int width, int height) {
    TFastDIB dib(width, height, 24);
    for (int y = 0; y < height; ++y) {
        uint8_t* p = dib.ScanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            p[0] = uint8_t(180 + 75 * x / width);
            p[1] = uint8_t(90 + 100 * y / height);
            p[2] = uint8_t(40 + 60 * (x + y) / (width + height));
        }
    }
    SaveJpegFile(dib, path, 90);
}

class CardWindowsInWorkbench : public MainWorkbenchSandbox {
protected:
    void SetUp() override {
        MainWorkbenchSandbox::SetUp();
        SetMainStorageFolder(storage.path());
        SetDesktopWorkAreaProvider([] { return TRect(0, 0, 1024, 565); });
        ConnectCardWindows();
    }
    void TearDown() override {
        CardWindowParts() = {};
        MainWorkbenchSandbox::TearDown();
    }
    // A saved card of the size in the Works folder; its "Source" folder.
    QString storedCard(const QString& name, double width = 90, double height = 50) {
        std::unique_ptr<TCard> card = CreateNewCard(name, QStringLiteral("businesscard"));
        card->SetBounds(0, 0, width, height);
        SaveElement(card.get());
        return card->Folder();
    }
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A gallery that opens nothing, where the program always has one: the
    // buttons that open it show as the user sees them, for pictures of the
    // program. Gone with the model's hooks at the end of the test.
    static void standInGallery() {
        ModelHooks().gallery.open = [](const TGalleryRequest&) {};
    }
    TCardsListView* strip() const {
        return MainPanel()->HeaderTileImage()->findChild<TCardsListView*>();
    }

    ScopedVariable ppi{"BRINDLE_SCREEN_PPI", "96"};
    TestFolder storage;
};

