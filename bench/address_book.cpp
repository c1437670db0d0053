// Saving a changed contact that is linked from 20 cards of 10 elements each
// (4 pictures and 6 inscriptions, two of them linked to the contact's Name and
// Tel cells): every card gets a shadow with its new texts and its thumbnail.

#include "BenchMain.h"
#include "BenchPictures.h"

#include "foundation/files/br_StorageFolders.h"
#include "model/Card.h"
#include "model/Shadows.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"
#include "platform/codecs/JpegFile.h"
#include "workbench/addressbook/AddressSlip.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times two address-book jobs on files in a temporary folder: saving a slip whose cells feed
// inscriptions, and reading a slip file. The first gets its data from LinkedContact, whose
// constructor builds everything before the timed loop starts. Both check their outcome and report
// a mismatch through SkipWithError, so a broken run does not pass for a fast one.
constexpr int kCards = 20;
constexpr int kPictures = 4;
constexpr int kInscriptions = 6;

struct LinkedContact {
    // Declared first and so destroyed last: the folder outlasts the slip that was loaded from it.
    QTemporaryDir dir;
    std::unique_ptr<TAddressSlip> slip;
    std::vector<QString> cardFolders;

    LinkedContact() {
        qputenv("BRINDLE_SCREEN_PPI", "96");
        qputenv("BRINDLE_USER_REGISTRY", (dir.path() + "/user").toUtf8());
        qputenv("BRINDLE_MACHINE_REGISTRY", (dir.path() + "/machine").toUtf8());
        // Must come before GetStorageFolder below, which would otherwise not look in the private
        // folder.
        SetMainStorageFolder(dir.path() + "/storage");
        const QString photo = dir.path() + "/photo.jpg";
        SaveJpegFile(bench::Photo(400, 300), photo, 90);
        const QString contact = GetStorageFolder(skAddressBook) + "/01.adr";
        QDir().mkpath(contact);
        slip = LoadAddressSlip(contact);
        for (int c = 0; c < kCards; ++c) {
            std::unique_ptr<TCard> card = CreateNewCard(QStringLiteral("Card %1").arg(c), "businesscard");
            card->SetBounds(0, 0, 90, 50);
            for (int i = 0; i < kPictures; ++i) {
                auto* picture =
                    static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
                picture->SetOriginalPicture(photo);
                picture->SetBounds(i * 22, 30, 20, 15);
            }
            std::vector<QString> inscriptions;
            for (int i = 0; i < kInscriptions; ++i) {
                auto* text = static_cast<TInscriptionElement*>(
                    card->AddChild(std::make_unique<TInscriptionElement>(), 0, false));
                // Tops run from 2 to 22 mm, so the last line ends at 26, above the pictures, which
                // start at 30.
                text->SetBounds(2, 2 + i * 4, 60, 4);
                text->TypeText(QStringLiteral("Line %1").arg(i));
                inscriptions.push_back(text->Folder());
            }
            SaveElement(card.get());
            // Only the first two inscriptions are linked, so one save of the slip concerns 2 x 20
            // = 40 of them.
            slip->LinkInscription("[0]Name", inscriptions[0]);
            slip->LinkInscription("[0]Tel", inscriptions[1]);
            // Only the path is kept; the card object itself goes at the end of each round.
            cardFolders.push_back(card->Folder());
        }
    }
};

void BM_SaveContactLinkedFrom20Cards(benchmark::State& state) {
    LinkedContact fixture;
    int round = 0;
    for (auto _ : state) {
        // The counter rises once a round and Tel reuses it, so both cells differ from the last
        // saved values: "Anna Smith 1" with "555 1", then 2 with 2.
        fixture.slip->SetCellValue("[0]Name", QStringLiteral("Anna Smith %1").arg(++round));
        fixture.slip->SetCellValue("[0]Tel", QStringLiteral("555 %1").arg(round));
        fixture.slip->Save();
    }
    // Checked after the loop, so that the lookups are not timed.
    for (const QString& folder : fixture.cardFolders)
        if (GetNewestShadow(folder).isEmpty())
            state.SkipWithError("a card got no shadow");
    state.counters["cards"] = kCards;
}
BENCHMARK(BM_SaveContactLinkedFrom20Cards)->Unit(benchmark::kMillisecond);

// A contact file of 4,000 lines that name no cell ("=", 12 kilobytes): each
// cell takes the next free number of the empty label.
void BM_ReadContactOfUnnamedCells(benchmark::State& state) {
    constexpr int kLines = 4000;
    QTemporaryDir dir;
    const QString path = dir.path() + "/slip.dat";
    QFile file(path);
    // Each line is 3 bytes, so a full write returns 12,000; a smaller count or -1 ends the run
    // here.
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray("=\r\n").repeated(kLines)) != 3 * kLines) {
        state.SkipWithError("the contact file could not be written");
        return;
    }
    // Flushes the buffered bytes before ReadSlipFile opens the file by its path.
    file.close();
    for (auto _ : state) {
        const std::vector<TSlipCell> cells = ReadSlipFile(path);
        // Numbering starts at 0, so the last of 4,000 cells is [3999].
        if (cells.size() != size_t(kLines) || cells.back().name != QStringLiteral("[3999]"))
            state.SkipWithError("the cells were not named as expected");
    }
    state.counters["cells"] = kLines;
}
BENCHMARK(BM_ReadContactOfUnnamedCells)->Unit(benchmark::kMillisecond);

} // namespace

// No beforeEnd is needed: the fixture is local to its benchmark and gone before the application
// object.
int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
