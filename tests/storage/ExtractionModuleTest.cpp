// The extraction module's C interface, called directly where the extraction
// routines do not show what it does: other callers of the interface see it.

#include "storage/RarExtraction.h"
#include "storage/extraction_module/RarInterface.h"
#include "tests/support/TestArchives.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QLibrary>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

class ExtractionModule : public testing::Test {
protected:
    void SetUp() override {
        m_library.setFileName(UnrarModulePath());
        ASSERT_TRUE(m_library.load()) << m_library.errorString().toStdString();
        // The functions are looked up by name at run time. A name that is not found gives a null
        // pointer, so the last check stops the test before it calls through one.
        open = reinterpret_cast<RAROpenArchiveExFunc>(m_library.resolve("RAROpenArchiveEx"));
        close = reinterpret_cast<RARCloseArchiveFunc>(m_library.resolve("RARCloseArchive"));
        readHeader = reinterpret_cast<RARReadHeaderFunc>(m_library.resolve("RARReadHeader"));
        readHeaderEx = reinterpret_cast<RARReadHeaderExFunc>(m_library.resolve("RARReadHeaderEx"));
        process = reinterpret_cast<RARProcessFileFunc>(m_library.resolve("RARProcessFile"));
        setPassword = reinterpret_cast<RARSetPasswordFunc>(m_library.resolve("RARSetPassword"));
        ASSERT_TRUE(open && close && readHeader && readHeaderEx && process && setPassword);
    }

    // Opens an archive for extraction with a callback that records its messages.
    HANDLE openArchive(const QString& path, unsigned mode = RAR_OM_EXTRACT) {
        // ArcName is a bare pointer into these bytes, so they are kept in the fixture instead of
        // in a temporary that would be gone before the archive is opened.
        m_name = QFile::encodeName(path);
        RAROpenArchiveDataEx data{};
        data.ArcName = m_name.data();
        data.OpenMode = mode;
        data.Callback = &ExtractionModule::callback;
        // The callback is a static function and knows no fixture; it gets this pointer back as its
        // user data.
        data.UserData = reinterpret_cast<LPARAM>(this);
        HANDLE handle = open(&data);
        openFlags = data.Flags;
        return handle;
    }

    // Extracts every entry; the code that ended the loop.
    int extractAll(HANDLE handle, const QString& destination) {
        QByteArray folder = QFile::encodeName(destination);
        RARHeaderData header{};
        int result;
        // Success does not end this loop, so the result is either the code of the header read that
        // stopped it, ERAR_END_ARCHIVE when every entry came out, or the code of the first entry
        // that failed.
        while ((result = readHeader(handle, &header)) == ERAR_SUCCESS)
            if ((result = process(handle, RAR_EXTRACT, folder.data(), nullptr)) != ERAR_SUCCESS)
                break;
        return result;
    }

    struct Message {
        unsigned message;
        QByteArray text;
        LPARAM p2;
    };
    std::vector<Message> messages;
    QByteArray passwordAnswer;  // empty: refuse
    unsigned openFlags = 0;

    RAROpenArchiveExFunc open = nullptr;
    RARCloseArchiveFunc close = nullptr;
    RARReadHeaderFunc readHeader = nullptr;
    RARReadHeaderExFunc readHeaderEx = nullptr;
    RARProcessFileFunc process = nullptr;
    RARSetPasswordFunc setPassword = nullptr;

private:
    // Decides how the module goes on: 0 lets unpacked data pass unrecorded, 1 tells that a
    // password was supplied, and -1 refuses everything else, a missing volume included. Leaving
    // the data messages out is what lets a test count the questions exactly.
    static int callback(unsigned message, LPARAM userData, LPARAM p1, LPARAM p2) {
        auto* self = reinterpret_cast<ExtractionModule*>(userData);
        if (message == UCM_PROCESSDATA)
            return 0;
        // The text is copied at once, since the buffer belongs to the module, and before a
        // password is written into that same buffer.
        self->messages.push_back({message, QByteArray(reinterpret_cast<const char*>(p1)), p2});
        if (message == UCM_NEEDPASSWORD && !self->passwordAnswer.isEmpty()) {
            // p2 is the size of the module's buffer; qstrncpy cuts a longer password and still
            // ends it with a zero.
            qstrncpy(reinterpret_cast<char*>(p1), self->passwordAnswer.constData(), size_t(p2));
            return 1;
        }
        return -1;
    }

    QLibrary m_library;
    QByteArray m_name;
};

} // namespace

TEST_F(ExtractionModule, AsksForTheNextVolumeWhenItIsMissing) {
    const QString archive = SharedFixture("rar/rar5_multiarchive.part01.rar");
    if (archive.isEmpty())
        GTEST_SKIP() << "the shared RAR fixture rar/rar5_multiarchive.part01.rar is absent";
    TestFolder out;
    HANDLE handle = openArchive(archive);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(openFlags & (ROADF_VOLUME | ROADF_FIRSTVOLUME | ROADF_NEWNUMBERING),
              unsigned(ROADF_VOLUME | ROADF_FIRSTVOLUME | ROADF_NEWNUMBERING));
    // The callback answers the question for the second volume with -1, and the module then reports
    // that it cannot open it.
    EXPECT_EQ(extractAll(handle, out.path()), ERAR_EOPEN);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, unsigned(UCM_CHANGEVOLUME));
    EXPECT_EQ(messages[0].p2, RAR_VOL_ASK);
    EXPECT_EQ(messages[0].text, QFile::encodeName(archive).replace("part01", "part02"));
    close(handle);
}

