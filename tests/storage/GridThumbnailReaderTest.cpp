// The grid's thumbnails of what a folder may hold: large pictures, and files
// made to cost memory (links to a process's memory map, sparse files of half
// a gigabyte, a few bytes declaring 65500 x 65500 pixels).

#include "storage/gallery/GridThumbnailReader.h"

#include "platform/codecs/JpegFile.h"
#include "tests/support/ChildTest.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A greyscale JPEG file cut to 161 bytes, its frame header declaring 65500 x 65500.
QByteArray DeclaringJpeg() {
    TFastDIB grey(16, 16, 8);
    QByteArray jpeg = WriteJpeg(grey, 90);
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian(quint16(65500), jpeg.data() + sof + 5);
    qToBigEndian(quint16(65500), jpeg.data() + sof + 7);
    jpeg.truncate(161);
    return jpeg;
}

struct Entry {
    const char* name;
    std::function<void(const QString& path)> make;
    QSize thumbnail; // empty: none
    QSize fullSize;
};

void Link(const QString& path) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/pagemap"), path));
}

void Sparse(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(511) << 20));
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each file gets its thumbnail or none, and all of them together keep the
// process (a child of the test, so that nothing before counts) below a
// peak: a file is read only as far as its header shows it is worth it.
TEST(GridThumbnailReader, WhatAFolderHoldsCostsNoMoreThanACell) {
    if (!qEnvironmentVariableIsSet("BRINDLE_TEST_GRID_CHILD")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("BRINDLE_TEST_GRID_CHILD"), QStringLiteral("1"));
        const ChildTestRun run = RerunThisTest(environment, 120000);
        EXPECT_TRUE(run.endedNormally());
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        return;
    }
    const std::vector<Entry> entries = {
        {"pagemap.png", Link, {}, {}},
        {"pagemap.jpg", Link, {}, {}},
        {"sparse.jpg", Sparse, {}, {}},
        {"sparse.png", Sparse, {}, {}},
        {"sparse.bmp", Sparse, {}, {}},
        {"declaring.jpg", [](const QString& path) { Write(path, DeclaringJpeg()); }, {}, {}},
        // 67 megapixels of PNG in a few kilobytes, read row by row.
        {"large.png",
         [](const QString& path) { Write(path, WritePngRows(8192, 8192, false)); },
         {100, 100},
         {8192, 8192}},
        // Interlaced, it would be decoded whole first: beyond what a cell may.
        {"interlaced.png", [](const QString& path) { Write(path, WritePngRows(8192, 8192, true)); }, {}, {}},
        {"photo.jpg", [](const QString& path) { WriteGradientJpeg(path, 12000, 9000); }, {100, 75}, {12000, 9000}},
    };
    TestFolder folder;
    for (const Entry& entry : entries)
        entry.make(folder.file(entry.name));
    for (const Entry& entry : entries) {
        QSize fullSize;
        const std::optional<QImage> thumbnail = ReadGridThumbnail(folder.file(entry.name), 100, fullSize);
        EXPECT_EQ(thumbnail ? thumbnail->size() : QSize(), entry.thumbnail) << entry.name;
        if (thumbnail) {
            EXPECT_EQ(fullSize, entry.fullSize) << entry.name;
        }
    }
    EXPECT_LT(PeakResidentMegabytes(), 150);
}

} // namespace
