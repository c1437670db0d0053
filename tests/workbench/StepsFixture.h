#pragma once
// The workbench with the card windows and Steps I and II wired in as the
// program wires them; helpers to reach the step films and to act as the user.

#include "CardWindowsFixture.h"

#include "workbench/steps/StepControllerBinding.h"
#include "workbench/steps/StepsWiring.h"
#include "workbench/steps/Step1.h"
#include "workbench/steps/Step2.h"

#include "foundation/controls/VelFacedButton.h"
#include "foundation/files/lib_Files.h"
#include "model/CardHistory.h"
#include "model/CardsList.h"
#include "model/WindowsList.h"

#include <QTest>

class StepsInWorkbench : public CardWindowsInWorkbench {
protected:
    void SetUp() override {
        CardWindowsInWorkbench::SetUp();
        ConnectSteps();
    }
    // A stored card opened in the workbench, then the step shown.
    TCard* openCardInStep(int step, const QString& name = QStringLiteral("Alpha")) {
        EXPECT_TRUE(OpenRecentWork(storedCard(name)));
        ShowStep(step);
        settle();
        return CardsList().CurrentCard();
    }
    static int undoCount(TCard* card) { return GetCardHistory(card)->UndoCount(); }
    static QString undoCaption(TCard* card) { return GetCardHistory(card)->UndoCaption(); }
    // A synthetic click of the left button in the middle of the control.
    static void clickOn(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }
    // A toggle clicked as the user clicks it: its state flips, then its handler runs.
    static void toggle(TVelFacedButton* button) {
        button->SetDown(!button->Down());
        button->Click();
    }
};
