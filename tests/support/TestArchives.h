#pragma once
// Archives the extraction tests write themselves with libarchive.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

struct TestEntry {
    enum Kind { File, Folder, Symlink, HardLink, SparseFile };

    TestEntry(QString name, QByteArray data) : name(std::move(name)), data(std::move(data)) {}
    static TestEntry folder(QString name) { return TestEntry(std::move(name), Folder); }
    static TestEntry symlink(QString name, QString target) { return TestEntry(std::move(name), Symlink, std::move(target)); }
    static TestEntry hardLink(QString name, QString target) { return TestEntry(std::move(name), HardLink, std::move(target)); }
    // A file of this length that is one hole and a last byte "x".
    static TestEntry sparse(QString name, int64_t size) {
        TestEntry entry(std::move(name), SparseFile);
        entry.size = size;
        return entry;
    }

    QString name;
    QByteArray data;  // File: the content
    Kind kind = File;
    QString target;   // Symlink, HardLink: the target as stored
    int64_t size = 0; // SparseFile

private:
    TestEntry(QString name, Kind kind, QString target = {})
        : name(std::move(name)), kind(kind), target(std::move(target)) {}
};

enum class ZipCompression { Deflate, Store };

// A ZIP archive of the entries; with a password its files are AES-256 encrypted.
// Returns the archive's path. ZIP keeps no hard links: WriteTar does.
QString WriteZip(const QString& path, const std::vector<TestEntry>& entries, const QString& password = {},
                 ZipCompression compression = ZipCompression::Deflate);

// A POSIX tar archive of the entries (hard links and sparse files need it).
QString WriteTar(const QString& path, const std::vector<TestEntry>& entries);

// Bytes that do not compress, so that data takes several blocks to unpack.
QByteArray NoiseBytes(int size, uint32_t seed);
