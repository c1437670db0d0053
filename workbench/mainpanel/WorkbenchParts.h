#pragma once
// The table of the parts the main workbench calls but does not own: the films
// of the wizard's steps, the card window, the strip of open cards, the
// settings film, the error report and the help viewer. Each part fills its
// entries once at program start (ProgramEntry). An entry left empty means the
// part is not in this program: a step without films shows an empty film
// holder, and a button whose part is missing is disabled.
//
// GUI thread only.

#include "model/WizardSteps.h"

#include <QString>

#include <array>
#include <functional>

class QWidget;
class TCard;
class TVelImgBtn;

// What one wizard step runs when it is shown and when it is left.
struct TStepHooks {
    std::function<void()> open;  // opens the step's first film
    std::function<void()> close; // the step's leave hook
};

struct TWorkbenchParts {
    // Indexed by step, kFirstStep to kLastStep (model/WizardSteps.h); entry 0
    // is unused.
    std::array<TStepHooks, kLastStep + 1> steps;

    // Opens a card window for a card that is already in the list of open cards.
    std::function<void(TCard* card)> openCardWindow;
    // Creates the strip of open cards on its host with its two scroll buttons.
    std::function<void(QWidget* host, TVelImgBtn* back, TVelImgBtn* forward)> createCardsListView;
    // Opens the settings film.
    std::function<void()> openSettingsFilm;
    // Shows the dialog that sends an error report.
    std::function<void()> showSendErrorDialog;
    // Help viewer: the window it places itself by, a page by keyword
    // (forced: shown even when the user chose not to see it again), and closing it.
    std::function<void(QWidget* referenceWindow)> setHelpReferenceWindow;
    std::function<void(const QString& keyword, bool forced)> showHelp;
    std::function<void()> closeHelp;
    // Context help ("What is this?"): the next click on a control opens its page.
    std::function<void()> startContextHelp;
};

// The program's one table.
TWorkbenchParts& WorkbenchParts();
