/*
 * Packs a folder tree into an AES-256 encrypted ZIP with libarchive. PackFolder lists the tree in
 * sorted order, writes each item as a header plus data into a ".part" file, and renames that over
 * the target once the archive has been closed. Problems are raised through Fail as
 * std::runtime_error, and the part file is removed on the way out, so an earlier archive stays in
 * place until the rename.
 */
#include "SeedArchive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_write_free)>;
using EntryPtr = std::unique_ptr<archive_entry, decltype(&archive_entry_free)>;

// A fixed time for every entry (2025-01-01), so the entries do not carry the
// moment of the build.
constexpr time_t kEntryTime = 1735689600;

// Pass the writer only when libarchive reported the error: its last message is then appended, and
// copied into the exception before unwinding frees the writer.
[[noreturn]] void Fail(const QString& what, archive* writer = nullptr) {
    QString message = what;
    if (writer && archive_error_string(writer))
        message += QStringLiteral(": ") + QString::fromLocal8Bit(archive_error_string(writer));
    throw std::runtime_error(message.toStdString());
}

// Warnings from libarchive (ARCHIVE_WARN) raise as well, as only ARCHIVE_OK passes.
void Check(int result, archive* writer, const QString& what) {
    if (result != ARCHIVE_OK)
        Fail(what, writer);
}

// The path serves twice: as the entry name, and joined to the root as the file to read.
struct Item {
    QString relative;
    bool folder = false;
};

// Every folder and file below the root, sorted so that a folder comes before
// what it holds.
std::vector<Item> CollectItems(const QString& root) {
    std::vector<Item> items;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // isDir() and QFile follow links, so a link would be packed as a copy of its target.
        if (info.isSymLink())
            Fail(QStringLiteral("Symbolic link in the seed content: ") + info.filePath());
        items.push_back({base.relativeFilePath(info.filePath()), info.isDir()});
    }
    // The iterator's order depends on the file system; sorting gives the same tree the same entry
    // order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.relative < b.relative; });
    return items;
}

void WriteItem(archive* writer, const QString& root, const Item& item) {
    EntryPtr entry(archive_entry_new(), archive_entry_free);
    // A trailing slash marks a folder in a ZIP: "a/b" becomes "a/b/".
    const QByteArray name = (item.folder ? item.relative + QLatin1Char('/') : item.relative).toUtf8();
    archive_entry_set_pathname_utf8(entry.get(), name.constData());
    archive_entry_set_mtime(entry.get(), kEntryTime, 0);
    QByteArray data;
    if (item.folder) {
        archive_entry_set_filetype(entry.get(), AE_IFDIR);
        archive_entry_set_perm(entry.get(), 0755);
    } else {
        QFile file(root + QLatin1Char('/') + item.relative);
        if (!file.open(QIODevice::ReadOnly))
            Fail(QStringLiteral("Cannot read ") + file.fileName());
        data = file.readAll();
        archive_entry_set_filetype(entry.get(), AE_IFREG);
        // Programs (the installer's archive carries them) stay executable.
        archive_entry_set_perm(entry.get(), (file.permissions() & QFileDevice::ExeOwner) ? 0755 : 0644);
        // The size belongs to the header, which is why the file is read whole before the header is
        // written.
        archive_entry_set_size(entry.get(), data.size());
    }
    Check(archive_write_header(writer, entry.get()), writer, QStringLiteral("Cannot add ") + item.relative);
    // An empty file is complete with its header. A short count fails just as an error code does.
    if (!data.isEmpty() && archive_write_data(writer, data.constData(), size_t(data.size())) != la_ssize_t(data.size()))
        Fail(QStringLiteral("Cannot pack ") + item.relative, writer);
}

} // namespace

void PackFolder(const QString& folder, const QString& archivePath, const QString& password) {
    if (!QFileInfo(folder).isDir())
        Fail(QStringLiteral("No such folder: ") + folder);
    if (password.isEmpty())
        Fail(QStringLiteral("The archive password is empty"));
    const std::vector<Item> items = CollectItems(folder);

    QDir().mkpath(QFileInfo(archivePath).absolutePath());
    const QString partPath = archivePath + QStringLiteral(".part");
    QFile::remove(partPath);
    try {
        // Declared inside the try block, so that unwinding frees the writer and closes the file
        // before the handler removes it.
        ArchivePtr writer(archive_write_new(), archive_write_free);
        // The order matters: the "zip:" option needs the format chosen, and libarchive takes
        // format, options and passphrase only before the archive is opened.
        Check(archive_write_set_format_zip(writer.get()), writer.get(), QStringLiteral("ZIP format"));
        Check(archive_write_set_options(writer.get(), "zip:encryption=aes256"), writer.get(),
              QStringLiteral("AES-256 encryption"));
        Check(archive_write_set_passphrase(writer.get(), password.toUtf8().constData()), writer.get(),
              QStringLiteral("Archive password"));
        Check(archive_write_open_filename(writer.get(), QFile::encodeName(partPath).constData()), writer.get(),
              QStringLiteral("Cannot create ") + partPath);
        for (const Item& item : items)
            WriteItem(writer.get(), folder, item);
        // Closing writes the ZIP's central directory, so it can still fail; the deleter would
        // discard that result.
        Check(archive_write_close(writer.get()), writer.get(), QStringLiteral("Cannot finish ") + partPath);
    } catch (...) {
        QFile::remove(partPath);
        throw;
    }
    // rename() replaces the old archive in one step.
    if (std::rename(QFile::encodeName(partPath).constData(), QFile::encodeName(archivePath).constData()) != 0) {
        QFile::remove(partPath);
        Fail(QStringLiteral("Cannot write ") + archivePath);
    }
}
