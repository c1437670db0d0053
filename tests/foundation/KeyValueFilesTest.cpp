/*
 * Checks two ways of handling files of name=value lines: TStringList loads a whole file, looks
 * names up and saves it back, while TLFileStream reads or writes one pair at a time in the mode it
 * was opened with. Tests that touch the disk use a TestFolder of their own and look at the raw
 * bytes a writer left. A list reaches the disk in SaveToFile; a stream does so in Commit or, if no
 * exception is passing, when it goes out of scope. That is why the stream writers stand in an
 * inner block and the file is read after it.
 */
#include "foundation/files/StringList.h"
#include "foundation/files/lib_FileStream.h"

#include "platform/Errors.h"
#include "tests/support/FileLimits.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(StringList, KeysAreCaseInsensitiveAndTheFirstMatchWins) {
    TStringList list(QStringList{"plain line", "Width=12", "width=99", "=orphan", "empty=", "spaced = a b "});
    EXPECT_EQ(list.Value("WIDTH"), "12");
    EXPECT_EQ(list.Value("missing"), "");
    // Blanks around the equals sign belong to the name and the value, so the name asked for here
    // ends in a space.
    EXPECT_EQ(list.Value("spaced "), " a b ");
    // An empty name matches nothing, not even the line "=orphan".
    EXPECT_EQ(list.Value(""), "");
    // The index counts all lines, also those without a name. It tells a name with an empty value
    // from a missing one, where Value gives "" for both.
    EXPECT_EQ(list.IndexOfName("empty"), 4);

    list.SetValue("WIDTH", "13"); // replaced in place, later duplicates untouched
    // The whole line is rewritten, so the name takes the caller's spelling: "Width=12" becomes
    // "WIDTH=13".
    EXPECT_EQ(list[1], "WIDTH=13");
    EXPECT_EQ(list[2], "width=99");
    list.SetValue("height", "5"); // appended
    EXPECT_EQ(list[list.Count() - 1], "height=5");
}

TEST(StringList, SettingAnEmptyValueRemovesTheLine) {
    TStringList list(QStringList{"name=Card", "kind=pass"});
    list.SetValue("name", "");
    EXPECT_EQ(list.Lines(), QStringList{"kind=pass"});
    list.SetValue("absent", ""); // nothing to remove, nothing added
    EXPECT_EQ(list.Count(), 1);
}

TEST(StringList, WritesCrLfAfterEveryLineAndReadsAnyLineEnd) {
    TestFolder folder;
    TStringList list(QStringList{"class_name=TCard", QString::fromUtf8("name=Визитка"), ""});
    list.SaveToFile(folder.file("element.lx"));
    // Text is written as UTF-8, and the empty third line still gets its own CR LF. That is what
    // brings it back on loading: the line end after the last line does not start another one.
    EXPECT_EQ(folder.read("element.lx"), QByteArray("class_name=TCard\r\nname=\xd0\x92\xd0\xb8\xd0\xb7\xd0\xb8\xd1"
                                                    "\x82\xd0\xba\xd0\xb0\r\n\r\n"));
    TStringList back;
    back.LoadFromFile(folder.file("element.lx"));
    EXPECT_EQ(back, list);

    // LF, CR and CR LF each end one line, so the doubled CR LF gives one empty line, and "d=4"
    // counts although nothing ends it.
    folder.write("mixed.lx", "a=1\nb=2\rc=3\r\n\r\nd=4");
    back.LoadFromFile(folder.file("mixed.lx"));
    EXPECT_EQ(back.Lines(), (QStringList{"a=1", "b=2", "c=3", "", "d=4"}));

    // The byte E9 before a CR is not valid UTF-8, so the text has to be read in a single-byte
    // encoding, where it is é.
    folder.write("ansi.lx", "name=Caf\xe9\r\n");
    EXPECT_EQ(TStringList::LoadOrEmpty(folder.file("ansi.lx")).Value("name"), QString::fromUtf8("Café"));
}

TEST(StringList, ReadFailuresRaiseOrGiveAnEmptyList) {
    TestFolder folder;
    TStringList list(QStringList{"keep=me"});
    EXPECT_THROW(list.LoadFromFile(folder.file("missing.lx")), EFOpenError);
    EXPECT_EQ(TStringList::LoadOrEmpty(folder.file("missing.lx")).Count(), 0);
    EXPECT_THROW(list.SaveToFile(folder.file("no/such/folder/x.lx")), EFOpenError);
}

// A pipe, a folder or an oversized file put where a file of lines was is
// refused at once: never waited for, never read without end.
TEST(StringList, OnlyRegularFilesOfModestSizeAreRead) {
    TestFolder folder;
    const QString pipe = folder.file("element.lx");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here:
    // a loader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString huge = folder.file("card.lx");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(TStringList::kMaxFileBytes + 1)); // sparse
    }
    for (const QString& path : {pipe, folder.mkdir("childs.lx"), huge}) {
        SCOPED_TRACE(path.toStdString());
        TStringList list(QStringList{"keep=me"});
        EXPECT_THROW(list.LoadFromFile(path), EFOpenError);
        EXPECT_EQ(TStringList::LoadOrEmpty(path).Count(), 0);
    }
    // The limit itself is still allowed: the line end and "color=1" take 2 + 7 = 9 bytes, so this
    // file is exactly kMaxFileBytes long.
    folder.write("layers.lx", QByteArray(TStringList::kMaxFileBytes - 9, 'x') + "\r\ncolor=1");
    EXPECT_EQ(TStringList::LoadOrEmpty(folder.file("layers.lx")).Value("color"), "1");
}

