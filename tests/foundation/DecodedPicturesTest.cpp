#include "foundation/pictures/DecodedPictures.h"

#include "platform/Errors.h"
#include "platform/Workers.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

// A "decoder" that makes a picture as wide as the file's first byte and
// counts its calls.
struct CountingDecoder {
    std::atomic<int> calls{0};

    TDecodedPictures::Decoder function() {
        return [this](const QString& path) {
            ++calls;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("unreadable");
            const QByteArray bytes = file.readAll();
            if (bytes.startsWith("bad"))
                throw EInvalidGraphic(QStringLiteral("damaged"));
            return TFastDIB(uint8_t(bytes.at(0)), 10, 32);
        };
    }
};

} // namespace

TEST(DecodedPictures, APictureIsKeptUntilItsFileHoldsOtherBytes) {
    TestFolder folder;
    TDecodedPictures pictures(1 << 20);
    CountingDecoder decoder;
    const QString path = folder.write("a.jpg", "\x05-one");

    const auto first = pictures.Get(path, 0, decoder.function());
    EXPECT_EQ(pictures.Get(path, 0, decoder.function()), first);
    EXPECT_EQ(decoder.calls, 1);
    // Another purpose decodes the file for itself.
    EXPECT_NE(pictures.Get(path, 1, decoder.function()), first);
    EXPECT_EQ(decoder.calls, 2);

    // Written again at once with as many bytes: no time or size can tell.
    folder.write("a.jpg", "\x07-one");
    const auto second = pictures.Get(path, 0, decoder.function());
    EXPECT_EQ(decoder.calls, 3);
    EXPECT_EQ(second->Width(), 7);
    EXPECT_EQ(first->Width(), 5); // still valid for its holder

    pictures.Clear();
    EXPECT_EQ(pictures.KeptBytes(), 0);
    pictures.Get(path, 0, decoder.function());
    EXPECT_EQ(decoder.calls, 4);
}

TEST(DecodedPictures, AFailedDecodingRaisesEveryTimeAndKeepsNothing) {
    TestFolder folder;
    TDecodedPictures pictures(1 << 20);
    CountingDecoder decoder;
    const QString path = folder.write("bad.jpg", "bad data");
    EXPECT_THROW(pictures.Get(path, 0, decoder.function()), EInvalidGraphic);
    EXPECT_THROW(pictures.Get(path, 0, decoder.function()), EInvalidGraphic);
    EXPECT_EQ(decoder.calls, 2);
    EXPECT_EQ(pictures.KeptBytes(), 0);
    EXPECT_THROW(pictures.Get(folder.file("missing.jpg"), 0, decoder.function()), EFOpenError);
}

TEST(DecodedPictures, TheLeastRecentlyUsedPictureGoesBeyondTheBudget) {
    TestFolder folder;
    // Room for two pictures of 100 x 10 at 32 bits with their files, not three.
    TDecodedPictures pictures(2 * (4000 + 1000));
    CountingDecoder decoder;
    const QString a = folder.write("a.jpg", "da"), b = folder.write("b.jpg", "db"), c = folder.write("c.jpg", "dc");
    const QString huge = folder.write("huge.jpg", "\xff");
    pictures.Get(a, 0, decoder.function());
    pictures.Get(b, 0, decoder.function());
    pictures.Get(a, 0, decoder.function()); // a is now the more recent
    pictures.Get(c, 0, decoder.function());
    EXPECT_EQ(decoder.calls, 3);
    pictures.Get(a, 0, decoder.function());
    pictures.Get(c, 0, decoder.function());
    EXPECT_EQ(decoder.calls, 3);
    pictures.Get(b, 0, decoder.function());
    EXPECT_EQ(decoder.calls, 4);
    EXPECT_LE(pictures.KeptBytes(), 2 * (4000 + 1000));

    // A picture larger than the whole budget is handed out, not kept.
    TDecodedPictures small(100);
    EXPECT_EQ(small.Get(huge, 0, decoder.function())->Width(), 255);
    EXPECT_EQ(small.KeptBytes(), 0);
}

