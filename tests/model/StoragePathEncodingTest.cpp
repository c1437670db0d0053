/*
 * Checks that a path inside the main storage folder is stored relative to it behind ">", while
 * other paths are stored whole behind "<", so that stored paths still resolve after the folder
 * moves.
 */
#include "model/StoragePathEncoding.h"

#include "foundation/files/br_StorageFolders.h"
#include "tests/support/RegistrySandbox.h"

using StoragePathEncoding = RegistrySandbox;

TEST_F(StoragePathEncoding, PathsInsideTheStorageFollowItWhenItMoves) {
    SetMainStorageFolder(QStringLiteral("/data/Work"));
    struct Case { const char* path; const char* encoded; };
    // Being inside is case-sensitive and needs a separator after the folder name, so the folder
    // itself and /data/Workshop both stay absolute.
    const Case cases[] = {
        {"/data/Work/Pictures/a.png", ">Pictures/a.png"},
        {"/data/Other/a.png", "</data/Other/a.png"},
        {"/data/work/Pictures/a.png", "</data/work/Pictures/a.png"},
        {"/data/Work", "</data/Work"},
        {"/data/Workshop/a.png", "</data/Workshop/a.png"},
        {"", "<"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeStoragePath(QString::fromUtf8(c.path)), QString::fromUtf8(c.encoded)) << c.path;
        EXPECT_EQ(DecodeStoragePath(QString::fromUtf8(c.encoded)), QString::fromUtf8(c.path)) << c.encoded;
    }

    // Only the folder changes here: the same ">" text now resolves under /e/W, a backslash is read
    // as a slash, and a null string decodes to null.
    SetMainStorageFolder(QStringLiteral("/e/W"));
    EXPECT_EQ(DecodeStoragePath(QStringLiteral(">Pictures/a.png")), QStringLiteral("/e/W/Pictures/a.png"));
    EXPECT_EQ(DecodeStoragePath(QStringLiteral(">Pictures\\a.png")), QStringLiteral("/e/W/Pictures/a.png"));
    EXPECT_EQ(DecodeStoragePath(QStringLiteral("</data/Other/a.png")), QStringLiteral("/data/Other/a.png"));
    EXPECT_EQ(DecodeStoragePath(QString()), QString());
}

TEST_F(StoragePathEncoding, WithoutAStorageEveryPathIsAbsolute) {
    SetMainStorageFolder(QString());
    EXPECT_EQ(EncodeStoragePath(QStringLiteral("/home/ann/a.png")), QStringLiteral("</home/ann/a.png"));
}
