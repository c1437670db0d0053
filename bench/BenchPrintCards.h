#pragma once
// Ten different business cards as a user prints them: each with a
// photograph-like background picture of its own stretched over it, a picture
// element and a two-line inscription, saved in a private storage, and the A4
// page set-up of the PDF printer at 600 dpi that holds them.

#include "BenchCards.h"
#include "BenchMeasures.h"
#include "BenchPictures.h"

#include "foundation/files/br_StorageFolders.h"
#include "model/Card.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"
#include "platform/Printer.h"
#include "platform/codecs/JpegFile.h"
#include "workbench/makeup/MakeUp.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace bench {

struct TenPrintCards {
    QTemporaryDir dir;
    QStringList cards;

    TenPrintCards() {
        for (const char* folder : {"/Storage", "/Documents", "/Pictures", "/Desktop"})
            QDir().mkpath(dir.path() + folder);
        SetMainStorageFolder(dir.path() + "/Storage");
        qputenv("BRINDLE_DOCUMENTS_DIR", (dir.path() + "/Documents").toUtf8());
        for (int i = 0; i < 10; ++i)
            cards << MakeCard(i);
        TPrinter& printer = Printer();
        printer.SetPrinterIndex(printer.PdfPrinterIndex());
        printer.SetPaperSize(DMPAPER_A4);
        printer.SetOrientation(TPrinterOrientation::poPortrait);
        printer.SetResolution(600);
    }

    QString MakeCard(int i) {
        const QString background = dir.path() + QStringLiteral("/Pictures/background%1.jpg").arg(i);
        const QString logo = dir.path() + QStringLiteral("/Pictures/logo%1.jpg").arg(i);
        SaveJpegFile(Photo(1600, 1000, i), background, 90);
        SaveJpegFile(Photo(800, 800, 100 + i), logo, 90);
        std::unique_ptr<TCard> card = CardWithBackground(i, background);
        auto* picture = static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
        picture->SetOriginalPicture(logo);
        picture->SetBounds(5, 5, 20, 20);
        auto* text =
            static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, false));
        text->SetBounds(30, 10, 50, 20);
        text->SetFontSize(12);
        text->TypeText(QStringLiteral("Jane Doe %1\nDesigner, Quillon & Sons").arg(i));
        SaveElement(card.get());
        return card->Folder();
    }

    // A set-up of the ten cards `copies` times each, in that order.
    TMakeUp& MakeUp(int copies = 1) const {
        TMakeUp& makeUp = CreateMakeUp();
        for (const QString& folder : cards) {
            makeUp.AddCard(ReadMakeUpCardInfo(folder).value());
            makeUp.SetQuantity(folder, copies);
        }
        return makeUp;
    }
};

} // namespace bench
