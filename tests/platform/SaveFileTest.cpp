#include "platform/RegistryHive.h"
#include "platform/SaveFile.h"
#include "platform/codecs/FileBytes.h"

#include "platform/Errors.h"
#include "tests/support/FileLimits.h"
#include "tests/support/TestFolder.h"

#include <QSaveFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

// A disk that fills while a file is written (here: a file size limit, which
// fails the write as a full disk does) leaves the old file as it was, and the
// writer says so. Small writes stay in QSaveFile's buffer until its commit,
// which, left to itself, put a cut file in place and said it succeeded.
TEST(SaveFile, AFileThatCannotBeWrittenWholeLeavesTheOldOneAsItWas) {
    TestFolder folder;
    const QByteArray old(4000, 'o');
    const QByteArray larger = QByteArray(3000, 'n') + QByteArray(3000, 'N');
    const struct {
        const char* writer;
        std::function<bool(const QString& path, const QByteArray& bytes)> write;
    } writers[] = {
        {"CommitSaveFile",
         [](const QString& path, const QByteArray& bytes) {
             QSaveFile file(path);
             QString reason;
             const bool committed = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                                    CommitSaveFile(file, &reason);
             EXPECT_TRUE(committed || reason == QString::fromLocal8Bit(std::strerror(EFBIG))) << reason.toStdString();
             return committed;
         }},
        {"WriteFileBytes",
         [](const QString& path, const QByteArray& bytes) {
             try {
                 WriteFileBytes(path, bytes);
                 return true;
             } catch (const EStreamError&) {
                 return false;
             }
         }},
        {"RegistryHive",
         [](const QString& path, const QByteArray& bytes) {
             RegistryHive hive(path);
             return hive.setValue(u"\\Software\\Quillon\\Brindle", QStringLiteral("Notes"),
                                  RegistryValue::fromText(QString::fromLatin1(bytes)));
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.writer);
        const QString path = folder.file(QString::fromLatin1(w.writer));
        ASSERT_TRUE(w.write(path, old));
        const QByteArray before = folder.read(QString::fromLatin1(w.writer));
        const QStringList contents = FolderContents(folder.path());
        bool written = true;
        {
            const WithFileSizeLimit full(5000);
            written = w.write(path, larger);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(folder.read(QString::fromLatin1(w.writer)), before);
        EXPECT_EQ(FolderContents(folder.path()), contents) << "no new file is left beside it";
    }
}