TEST(DecodedPictures, FilesWithTheSameBytesShareOnePicture) {
    TestFolder folder;
    TDecodedPictures pictures(1 << 20);
    CountingDecoder decoder;
    // Every element keeps a copy of its own of the same logo.
    std::vector<TDecodedPictures::Picture> copies;
    for (int i = 0; i < 5; ++i)
        copies.push_back(pictures.Get(folder.write(QStringLiteral("e%1.picture/logo.JPG").arg(i), "\x06logo"), 0,
                                      decoder.function()));
    EXPECT_EQ(decoder.calls, 1);
    for (const auto& copy : copies)
        EXPECT_EQ(copy, copies.front());
    // The kept bytes count the picture once.
    EXPECT_EQ(pictures.KeptBytes(), qsizetype(copies.front()->Stride()) * 10 + qsizetype(sizeof(TFastDIB)) + 5);

    // The name's kind of file chooses the reader: the same bytes as another
    // kind are decoded for themselves, as is a file that differs in one byte.
    EXPECT_NE(pictures.Get(folder.write("logo.png", "\x06logo"), 0, decoder.function()), copies.front());
    EXPECT_NE(pictures.Get(folder.write("other.jpg", "\x06logO"), 0, decoder.function()), copies.front());
    EXPECT_EQ(decoder.calls, 3);
}

TEST(DecodedPictures, ThreadsAskingAtOnceShareOneDecoding) {
    TestFolder folder;
    TDecodedPictures pictures(1 << 20);
    CountingDecoder decoder;
    const QString path = folder.write("a.jpg", "\x09");
    std::vector<TDecodedPictures::Picture> got(16);
    Workers::forEach(int(got.size()), [&](int i) { got[size_t(i)] = pictures.Get(path, 0, decoder.function()); });
    EXPECT_EQ(decoder.calls, 1);
    for (const auto& picture : got)
        EXPECT_EQ(picture, got.front());
}

TEST(DecodedPictures, TheBudgetGrowsToWhatAHoldHoldsUpToTheMost) {
    struct Case {
        qsizetype held, budget, most, expected;
    };
    const Case cases[] = {
        {0, 100, 400, 100},   // nothing held: the ordinary budget
        {60, 100, 400, 100},  // less held than the budget
        {250, 100, 400, 250}, // more: what is held
        {900, 100, 400, 400}, // more than the most: the most
        {250, 100, 50, 100},  // a most below the budget is the budget
    };
    for (const Case& c : cases)
        EXPECT_EQ(TDecodedPictures::BudgetFor(c.held, c.budget, c.most), c.expected)
            << c.held << " held, " << c.budget << " budget, " << c.most << " most";
}

TEST(DecodedPictures, ACardWhosePicturesExceedTheBudgetDecodesEachFileOnce) {
    TestFolder folder;
    // Room for one picture of 100 x 10 at 32 bits with its file; four held.
    constexpr qsizetype kOne = 4000 + 1000;
    TDecodedPictures pictures(kOne, 4 * kOne);
    CountingDecoder decoder;
    const QString paths[] = {folder.write("a.jpg", "da"), folder.write("b.jpg", "db"), folder.write("c.jpg", "dc")};
    {
        const TDecodedPictures::THold card(pictures);
        // Each picture three times over the card, the others between.
        for (int round = 0; round < 3; ++round) {
            for (const QString& path : paths)
                pictures.Get(path, 0, decoder.function());
        }
        EXPECT_EQ(decoder.calls, 3);
        EXPECT_GT(pictures.KeptBytes(), kOne);
    }
    // Once the card is rendered the ordinary budget holds again, the most
    // recently used picture kept.
    EXPECT_LE(pictures.KeptBytes(), kOne);
    pictures.Get(paths[2], 0, decoder.function());
    EXPECT_EQ(decoder.calls, 3);
    pictures.Get(paths[0], 0, decoder.function());
    EXPECT_EQ(decoder.calls, 4);

    // More than the most held: the least recently used of them goes.
    {
        const TDecodedPictures::THold card(pictures);
        for (const QString& path : paths)
            pictures.Get(path, 0, decoder.function());
        const QString more[] = {folder.write("d.jpg", "dd"), folder.write("e.jpg", "de")};
        for (const QString& path : more)
            pictures.Get(path, 0, decoder.function());
        EXPECT_LE(pictures.KeptBytes(), 4 * kOne);
        const int before = decoder.calls;
        pictures.Get(paths[0], 0, decoder.function()); // the oldest, dropped
        EXPECT_EQ(decoder.calls, before + 1);
    }
}
