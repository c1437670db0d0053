#pragma once
// The print run of Step VI: sends every page of the current page set-up to the
// selected printer, each page on its own sheet, with crop marks when asked.
//
// Before anything is printed, jobs whose card folder is gone are dropped (no
// folder is ever created for them; the set-up is marked changed) and the pages
// laid out anew, also when the printer's metrics changed since the layout. A
// set-up without a card on any page prints nothing and says so.
//
// The PDF printer writes a new file in the user's Documents folder, named after
// the set-up ("Business cards.pdf" for one without a name, " 01" ... added when
// the name is taken), which the result names.
//
// A run that fails is abandoned, not finished: the PDF printer's file is
// removed. The hourglass cursor shows while the run works; whichever way it
// ends, every picture is freed and a moment later the memory goes back
// (TJobMemory).
// However many pages the run has, a card is held as pixels only while a
// worker thread renders and encodes it, and encoded only while a page still
// to come shows it.
//
// GUI thread only.

#include <QString>

class TMakeUp;

enum class TPrintOutcome {
    Printed,
    PrinterNotSet,      // the printer object lists no printer
    PrinterNotSelected, // none is selected
    NoPageSetup,        // no set-up, or no card on any of its pages
    Failed,             // the run was abandoned
};

struct TPrintResult {
    TPrintOutcome Outcome = TPrintOutcome::Printed;
    // The text shown in the message window; empty when none was shown.
    QString Message;
    // The PDF document written by the PDF printer; empty otherwise.
    QString PdfFile;
    // The sheets printed.
    int Pages = 0;
};

// Prints the set-up (none: the "Page Setup is not specified" message) on the
// selected printer, drawing crop marks when drawCutMarks is true, and shows
// the outcome's message in the message window.
TPrintResult PrintMakeUp(TMakeUp* makeUp, bool drawCutMarks);
