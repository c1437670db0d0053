/*
 * Writes test archives with libarchive from a list of TestEntry values. WriteZip and WriteTar each
 * set up a writer, choose its format and options and hand it to Finish, which opens the target
 * file, lets WriteEntries write each entry's header and content, and closes the archive.
 * libarchive needs this order: format and options before the open, a header before its data, the
 * close last. The two inner helpers return void because gtest's ASSERT macros require it.
 */
#include "TestArchives.h"

#include <QFile>
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

void WriteEntries(archive* writer, const std::vector<TestEntry>& entries) {
    for (const TestEntry& item : entries) {
        // Owned here, so the entry is also freed when an ASSERT below returns early.
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname_utf8(entry.get(), item.name.toUtf8().constData());
        // A fixed time keeps the stored dates independent of the clock.
        archive_entry_set_mtime(entry.get(), 1700000000, 0);
        switch (item.kind) {
        case TestEntry::File:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0644);
            archive_entry_set_size(entry.get(), item.data.size());
            break;
        case TestEntry::Folder:
            archive_entry_set_filetype(entry.get(), AE_IFDIR);
            archive_entry_set_perm(entry.get(), 0755);
            break;
        case TestEntry::Symlink:
            archive_entry_set_filetype(entry.get(), AE_IFLNK);
            archive_entry_set_perm(entry.get(), 0777);
            archive_entry_set_symlink_utf8(entry.get(), item.target.toUtf8().constData());
            break;
        // A hard link has no content of its own: no size is set and no data follows its header.
        case TestEntry::HardLink:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0644);
            archive_entry_set_hardlink_utf8(entry.get(), item.target.toUtf8().constData());
            break;
        case TestEntry::SparseFile:
            archive_entry_set_filetype(entry.get(), AE_IFREG);
            archive_entry_set_perm(entry.get(), 0644);
            archive_entry_set_size(entry.get(), item.size);
            // For a size of 10 the data region is offset 9, length 1, and bytes 0 to 8 are the
            // hole. The size must be at least 1.
            archive_entry_sparse_add_entry(entry.get(), item.size - 1, 1);  // one byte at the end
            break;
        }
        ASSERT_EQ(archive_write_header(writer, entry.get()), ARCHIVE_OK) << archive_error_string(writer);
        if (item.kind == TestEntry::SparseFile) {
            // The writer takes the whole content and leaves out what falls in holes.
            const std::vector<char> zeros(1 << 20, '\0');
            // A size of 3 MiB (3145728) leaves 3145727 zeros, written as 1048576, 1048576 and
            // 1048575 bytes; the "x" then completes the size given in the header. The minimum is
            // taken in 64 bits, so that a large size is not cut before it is compared.
            for (int64_t left = item.size - 1; left > 0;) {
                const auto chunk = size_t(std::min<int64_t>(left, int64_t(zeros.size())));
                ASSERT_EQ(archive_write_data(writer, zeros.data(), chunk), la_ssize_t(chunk));
                left -= int64_t(chunk);
            }
            ASSERT_EQ(archive_write_data(writer, "x", 1), 1);
        }
        if (item.kind == TestEntry::File && !item.data.isEmpty()) {
            ASSERT_EQ(archive_write_data(writer, item.data.constData(), size_t(item.data.size())),
                      la_ssize_t(item.data.size()));
        }
    }
}

void Finish(archive* writer, const QString& path, const std::vector<TestEntry>& entries) {
    ASSERT_EQ(archive_write_open_filename(writer, QFile::encodeName(path).constData()), ARCHIVE_OK)
        << archive_error_string(writer);
    // A failed ASSERT in there leaves only WriteEntries, so the close below still runs.
    WriteEntries(writer, entries);
    ASSERT_EQ(archive_write_close(writer), ARCHIVE_OK) << archive_error_string(writer);
}

} // namespace

QString WriteZip(const QString& path, const std::vector<TestEntry>& entries, const QString& password,
                 ZipCompression compression) {
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
    archive_write_set_format_zip(writer.get());
    // Deflate sets no option and leaves the writer at its default.
    if (compression == ZipCompression::Store) {
        EXPECT_EQ(archive_write_set_options(writer.get(), "zip:compression=store"), ARCHIVE_OK);
    }
    // Encryption takes both the method and the passphrase; an empty password leaves the archive
    // plain.
    if (!password.isEmpty()) {
        EXPECT_EQ(archive_write_set_options(writer.get(), "zip:encryption=aes256"), ARCHIVE_OK);
        EXPECT_EQ(archive_write_set_passphrase(writer.get(), password.toUtf8().constData()), ARCHIVE_OK);
    }
    Finish(writer.get(), path, entries);
    return path;
}

QString WriteTar(const QString& path, const std::vector<TestEntry>& entries) {
    std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
    archive_write_set_format_pax(writer.get());
    Finish(writer.get(), path, entries);
    return path;
}

// A linear congruential generator whose unsigned arithmetic wraps at 32 bits, so a seed gives the
// same bytes everywhere. The top byte is used because the low bits repeat after short periods.
// Seed 0 steps to 0x3C6EF35F and then 0x47502932, giving the bytes 0x3C and 0x47.
QByteArray NoiseBytes(int size, uint32_t seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) {
        seed = seed * 1664525u + 1013904223u;
        byte = char(seed >> 24);
    }
    return bytes;
}
