#pragma once
// What the printing tests share: cards of one colour or showing where their
// top-left corner went, set-ups of them on the PDF printer at 100 dpi (small
// sheets, every position still exact), and the check of a picture of a sheet.

#include "foundation/files/br_StorageFolders.h"
#include "model/Card.h"
#include "model/elements/ElementFiles.h"
#include "platform/Printer.h"
#include "platform/codecs/BmpFile.h"
#include "tests/support/TestFolder.h"
#include "workbench/makeup/MakeUp.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

namespace printing_test {

constexpr TColor kBlue = RGBColor(0, 0, 255);
constexpr TColor kRed = RGBColor(255, 0, 0);
constexpr TColor kGreen = RGBColor(0, 160, 0);

inline QColor qColor(TColor color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Whether the pixel is the colour, within what picture compression and
// resampling change.
inline bool near(QColor actual, QColor expected, int tolerance = 24) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

inline QColor pixelOf(const TFastDIB& dib, int x, int y) {
    const uint8_t* p = dib.PixelAt(x, y);
    return QColor(p[2], p[1], p[0]);
}

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMainStorageFolder(m_storage.path());
        m_keptDocuments = qgetenv("BRINDLE_DOCUMENTS_DIR");
        qputenv("BRINDLE_DOCUMENTS_DIR", m_documents.path().toUtf8());
        TPrinter& printer = Printer();
        printer.SetPrinterIndex(printer.PdfPrinterIndex());
        printer.SetPaperSize(DMPAPER_A4);
        printer.SetOrientation(TPrinterOrientation::poPortrait);
        // 100 dpi keeps the sheets small; every position is still exact.
        printer.SetResolution(100);
    }
    void TearDown() override {
        FreeMakeUp();
        TPrinter& printer = Printer();
        printer.SetPrinterIndex(printer.PdfPrinterIndex());
        printer.SetResolution(TPrinter::kResolution);
        qputenv("BRINDLE_DOCUMENTS_DIR", m_keptDocuments);
        SetMainStorageFolder(QString());
    }

    // A picture stretched over a card shows where its top-left corner went:
    // the top-left quarter blue, the rest red.
    QString quarterPicture() {
        TFastDIB dib(40, 40, 24);
        dib.FillColor(kRed);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                uint8_t* p = dib.PixelAt(x, y);
                p[0] = 255, p[1] = 0, p[2] = 0;
            }
        const QString path = m_files.file("quarter.bmp");
        SaveBmpFile(dib, path);
        return path;
    }

    // A card saved in the Works folder, in one colour or showing the quarter picture.
    QString makeCard(const QString& name, double width, double height, TColor color, bool quarters = false) {
        std::unique_ptr<TCard> card = CreateNewCard(name, QStringLiteral("businesscard"));
        card->SetBounds(0, 0, width, height);
        card->SetColor(color);
        // The card colour would tint the picture: it is on for plain cards only.
        card->SetColorEnabled(!quarters);
        if (quarters) {
            card->SetBackgroundPicture(quarterPicture());
            card->SetBackgroundStretch(true);
            card->SetBackgroundEnabled(true);
        }
        SaveElement(card.get());
        return card->Folder();
    }

    TMakeUp& makeUpOf(const QStringList& folders, const QList<int>& quantities) {
        TMakeUp& makeUp = CreateMakeUp();
        for (qsizetype i = 0; i < folders.size(); ++i) {
            makeUp.AddCard(ReadMakeUpCardInfo(folders[i]).value());
            makeUp.SetQuantity(folders[i], quantities[i]);
        }
        return makeUp;
    }

    QStringList documents() const { return QDir(m_documents.path()).entryList(QDir::Files); }

    TestFolder m_storage;
    TestFolder m_files;
    TestFolder m_documents;
    QByteArray m_keptDocuments;
};


// Checks a picture of a sheet, whose pixels are the set-up's device pixels
// times `scale`: every card where its slot is, in its colour, the quarter card
// turned where its slot is turned, and crop marks exactly when asked.
inline void checkSheet(const QImage& sheet, const TMakeUp& makeUp, int pageIndex, bool marks, double scale,
                const QString& quarterFolder) {
    const auto at = [&](double x, double y) { return sheet.pixelColor(int(x * scale), int(y * scale)); };
    for (const TMakeUpCardSlot& slot : makeUp.GetPage(pageIndex).Slots()) {
        const bool quarters = makeUp.Jobs().GetFolder(slot.JobIndex) == quarterFolder;
        const double x = slot.X, y = slot.Y, w = slot.PlacedWidth(), h = slot.PlacedHeight();
        const QString where = QStringLiteral("page %1 slot at %2, %3%4")
                                  .arg(pageIndex)
                                  .arg(slot.X)
                                  .arg(slot.Y)
                                  .arg(slot.Turned ? " turned" : "");
        if (!quarters) {
            EXPECT_TRUE(near(at(x + w / 2, y + h / 2), qColor(kGreen))) << where.toStdString();
            EXPECT_TRUE(near(at(x + 3, y + 3), qColor(kGreen))) << where.toStdString();
            EXPECT_TRUE(near(at(x + w - 4, y + h - 4), qColor(kGreen))) << where.toStdString();
        } else {
            // The card's top-left quarter is blue: top left upright, top right turned.
            const double blueX = slot.Turned ? x + 3 * w / 4 : x + w / 4;
            const double redX = slot.Turned ? x + w / 4 : x + 3 * w / 4;
            EXPECT_TRUE(near(at(blueX, y + h / 4), qColor(kBlue))) << where.toStdString();
            EXPECT_TRUE(near(at(redX, y + h / 4), qColor(kRed))) << where.toStdString();
            EXPECT_TRUE(near(at(x + w / 2, y + 3 * h / 4), qColor(kRed))) << where.toStdString();
        }
        // Outside the card: white, but for the marks 3 pixels off its top-left corner.
        // (One pixel past the card's edge, as a PDF renderer may let a picture's edge
        // spill into the next pixel.)
        EXPECT_TRUE(near(at(x + w + 1, y + h / 2), Qt::white, 60)) << where.toStdString();
        const QColor mark = at(x - 3 + 1, y - 3);
        EXPECT_TRUE(marks ? near(mark, Qt::black, 60) : near(mark, Qt::white, 60)) << where.toStdString();
        EXPECT_TRUE(near(at(x + w / 2, y - 2), Qt::white, 60)) << where.toStdString();
    }
}

} // namespace printing_test
