// Pictures far larger than a card shows them, with the time and the peak
// resident memory of each:
//  - a card of 85 x 55 mm with 40 picture elements of 5 x 5 mm, each a PNG
//    of 8192 x 8192 pixels of about 260 KB (forty files of other bytes),
//    rendered at 300 dpi as printing renders it and at 96 as its thumbnail
//    is: first with the decoded pictures forgotten before each rendering
//    (/first), then again with the reduced pictures the first rendering kept
//    (/repeat);
//  - a 12000 x 9000 (108-megapixel) JPEG photograph as a picture element of
//    60 x 45 mm and as the card's stretched background, each at 600 dpi;
//  - the gallery's thumbnails of a folder of 40 hostile files (links to
//    /proc/self/pagemap, sparse files of 511 MB, PNGs of 8192 x 8192 and
//    161-byte JPEGs declaring 65500 x 65500), made on the workers.
//
// Peak memory only grows within a process: run one benchmark at a time
// (--benchmark_filter) to read each one's peak. BRINDLE_THREADS sets the
// worker threads.

#include "BenchCards.h"
#include "BenchMain.h"
#include "BenchMeasures.h"
#include "BenchPictures.h"

#include "foundation/files/br_StorageFolders.h"
#include "foundation/pictures/DecodedPictures.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/elements/ElementFiles.h"
#include "model/pictures/PictureElement.h"
#include "platform/Workers.h"
#include "platform/codecs/JpegFile.h"
#include "storage/gallery/GridThumbnailReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <atomic>
#include <memory>

namespace {

constexpr int kLargePngSide = 8192;
constexpr int kElements = 40;

// The large PNG, made once; each copy gets a text chunk after its header, so
// that it has bytes of its own (and is decoded on its own).
QByteArray LargePng(int index) {
    static const QByteArray png = bench::BandsPng(kLargePngSide, "bands");
    const QByteArray typed = "tEXtComment" + QByteArray(1, '\0') + QByteArray::number(index);
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(typed.size() - 4), chunk.data());
    chunk += typed;
    QByteArray crc(4, '\0');
    qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))),
                 crc.data());
    const qsizetype afterHeader = 8 + 25; // the signature and the IHDR chunk
    return png.left(afterHeader) + chunk + crc + png.mid(afterHeader);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

struct Fixture {
    QTemporaryDir dir;
    QString manyPngsCard;
    QString photoCard;
    QString photoBackgroundCard;
    QString hostileFolder;

    Fixture() {
        qputenv("BRINDLE_SCREEN_PPI", "96");
        SetMainStorageFolder(dir.path() + "/storage");
        manyPngsCard = MakeManyPngsCard();
        const QString photo = dir.filePath("photo.jpg");
        bench::WritePhotoJpeg(photo, 12000, 9000);
        photoCard = MakePhotoCard(photo, false);
        photoBackgroundCard = MakePhotoCard(photo, true);
        hostileFolder = MakeHostileFolder();
    }

    QString MakeManyPngsCard() {
        std::unique_ptr<TCard> card =
            CreateNewCard(QStringLiteral("Many large pictures"), QStringLiteral("businesscard"));
        card->SetBounds(0, 0, 85, 55);
        for (int i = 0; i < kElements; ++i) {
            const QString file = dir.filePath(QStringLiteral("large%1.png").arg(i));
            WriteFile(file, LargePng(i));
            auto* picture =
                static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
            picture->SetOriginalPicture(file);
            picture->SetBounds(2 + (i % 10) * 8, 2 + (i / 10) * 12, 5, 5);
        }
        SaveElement(card.get());
        return card->Folder();
    }

