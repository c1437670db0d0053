#pragma once
// Steps V and VI in the workbench as the program wires them: the card windows,
// the page set-up's films, the PDF printer at 100 dpi (small sheets), a desktop
// and a clock of their own, and a double of the gallery that remembers what
// it was asked to show.

#include "CardWindowsFixture.h"
#include "WorkbenchFixtures.h"

#include "foundation/files/lib_Registry.h"
#include "model/ModelHooks.h"
#include "platform/PrintSpool.h"
#include "platform/Printer.h"
#include "tests/support/A4PageMarks.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/pagesetup/PageSetupWiring.h"
#include "workbench/pagesetup/Step6.h"

#include <QDir>
#include <QFile>

#include <optional>

class PageSetupInWorkbench : public CardWindowsInWorkbench {
protected:
    void SetUp() override {
        CardWindowsInWorkbench::SetUp();
        ConnectPageSetupSteps();
        ModelHooks().gallery.open = [this](const TGalleryRequest& request) { gallery = request; };
        TPrinter& printer = Printer();
        printer.Refresh();
        printer.SetPrinterIndex(printer.PdfPrinterIndex());
        printer.SetPaperSize(DMPAPER_A4);
        printer.SetOrientation(TPrinterOrientation::poPortrait);
        printer.SetResolution(100);
    }
    void TearDown() override {
        FilmList().CloseAllFilms();
        FreeMakeUp();
        TPrinter& printer = Printer();
        printer.SetPrinterIndex(printer.PdfPrinterIndex());
        printer.SetResolution(TPrinter::kResolution);
        SetSpooler({});
        SetSpoolFolder(QString());
        CardWindowsInWorkbench::TearDown();
    }

    // A page-marks file of A4 sheets with 2 x 5 cells of the size in mm, side
    // by side.
    QString pageMarks(const QString& name, double cardWidth, double cardHeight) {
        return WriteLines(storage, name,
                          A4SheetLinesWith({QStringLiteral("Name=Cards %1").arg(name), "Producer=Test",
                                            QStringLiteral("CardWidth=%1").arg(cardWidth),
                                            QStringLiteral("CardHeight=%1").arg(cardHeight), "SpaceCols=0",
                                            "BaseY=10"}));
    }
    static TStep6Panel* step6() { return dynamic_cast<TStep6Panel*>(FilmList().FindFilm(FilmClass<TStep6Panel>())); }
    static bool readDrawMarkers(bool fallback) {
        return ReadRegistryBool(RegistryRoot::CurrentUser, kPageSetupSettingsKey, QStringLiteral("DrawMarkers"),
                                fallback);
    }

    std::optional<TGalleryRequest> gallery;
    TestFolder desktop;
    ScopedVariable desktopDir{"BRINDLE_DESKTOP_DIR", desktop.path().toUtf8()};
    ScopedVariable clock{"BRINDLE_CLOCK", "2024-05-03T10:00:00"};
};
