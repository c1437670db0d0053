#pragma once
// A work area with the process's lists of open cards and card windows, for
// tests of the card windows: cards are made in the test storage, windows
// open in a work area of 900 x 500 pixels, the screen has 96 pixels per inch.

#include "CardTestSupport.h"

#include "model/CardsList.h"
#include "model/WindowsList.h"
#include "model/cardwindow/CardWindow.h"
#include "model/elements/ElementFiles.h"
#include "tests/support/ScopedVariable.h"

#include <QApplication>
#include <QWidget>

#include <memory>

class CardWindowSandbox : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        area = std::make_unique<QWidget>();
        area->resize(900, 500);
        area->show();
        ModelHooks().workbench.workArea = [this] { return area.get(); };
        CreateWindowsList(CardsList());
    }
    void TearDown() override {
        if (TWindowsList* windows = WindowsList())
            windows->CloseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReleaseCardsList();
        area.reset();
        CardWindowParts() = {};
        CardTest::TearDown();
    }

    // A saved card of 90 x 50 mm, open in the cards list.
    TCard* openCard(const QString& name) {
        std::unique_ptr<TCard> card = CreateNewCard(name, QStringLiteral("businesscard"));
        card->SetBounds(0, 0, 90, 50);
        SaveElement(card.get());
        TCard* raw = card.get();
        CardsList().Add(std::move(card));
        return raw;
    }
    TCardWindow* openWindow(const QString& name) { return OpenCardWindow(openCard(name)); }
    // Lets deferred deletions happen.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScopedVariable ppi{"BRINDLE_SCREEN_PPI", "96"};
    std::unique_ptr<QWidget> area;
};
