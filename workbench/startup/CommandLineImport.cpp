#include "CommandLineImport.h"

#include "foundation/controls/MessageWindows.h"

#include "ImportContent.h"
#include "foundation/files/StagingFolder.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "foundation/lib_Strings.h"
#include "resources/strings/ImportStrings.h"
#include "storage/RarExtraction.h"
#include "storage/extraction_module/RarInterface.h"
#include "workbench/makeup/PageMarks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

#ifndef BRINDLE_SUPPORT_SITE
#error "BRINDLE_SUPPORT_SITE is set by the build"
#endif

namespace {

// The extraction module's "no more files" answer, which ends a complete archive too.
constexpr int kEndOfArchive = 10;

void ShowImportMessage(const QString& text) {
    ShowMessageWindowAndWait(text, sImportErrorCaption());
}

QString LowerExtension(const QString& path) {
    return LowerCaseAscii(GetFileExtension(path));
}

// A parameter as a full, clean path without a trailing "/" (the shell may
// hand over relative paths).
QString FullPath(const QString& parameter) {
    return QDir::cleanPath(QFileInfo(parameter).absoluteFilePath());
}

// The program's page-marks folder; the shipped one while the program start
// has not set it yet.
QString ProgramPageMarksFolder() {
    const QString folder = PageMarksFolder();
    return QDir::isAbsolutePath(folder) ? AddTrailingBackslash(folder) : ShippedPageMarksFolder();
}

bool IsSameFile(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// Copies the file into the folder (made with its parents) under its own name,
// replacing a file of that name; false when it cannot.
bool CopyIntoFolder(const QString& file, const QString& folder) {
    const QString target = AddTrailingBackslash(folder) + GetFileName(file);
    if (IsSameFile(file, target))
        return true; // installed there already
    if (!ForceFolders(RemoveTrailingBackslash(folder)))
        return false;
    try {
        CopyFileForced(file, target);
    } catch (const EStreamError&) {
        return false;
    }
    return IsExistingFile(target);
}

// The message for an archive that could not be unpacked, by the extraction's result.
QString ArchiveFailureText(const QString& path, int result) {
    switch (result) {
    case kUnrarNotLoaded:
        return FormatText(sImportUnrarMissing(), GetFileName(UnrarModulePath()));
    case kArchiveTooLarge: {
        const TArchiveLimits limits = ArchiveLimits();
        return FormatText(sImportArchiveTooLarge(), path, limits.maxUnpackedBytes >> 20, limits.maxRatio);
    }
    case ERAR_MISSING_PASSWORD:
    case ERAR_BAD_PASSWORD:
        return FormatText(sImportArchiveWrongPassword(), path);
    case ERAR_NO_SPACE:
        return FormatText(sImportArchiveNoSpace(), path);
    case ERAR_NO_PERMISSION:
        return FormatText(sImportArchiveNoPermission(), path);
    case ERAR_NAME_TOO_LONG:
        return FormatText(sImportArchiveNameTooLong(), path);
    default:
        return FormatText(sImportArchiveDamaged(), path) + UnbrokenText(SupportSiteAddress());
    }
}

// The result an extraction would give for what stopped a staging folder from being made.
int StagingFailure(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERAR_NO_SPACE;
    case EACCES:
    case EPERM:
    case EROFS:
        return ERAR_NO_PERMISSION;
    default:
        return ERAR_ECREATE;
    }
}

// One import run: the files of one command line.
class TCommandLineImport {
public:
    bool Import(const QString& parameter);
    bool ImportArchive(const QString& path);
    bool InstallPageMarks(const QString& path);
    // The lines that name the files not imported, with the reasons, in order.
    const QStringList& NotImported() const { return m_notImported; }

private:
    // The New folder, made when missing; empty (after telling the user once)
    // when there is no storage to put files in.
    QString NewFolder();
    bool CopyStorageItem(const QString& path);
    // Records a file that was not imported; false, for the caller to return.
    bool Refuse(const QString& path, const QString& reason);
    // As Refuse, with a message the user is shown as well, which names the file itself.
    bool RefuseWithMessage(const QString& text);
    // As Refuse, the same words shown to the user: for a file the user gave
    // that the import turns down (what names nothing, or is of a kind it does
    // not take, is only named on standard error).
    bool RefuseAndTell(const QString& path, const QString& reason);