TEST_F(ExtractionModule, AsksForAPasswordThatWasNotSet) {
    TestFolder folder;
    const QString zip =
        WriteZip(folder.file("locked.zip"), {{"a.txt", "first"}, {"b.txt", "second"}}, ArchivePassword());

    passwordAnswer = ArchivePassword().toUtf8();
    HANDLE handle = openArchive(zip);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(extractAll(handle, folder.file("given")), ERAR_END_ARCHIVE);
    close(handle);
    EXPECT_EQ(folder.read("given/b.txt"), "second");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].message, unsigned(UCM_NEEDPASSWORD));

    // An empty answer makes the callback return -1, so the loop ends with an error at the entry
    // that needs the password instead of with ERAR_END_ARCHIVE.
    passwordAnswer.clear();
    handle = openArchive(zip);
    EXPECT_EQ(extractAll(handle, folder.file("refused")), ERAR_MISSING_PASSWORD);
    close(handle);
}

TEST_F(ExtractionModule, TrustsNothingAfterARefusedEntry) {
    TestFolder folder;
    const QString zip = WriteZip(folder.file("hostile.zip"), {{"../evil.txt", "x"}, {"fine.txt", "y"}});
    HANDLE handle = openArchive(zip);
    ASSERT_NE(handle, nullptr);
    // Joined to dest, ../evil.txt would land beside that folder, which is why the last check looks
    // for evil.txt in the test folder itself.
    QByteArray destination = QFile::encodeName(folder.file("dest"));
    RARHeaderData header{};
    ASSERT_EQ(readHeader(handle, &header), ERAR_SUCCESS);
    // Reading the header still succeeds and shows the name as stored; the refusal comes only with
    // the extraction.
    EXPECT_STREQ(header.FileName, "../evil.txt");
    EXPECT_EQ(process(handle, RAR_EXTRACT, destination.data(), nullptr), ERAR_BAD_DATA);
    // The second entry has an ordinary name, but the error sticks to the handle, so neither its
    // header nor its content is given out.
    EXPECT_EQ(readHeader(handle, &header), ERAR_BAD_DATA) << "a caller that goes on gets the same answer";
    EXPECT_EQ(process(handle, RAR_EXTRACT, destination.data(), nullptr), ERAR_BAD_DATA);
    close(handle);
    EXPECT_FALSE(QFile::exists(folder.file("dest/fine.txt")));
    EXPECT_FALSE(QFile::exists(folder.file("evil.txt")));
}

TEST_F(ExtractionModule, ExtendedHeadersTellWideNamesLargeSizesAndLinks) {
    TestFolder folder;
    // 5 x 2^30 does not fit in 32 bits, so the header splits it: 4 GiB go into the high half as 1,
    // and the remaining 1 GiB, 1 << 30, into the low half.
    constexpr int64_t kFiveGiB = int64_t(5) << 30;
    const QString tar = WriteTar(folder.file("mixed.tar"), {TestEntry::sparse("Grüße.img", kFiveGiB),
                                                            TestEntry::symlink("latest", "Grüße.img")});
    HANDLE handle = openArchive(tar, RAR_OM_LIST);
    ASSERT_NE(handle, nullptr);
    auto header = std::make_unique<RARHeaderDataEx>();
    // The caller supplies the room for the link's target and its size in characters, both set
    // before the first read. The vector has to live as long as headers are read into this
    // structure.
    std::vector<wchar_t> redirect(64);
    header->RedirName = redirect.data();
    header->RedirNameSize = unsigned(redirect.size());

    ASSERT_EQ(readHeaderEx(handle, header.get()), ERAR_SUCCESS);
    EXPECT_EQ(std::wstring(header->FileNameW), L"Grüße.img");
    EXPECT_STREQ(header->FileName, "Grüße.img");
    EXPECT_EQ(header->UnpSizeHigh, 1u);
    EXPECT_EQ(header->UnpSize, 1u << 30);
    EXPECT_EQ(header->RedirType, unsigned(FSREDIR_NONE));
    // RAR_SKIP moves past the entry to the next header and writes nothing, hence the null
    // destination.
    EXPECT_EQ(process(handle, RAR_SKIP, nullptr, nullptr), ERAR_SUCCESS);

    ASSERT_EQ(readHeaderEx(handle, header.get()), ERAR_SUCCESS);
    EXPECT_EQ(header->RedirType, unsigned(FSREDIR_UNIXSYMLINK));
    EXPECT_EQ(std::wstring(redirect.data()), L"Grüße.img");
    EXPECT_EQ(process(handle, RAR_SKIP, nullptr, nullptr), ERAR_SUCCESS);
    EXPECT_EQ(readHeaderEx(handle, header.get()), ERAR_END_ARCHIVE);
    close(handle);
}