    QString MakePhotoCard(const QString& photo, bool asBackground) {
        std::unique_ptr<TCard> card =
            CreateNewCard(asBackground ? QStringLiteral("Photo background") : QStringLiteral("Photo"),
                          QStringLiteral("businesscard"));
        card->SetBounds(0, 0, 85, 55);
        if (asBackground) {
            card->SetBackgroundPicture(photo);
            card->SetBackgroundStretch(true);
            card->SetBackgroundEnabled(true);
        } else {
            auto* picture =
                static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
            picture->SetOriginalPicture(photo);
            picture->SetBounds(5, 5, 60, 45);
        }
        SaveElement(card.get());
        return card->Folder();
    }

    QString MakeHostileFolder() {
        const QString folder = dir.filePath("hostile");
        QDir().mkpath(folder);
        QByteArray jpeg = WriteJpeg(TFastDIB(16, 16, 8), 90); // greyscale: its frame header comes early
        const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
        qToBigEndian(quint16(65500), jpeg.data() + sof + 5);
        qToBigEndian(quint16(65500), jpeg.data() + sof + 7);
        jpeg.truncate(161);
        for (int i = 0; i < kElements / 4; ++i) {
            QFile::link(QStringLiteral("/proc/self/pagemap"), folder + QStringLiteral("/pagemap%1.png").arg(i));
            QFile sparse(folder + QStringLiteral("/sparse%1.jpg").arg(i));
            sparse.open(QIODevice::WriteOnly);
            sparse.resize(qint64(511) << 20);
            WriteFile(folder + QStringLiteral("/large%1.png").arg(i), LargePng(i));
            WriteFile(folder + QStringLiteral("/declaring%1.jpg").arg(i), jpeg);
        }
        return folder;
    }
};

Fixture& shared() {
    static Fixture fixture;
    return fixture;
}

// Every rendering decodes every picture.
void BM_CardOfManyLargePngs_first(benchmark::State& state) {
    std::unique_ptr<TCard> card = LoadCard(shared().manyPngsCard);
    for (auto _ : state) {
        state.PauseTiming();
        TDecodedPictures::Shared().Clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(RenderCardPicture(*card, int(state.range(0))));
    }
    state.counters["peak_MB"] = bench::PeakResidentMegabytes();
}
BENCHMARK(BM_CardOfManyLargePngs_first)->Arg(300)->Arg(96)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The renderings after a first one (not timed) find the reduced pictures it
// kept.
void BM_CardOfManyLargePngs_repeat(benchmark::State& state) {
    std::unique_ptr<TCard> card = LoadCard(shared().manyPngsCard);
    TDecodedPictures::Shared().Clear();
    RenderCardPicture(*card, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RenderCardPicture(*card, int(state.range(0))));
    state.counters["peak_MB"] = bench::PeakResidentMegabytes();
}
BENCHMARK(BM_CardOfManyLargePngs_repeat)
    ->Arg(300)
    ->Arg(96)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void BM_LargePhotoAsPicture(benchmark::State& state) {
    bench::RenderCardEachTime(state, shared().photoCard, int(state.range(0)));
}
BENCHMARK(BM_LargePhotoAsPicture)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_LargePhotoAsBackground(benchmark::State& state) {
    bench::RenderCardEachTime(state, shared().photoBackgroundCard, int(state.range(0)));
}
BENCHMARK(BM_LargePhotoAsBackground)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Every file of the folder through the grid's reader on the workers at once,
// as the gallery makes its thumbnails.
void BM_GridThumbnailsOfHostileFiles(benchmark::State& state) {
    const QDir folder(shared().hostileFolder);
    const QStringList names = folder.entryList(QDir::Files | QDir::System);
    for (auto _ : state) {
        std::atomic<int> made{0};
        Workers::forEach(int(names.size()), [&](int i) {
            QSize size;
            if (ReadGridThumbnail(folder.filePath(names[i]), 100, size))
                ++made;
        });
        state.counters["thumbnails"] = made.load();
    }
    state.counters["peak_MB"] = bench::PeakResidentMegabytes();
}
BENCHMARK(BM_GridThumbnailsOfHostileFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    const bench::PrivatePlaces places;
    return bench::RunBenchmarks(argc, argv);
}
