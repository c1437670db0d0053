/*
 * Registers the view classes and the montage desk, then fills the hook tables through which the
 * model, the card windows and the workbench call one another. The lambdas look up the main panel
 * and the cards list when they are called, so neither has to exist yet when this runs.
 */
#include "CardWindowsWiring.h"

#include "CardsListView.h"

#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/ScreenCursors.h"
#include "workbench/mainpanel/WorkbenchParts.h"

#include "foundation/controls/VelCImage.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "model/Shadows.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/ElementView.h"
#include "model/cardwindow/MontageDesk.h"

void ConnectCardWindows() {
    RegisterViewClasses();
    ConnectMontageDesk();
    // Gives null while there is no main panel, so callers must allow for a missing work area.
    ModelHooks().workbench.workArea = []() -> QWidget* {
        TBrindleMainPanel* panel = MainPanel();
        return panel ? panel->HolderForWorkWindow() : nullptr;
    };
    CardWindowParts().newestShadow = [](const QString& cardFolder) { return GetNewestShadow(cardFolder); };
    CardWindowParts().takeOverNewestShadow = [](const QString& cardFolder) { TakeOverNewestShadow(cardFolder); };
    ModelHooks().workbench.window = []() -> QWidget* { return MainPanel(); };
    ModelHooks().workbench.showStep = [](int step) { ShowStep(step); };
    ModelHooks().workbench.deleteCursor = [] { return ScreenCursor(crDelete); };
    WorkbenchParts().openCardWindow = [](TCard* card) { OpenCardWindow(card); };
    // The new strip is not kept here, because it belongs to its host widget.
    WorkbenchParts().createCardsListView = [](QWidget* host, TVelImgBtn* back, TVelImgBtn* forward) {
        CreateCardsListView(CardsList(), host, back, forward);
    };
}
