#pragma once
// Unpacking archives through the extraction module, a shared library beside the
// program that exports the RAR-library interface (extraction_module/). The
// module is bound once per process and never unloaded; when it is missing,
// every extraction and scan returns kUnrarNotLoaded and touches nothing.

#include <QString>
#include <cstdint>
#include <functional>

// Progress of an extraction: the current file's name and the bytes unpacked so
// far in the whole archive; answers true to go on. An empty function is absent.
using TExtractCallback = std::function<bool(const QString& fileName, int32_t unpackedBytes)>;

// The result of an extraction or scan when the module is not loaded.
constexpr int kUnrarNotLoaded = 100;
// The result of an extraction refused because the archive unpacks to more than
// the limits below allow.
constexpr int kArchiveTooLarge = 101;

// How far an archive may unpack (build settings): at most maxUnpackedBytes in
// all, and no more than maxRatio times the archive's own size once the total
// passes ratioFreeBytes. Holes of sparse files count as unpacked bytes.
struct TArchiveLimits {
    int64_t maxUnpackedBytes = 0;
    int64_t maxRatio = 0;
    int64_t ratioFreeBytes = 0;
    // Whether unpacking `unpacked` bytes from an archive of `archiveSize` bytes stays within them.
    bool Allow(int64_t unpacked, int64_t archiveSize) const;
};
TArchiveLimits ArchiveLimits();

// The archive password: a build setting, the same for every archive the
// programs carry. Callers pass it to the routines below.
QString ArchivePassword();

// The module's file in the program's folder.
QString UnrarModulePath();

// Binds the module at this path when a file is there and it exports what the
// routines need; silent otherwise. Once bound it stays bound. The routines bind
// the module from the program's folder themselves when no one did before.
void LoadUnrar(const QString& modulePath);

// Whether the module is bound (binding it from the program's folder first when
// that was not tried yet).
bool UnrarLoaded();

// Why the last try to bind the module left it unbound.
struct TUnrarLoadError {
    // The file the loader missed: the module's own file name when it is
    // absent, or a library the module needs that the system lacks (its
    // soname); empty when something else stopped it.
    QString missingFile;
    // What went wrong, in the loader's own words where it gave some.
    QString message;
};
// Empty (both texts) while the module is bound or no try was made.
TUnrarLoadError UnrarLoadError();

// Unpacks every file of the archive below the destination folder, keeping the
// paths stored in the archive. 0: done, or stopped by the callback between two
// files; kUnrarNotLoaded: no module; kArchiveTooLarge: the sizes its entries
// declare, or the bytes actually unpacked, pass the limits of ArchiveLimits()
// (the work stops at the limit); anything else: the module's error code
// (files unpacked before the error stay). Nothing is ever written outside the
// destination. The callback, when present, is called for every unpacked block
// and after every file, on the calling thread; an exception it throws stops
// the work and leaves this routine after the archive is closed.
int ExtractArchive(const QString& archivePath, const QString& destinationFolder, const QString& password,
                   const TExtractCallback& callback = {});

// Adds up the unpacked sizes of the archive's files into total (kept in 64 bits,
// handed on clamped to the 32-bit range). 0, kUnrarNotLoaded or the module's code.
int ScanArchive(const QString& archivePath, int32_t& total, const QString& password);