// A disk that fills while the file is written leaves the old file whole and
// raises, through either writer.
TEST(StringList, AFileThatCannotBeWrittenWholeLeavesTheOldOne) {
    TestFolder folder;
    const QString list = folder.file("list.lx");
    const QString stream = folder.file("stream.lx");
    TStringList(QStringList{"name=old"}).SaveToFile(list);
    {
        TLFileStream out(stream, TLFileStream::fmWrite);
        out.WriteValue("name", "old");
    }
    const QString larger(3000, QLatin1Char('n'));
    {
        // The limit holds only inside this block. The 3000 letters exceed its 1000 bytes, while
        // the old files are read back after it is lifted.
        const WithFileSizeLimit full(1000);
        EXPECT_THROW(TStringList(QStringList{"name=" + larger}).SaveToFile(list), EStreamError);
        TLFileStream out(stream, TLFileStream::fmWrite);
        out.WriteValue("name", larger);
        // WriteValue accepts the long value without complaint; the failure comes out in Commit, so
        // a caller that must know calls it rather than leaving the saving to the end of the scope.
        EXPECT_THROW(out.Commit(), EStreamError);
    }
    EXPECT_EQ(folder.read("list.lx"), "name=old\r\n");
    EXPECT_EQ(folder.read("stream.lx"), "name=old\r\n");
}

TEST(StringList, SavingReplacesTheWholeOldFile) {
    TestFolder folder;
    folder.write("card.lx", QByteArray(4096, 'x'));
    TStringList(QStringList{"a=1"}).SaveToFile(folder.file("card.lx"));
    EXPECT_EQ(folder.read("card.lx"), "a=1\r\n");
}

TEST(LFileStream, WritesValuesAndTruncatesWhatWasThere) {
    TestFolder folder;
    const QString path = folder.write("page.lx", QByteArray(1000, '#'));
    {
        TLFileStream out(path, TLFileStream::fmWrite);
        out.WriteValue("file-type", "Lanternix file");
        out.WriteValue("version", "1.1");
        QString n, v;
        // A stream opened for writing refuses to read. The exception is caught inside the block,
        // so the stream still ends normally and both pairs are saved.
        EXPECT_THROW(out.ReadValue(n, v), EAssertionFailed);
    }
    EXPECT_EQ(folder.read("page.lx"), "file-type=Lanternix file\r\nversion=1.1\r\n");
}

// The destructor runs while the exception unwinds the block, and then it drops what was written
// instead of replacing the file.
TEST(LFileStream, AnExceptionWhileWritingLeavesTheOldFile) {
    TestFolder folder;
    const QString path = folder.write("page.lx", "old=1\r\n");
    try {
        TLFileStream out(path, TLFileStream::fmWrite);
        out.WriteValue("new", "1");
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(folder.read("page.lx"), "old=1\r\n");
    // A missing folder is reported when the stream is opened, before anything is written.
    EXPECT_THROW(TLFileStream(folder.file("none/page.lx"), TLFileStream::fmWrite), EFOpenError);
    EXPECT_THROW(TLFileStream(folder.file("none.lx"), TLFileStream::fmRead), EFOpenError);
}

TEST(LFileStream, ReadValueParsesNamesBlanksAndBadLines) {
    TestFolder folder;
    const QString path = folder.write("page.lx", "  width = 12 \r\n=bad\r\nname=\r\n\r\nno equals\r\n\tkey\t=\tv=w\r\n");
    TLFileStream in(path, TLFileStream::fmRead);
    // The result is 0 for a pair, 2 for a line without a usable name and equals sign, and 1 at the
    // end, which repeats on further calls. Names are trimmed but values are not, and the first
    // equals sign splits: "\tkey\t=\tv=w" gives "key" and "\tv=w".
    struct Expect { int result; const char* name; const char* value; };
    // Blank lines between lines are skipped by the line reader; the CR LF after the
    // last line leaves one empty line (2) before the end (1).
    for (const Expect e : {Expect{0, "width", " 12 "}, {2, "", ""}, {0, "name", ""}, {2, "", ""},
                           {0, "key", "\tv=w"}, {2, "", ""}, {1, "", ""}, {1, "", ""}}) {
        // Stale text shows that both outputs are cleared for results 1 and 2 as well.
        QString name = "stale", value = "stale";
        EXPECT_EQ(in.ReadValue(name, value), e.result) << e.name;
        EXPECT_EQ(name, QString::fromLatin1(e.name));
        EXPECT_EQ(value, QString::fromLatin1(e.value));
    }
    EXPECT_THROW(in.WriteValue("a", "b"), EAssertionFailed);
}

// Unlike TStringList, which keeps empty lines, ReadLine passes over the blank one between "a" and
// "b". The last line needs no line end to count as read.
TEST(LFileStream, ReadLineSkipsLineEndsBeforeALine) {
    TestFolder folder;
    TLFileStream in(folder.write("lines.txt", "a\r\n\r\nb\nc"), TLFileStream::fmRead);
    QString line;
    const QStringList expected{"a", "b", "c"};
    for (const QString& want : expected) {
        EXPECT_EQ(in.ReadLine(line), 0);
        EXPECT_EQ(line, want);
    }
    EXPECT_EQ(in.ReadLine(line), 1);
    EXPECT_TRUE(line.isEmpty());
}