    QStringList m_notImported;
    bool m_toldNoStorage = false;
    bool m_swept = false;
};

bool TCommandLineImport::Refuse(const QString& path, const QString& reason) {
    m_notImported << FormatText(sImportNotImported(), path, reason);
    return false;
}

bool TCommandLineImport::RefuseAndTell(const QString& path, const QString& reason) {
    return RefuseWithMessage(FormatText(sImportNotImported(), path, reason));
}

bool TCommandLineImport::RefuseWithMessage(const QString& text) {
    ShowImportMessage(text);
    // Standard error takes the message on one line, its address as plain text.
    m_notImported << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).remove(QChar(0x2060));
    return false;
}

QString TCommandLineImport::NewFolder() {
    const QString main = GetMainStorageFolder();
    if (main.isEmpty() || !QDir::isAbsolutePath(main) || !IsExistingFolder(main)) {
        if (!m_toldNoStorage)
            ShowImportMessage(sImportNoStorage());
        m_toldNoStorage = true;
        return {};
    }
    // A New folder that cannot be made shows as a copy that fails.
    const QString folder = GetStorageFolder(skNew);
    ForceFolders(folder);
    if (!m_swept)
        SweepStaleStagingFolders(folder);
    m_swept = true;
    return folder;
}

bool TCommandLineImport::Import(const QString& parameter) {
    if (parameter.isEmpty())
        return true;
    // The name is used as the file system reports it (there are no short
    // names here to turn into long ones).
    const QString path = FullPath(parameter);
    const QFileInfo info(path);
    if (!info.exists()) {
        // A name whose bytes were not UTF-8 reaches the program changed, and
        // names nothing: the user, who gave a file, is told.
        if (parameter.contains(QChar::ReplacementCharacter))
            return RefuseAndTell(parameter, sImportReasonNameNotUtf8());
        return Refuse(parameter, sImportReasonMissing());
    }
    // Pipes and devices are never read: one could block for ever, another never end.
    if (!info.isDir() && !info.isFile())
        return RefuseAndTell(path, sImportReasonNotRegularFile());
    if (IsStorageItemPath(path)) {
        const QString mismatch = ImportContentMismatch(path);
        return mismatch.isEmpty() ? CopyStorageItem(path) : RefuseAndTell(path, mismatch);
    }
    if (IsRarArchiveFile(path))
        return ImportArchive(path);
    if (info.isFile() && LowerExtension(path) == QLatin1String(".pmk"))
        return IsPageMarksFile(path) ? InstallPageMarks(path) : Refuse(path, sImportReasonNotPageMarks());
    return Refuse(path, sImportReasonUnknownKind());
}

bool TCommandLineImport::CopyStorageItem(const QString& path) {
    const QString newFolder = NewFolder();
    if (newFolder.isEmpty())
        return Refuse(path, sImportReasonNoStorage());
    // Put together out of sight, and given a free name only when complete.
    const TStagingFolder staging(newFolder);
    const QString item = staging.Path() + QLatin1Char('/') + GetFileName(path);
    bool copied = false;
    if (!staging.IsValid()) {
        copied = false;
    } else if (IsExistingFolder(path)) {
        // A link could point anywhere on the machine: the copy keeps none.
        copied = ForceFolders(item) && CopyFolderTreeWithoutLinks(path, item);
    } else {
        try {
            CopyFileForced(path, item);
            copied = IsExistingFile(item);
        } catch (const EStreamError&) {
            copied = false;
        }
    }
    if (copied && !MoveToUniquePath(item, newFolder, GetBaseName(path), GetFileExtension(path)).isEmpty())
        return true;
    return RefuseWithMessage(FormatText(sImportCopyFailed(), path));
}

