#include "CommandLineImport.h"

#include "ImportStrings.h"
#include "RarExtraction.h"
#include "br02_0_23__PageMarks.h"
#include "br_StorageFolders.h"
#include "controls/MessageWindows.h"
#include "lib_Files.h"
#include "lib_StrConvert.h"
#include "lib_Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

// One import run: the files of one command line.
class TCommandLineImport {
public:
    void Import(const QString& parameter);
    void ImportArchive(const QString& path);

private:
    // The New folder, made when missing; empty (after telling the user once)
    // when there is no storage to put files in.
    QString NewFolder();
    void CopyStorageItem(const QString& path);

    bool m_toldNoStorage = false;
};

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
    return folder;
}

void TCommandLineImport::Import(const QString& parameter) {
    if (parameter.isEmpty())
        return;
    // The name is used as the file system reports it (there are no short
    // names here to turn into long ones).
    const QString path = FullPath(parameter);
    if (!IsExistingPath(path))
        return;
    if (IsStorageItemPath(path))
        CopyStorageItem(path);
    else if (IsRarArchiveFile(path))
        ImportArchive(path);
    else if (IsPageMarksFile(path))
        InstallPageMarksFile(path);
}

void TCommandLineImport::CopyStorageItem(const QString& path) {
    const QString newFolder = NewFolder();
    if (newFolder.isEmpty())
        return;
    const QString target = MakeUniquePath(newFolder, GetBaseName(path), GetFileExtension(path), QString());
    bool copied = false;
    if (IsExistingFolder(path)) {
        copied = ForceFolders(target) && CopyFolderTree(path, target);
        if (!copied)
            QDir(target).removeRecursively(); // the name was free: all of it is this copy
    } else {
        try {
            CopyFileForced(path, target);
            copied = IsExistingFile(target);
        } catch (const EStreamError&) {
            copied = false;
        }
    }
    if (!copied)
        ShowImportMessage(FormatText(sImportCopyFailed(), path));
}

void TCommandLineImport::ImportArchive(const QString& path) {
    const QString newFolder = NewFolder();
    if (newFolder.isEmpty())
        return;
    if (!IsExistingFolder(newFolder)) {
        ShowImportMessage(FormatText(sImportCopyFailed(), path));
        return;
    }
    const QString target = MakeUniquePath(newFolder, GetBaseName(path), QString(), QString());
    const int result = ExtractArchive(path, target, ArchivePassword());
    if (result == 0 || result == kEndOfArchive)
        return;
    // What was unpacked before the failure goes: the archive did not arrive.
    QDir(target).removeRecursively();
    if (result == kUnrarNotLoaded)
        ShowImportMessage(FormatText(sImportUnrarMissing(), GetFileName(UnrarModulePath())));
    else
        ShowImportMessage(FormatText(sImportArchiveDamaged(), path) + UnbrokenText(SupportSiteAddress()));
}

} // namespace

void ProcessParameters() {
    ProcessParameters(QCoreApplication::arguments().mid(1));
}

void ProcessParameters(const QStringList& parameters) {
    TCommandLineImport run;
    for (const QString& parameter : parameters)
        run.Import(parameter);
}

void ImportCommandLineFile(const QString& path) {
    TCommandLineImport().Import(path);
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
    return IsExistingFile(path) && LowerExtension(path) == QLatin1String(".rar");
}

void ImportRarArchive(const QString& path) {
    TCommandLineImport().ImportArchive(path);
}

void InstallPageMarksFile(const QString& path) {
    const std::unique_ptr<TPaperMark> mark = LoadPaperMark(path);
    if (!mark)
        return;
    // The Place is one plain folder name or empty (the page-marks folder itself).
    const QString place = mark->Place.isEmpty() ? QString() : mark->Place + QLatin1Char('/');
    if (CopyIntoFolder(path, ProgramPageMarksFolder() + place) || CopyIntoFolder(path, UserPageMarksFolder() + place))
        return;
    ShowImportMessage(FormatText(sImportPageMarksFailed(), path));
}

QString SupportSiteAddress() {
    return QStringLiteral(BRINDLE_SUPPORT_SITE);
}