bool TCommandLineImport::ImportArchive(const QString& path) {
    const QString newFolder = NewFolder();
    if (newFolder.isEmpty())
        return Refuse(path, sImportReasonNoStorage());
    if (!IsExistingFolder(newFolder))
        return RefuseWithMessage(FormatText(sImportCopyFailed(), path));
    // Unpacked out of sight, and given a free name only when complete: what a
    // failure or a killed run leaves goes with the staging folder.
    const TStagingFolder staging(newFolder);
    if (!staging.IsValid())
        return RefuseWithMessage(ArchiveFailureText(path, StagingFailure(errno)));
    const QString unpacked = staging.Path() + QStringLiteral("/unpacked");
    const int result = ExtractArchive(path, unpacked, ArchivePassword());
    if (result != 0 && result != kEndOfArchive)
        return RefuseWithMessage(ArchiveFailureText(path, result));
    if (IsFolderEmpty(unpacked))
        return RefuseWithMessage(FormatText(sImportArchiveEmpty(), path));
    if (MoveToUniquePath(unpacked, newFolder, GetBaseName(path), QString()).isEmpty())
        return RefuseWithMessage(FormatText(sImportCopyFailed(), path));
    return true;
}

bool TCommandLineImport::InstallPageMarks(const QString& path) {
    const std::unique_ptr<TPaperMark> mark = LoadPaperMark(path);
    if (!mark)
        return Refuse(path, sImportReasonNotPageMarks());
    // The Place is one plain folder name or empty (the page-marks folder itself).
    const QString place = mark->Place.isEmpty() ? QString() : mark->Place + QLatin1Char('/');
    if (CopyIntoFolder(path, ProgramPageMarksFolder() + place) || CopyIntoFolder(path, UserPageMarksFolder() + place))
        return true;
    return RefuseWithMessage(FormatText(sImportPageMarksFailed(), path));
}

} // namespace

QStringList ProcessParameters() {
    return ProcessParameters(QCoreApplication::arguments().mid(1));
}

QStringList ProcessParameters(const QStringList& parameters) {
    TCommandLineImport run;
    for (const QString& parameter : parameters)
        run.Import(parameter);
    return run.NotImported();
}

bool ImportCommandLineFile(const QString& path) {
    return TCommandLineImport().Import(path);
}

bool IsStorageItemPath(const QString& path) {
    const QString extension = LowerExtension(path);
    static const QStringList pictures = {QStringLiteral(".jpg"), QStringLiteral(".gif"), QStringLiteral(".bmp"),
                                         QStringLiteral(".tga"), QStringLiteral(".fdib"), QStringLiteral(".png")};
    static const QStringList folders = {QStringLiteral(".card"), sContactFolderExtension(),
                                        QStringLiteral(".picture"), QStringLiteral(".inscription"),
                                        QStringLiteral(".makeup")};
    if (pictures.contains(extension))
        return true;
    return folders.contains(extension) && IsExistingFolder(path);
}

bool IsRarArchiveFile(const QString& path) {
    static const QStringList archives = {QStringLiteral(".rar"), QStringLiteral(".zip"), QStringLiteral(".7z"),
                                         QStringLiteral(".tar")};
    return QFileInfo(path).isFile() && archives.contains(LowerExtension(path));
}

bool ImportRarArchive(const QString& path) {
    return TCommandLineImport().ImportArchive(path);
}

bool InstallPageMarksFile(const QString& path) {
    return TCommandLineImport().InstallPageMarks(path);
}

void SweepStaleImports() {
    const QString main = GetMainStorageFolder();
    if (!main.isEmpty() && QDir::isAbsolutePath(main))
        SweepStaleStagingFolders(GetStorageFolder(skNew));
}

QString SupportSiteAddress() {
    return QStringLiteral(BRINDLE_SUPPORT_SITE);
}
