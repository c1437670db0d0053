/*
 * Splits and builds paths, and deletes, copies and moves files and folder trees, with a private
 * temp folder for the running process. The tree walks rest on entriesOf and kindOf, which do not
 * follow links, so a link met on the way is treated as itself and its target is left alone. Moves
 * try a rename first and copy only between file systems, deleting the source after a complete
 * copy. CopyFileForced and MoveFileForced report failure by throwing EStreamError, whereas the
 * folder routines return false or stay silent. The temp folder's path is shared state, set by
 * CreateTempFolder, and its name carries the process id by which a later run recognises leftovers.
 */
#include "lib_Files.h"

#include "Environment.h"
#include "Errors.h"
#include "FilesStrings.h"
#include "lib_Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cerrno>
#include <limits>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QChar kSlash = QLatin1Char('/');

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// What a directory entry is, told without following a symbolic link. Other is
// anything that is no regular file (a pipe, a socket, a device): it can be
// deleted but never copied, as reading it could block or never end.
enum class Kind { None, File, Folder, Link, Other };

Kind kindOf(const QString& path) {
    struct stat st {};
    // lstat describes the link, not its target, so a broken link still counts as present. A
    // failure of any sort, not just a missing entry, gives None.
    if (path.isEmpty() || ::lstat(encoded(path).constData(), &st) != 0)
        return Kind::None;
    if (S_ISLNK(st.st_mode))
        return Kind::Link;
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

// One listed item; kind is what it was when the folder was read, not when the entry is used.
struct Entry {
    QString path;
    QString name;
    Kind kind;
};

// The entries of a folder, hidden ones included, "." and ".." left out.
QList<Entry> entriesOf(const QString& folder) {
    QList<Entry> entries;
    // QDir takes an empty path for the working folder, whose entries would then be listed, and
    // deleted by some callers.
    if (folder.isEmpty())
        return entries;
    const QDir dir(folder);
    // The names are read in full before the caller sees one, so callers may delete or move entries
    // while they loop. QDir::System brings in pipes, sockets, devices and broken links.
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        entries.append({path, name, kindOf(path)});
    }
    return entries;
}

// The path with every link resolved, also for a path whose last parts do not
// exist yet, so that two spellings of one place compare equal.
QString resolvedPath(const QString& path) {
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    const QFileInfo info(absolute);
    if (info.exists())
        return info.canonicalFilePath();
    // Resolves the parent and puts the missing last part back. With "/data/link" leading to "/srv"
    // and no "new" in it, "/data/link/new/a" climbs to "/data/link" and comes back as
    // "/srv/new/a".
    const qsizetype cut = absolute.lastIndexOf(kSlash);
    if (cut <= 0)
        return absolute;
    const QString parent = resolvedPath(absolute.left(cut));
    return (parent.endsWith(kSlash) ? parent : parent + kSlash) + absolute.mid(cut + 1);
}

// True when inner is outer itself or lies somewhere below it.
bool isSameOrInside(const QString& inner, const QString& outer) {
    const QString in = resolvedPath(inner);
    const QString out = resolvedPath(outer);
    // The added slash keeps "/a/bc" from counting as inside "/a/b"; the root already ends with
    // one.
    return in == out || in.startsWith(out.endsWith(kSlash) ? out : out + kSlash);
}

bool isSameFile(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    if (::stat(encoded(a).constData(), &sa) != 0 || ::stat(encoded(b).constData(), &sb) != 0)
        return false;
    // Device and inode together identify a file, so two hard links to it compare as the same
    // although their paths differ.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool removeLink(const QString& path) {
    return ::unlink(encoded(path).constData()) == 0;
}

bool renamePath(const QString& source, const QString& target) {
    return ::rename(encoded(source).constData(), encoded(target).constData()) == 0;
}

// Removes a whole tree, dot-named sub-folders included, without following links.
// Used only on trees this unit made itself (a partial copy, a replaced folder).
bool removeTreeCompletely(const QString& folder) {
    // A missing path counts as success; a link or file at this place is simply unlinked.
    if (kindOf(folder) != Kind::Folder)
        return kindOf(folder) == Kind::None || removeLink(folder);
    for (const Entry& e : entriesOf(folder)) {
        if (e.kind == Kind::Folder)
            removeTreeCompletely(e.path);
        else
            removeLink(e.path);
    }
    // rmdir refuses a folder that is not empty, so a child that could not be removed shows up in
    // this result.
    return QDir().rmdir(folder);
}

// Recreates a symbolic link with the same target text.
bool copyLink(const QString& source, const QString& target) {
    QByteArray buffer(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(encoded(source).constData(), buffer.data(), size_t(buffer.size()));
    // readlink cuts a long target without an error, so a completely filled buffer is treated as a
    // failure rather than risking a link to a shortened path.
    if (n < 0 || n >= buffer.size())
        return false;
    buffer.truncate(n);
    const Kind existing = kindOf(target);
    // symlink fails when the name is taken, so an old file or link goes first; a folder is not
    // replaced.
    if (existing == Kind::Folder || (existing != Kind::None && !removeLink(target)))
        return false;
    return ::symlink(buffer.constData(), encoded(target).constData()) == 0;
}

// Copies a file whole over the target (a temporary file renamed into place).
bool copyFileContents(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // The data goes to a temporary file until commit, so each early return below leaves an
    // existing target as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buffer.data(), buffer.size());
        if (n < 0)
            return false; // the save file is discarded
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n)
            return false;
    }
    if (!out.commit())
        return false;
    // The copy takes over the source's permissions, but its owner can always read and write it: a
    // source with mode 0444 gives a copy with 0644. A failure here does not fail the copy.
    QFile::setPermissions(target, in.permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    return true;
}

// Copies the entries into a target folder that must exist, merging with what is there. A failure
// does not stop the walk; it only makes the final result false.
bool copyTree(const QString& source, const QString& target, const std::function<void()>& afterEachFile) {
    bool complete = true;
    for (const Entry& e : entriesOf(source)) {
        const QString to = target + kSlash + e.name;
        switch (e.kind) {
        case Kind::Link:
            // The call stands to the left of && so that it still runs after an earlier entry has
            // failed.
            complete = copyLink(e.path, to) && complete;
            break;
        case Kind::File:
            try {
                CopyFileForced(e.path, to);
            } catch (const EStreamError&) {
                complete = false;
            }
            // Called for a failed copy too, but not for links or folders, so a progress count
            // advances once per regular file.
            if (afterEachFile)
                afterEachFile();
            break;
        case Kind::Folder:
            // An existing folder is reused; a file or link of that name makes mkdir fail, and the
            // whole sub-tree is skipped.
            if (kindOf(to) != Kind::Folder && !QDir().mkdir(to)) {
                complete = false;
                break;
            }
            complete = copyTree(e.path, to, afterEachFile) && complete;
            break;
        case Kind::None:
        case Kind::Other:
            complete = false;
            break;
        }
    }
    return complete;
}

// Cuts the text so that its UTF-8 form has at most maxBytes bytes, never inside
// a character.
QString cutToUtf8Bytes(const QString& text, int maxBytes) {
    // The limit can be zero or negative when a caller has subtracted a long counter and extension
    // from it.
    if (maxBytes <= 0)
        return {};
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        // A surrogate pair is read as one code point, so it is kept or dropped whole. With a limit
        // of 5, "aé€" needs 1 + 2 + 3 bytes: the third character would make 6, so "aé" remains.
        const char32_t code = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()
                                  ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                  : text[i].unicode();
        const int width = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (bytes + width > maxBytes)
            break;
        bytes += width;
        i += code >= 0x10000 ? 2 : 1;
    }
    return text.left(i);
}

int utf8Size(const QString& text) {
    return int(text.toUtf8().size());
}

} // namespace

// ---- Path pieces -------------------------------------------------------------

QString AddTrailingBackslash(const QString& path) {
    // Empty text stays empty; adding a slash would turn "no folder" into the root.
    if (path.isEmpty() || path.endsWith(kSlash))
        return path;
    return path + kSlash;
}

QString RemoveTrailingBackslash(const QString& path) {
    // Takes off one slash only, and "/" becomes empty text. The folder routines that start with
    // this call therefore do nothing, or return false, when given the root.
    return path.endsWith(kSlash) ? path.chopped(1) : path;
}

QString GetFileName(const QString& path) {
    // Without a slash lastIndexOf gives -1, so the whole text is the name and GetFolderOfPath
    // returns empty text. The two results joined always give the path again.
    return path.mid(path.lastIndexOf(kSlash) + 1);
}

QString GetFolderOfPath(const QString& path) {
    return path.left(path.lastIndexOf(kSlash) + 1);
}

QString GetFileExtension(const QString& path) {
    const QString name = GetFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The dot belongs to the extension: "a.tar.gz" gives ".gz", and ".profile" is all extension
    // with an empty base name.
    return dot < 0 ? QString() : name.mid(dot);
}

QString GetBaseName(const QString& path) {
    const QString name = GetFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

bool IsPlainFileName(const QString& name) {
    // A NUL would end the name early in system calls. The backslash is refused although Linux
    // allows it in names.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(kSlash) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// ---- Tests -------------------------------------------------------------------

bool IsExistingFile(const QString& path) {
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Pipes and devices pass as files here, which is why CopyFileForced tests again with isFile().
    // exists() follows links, so a broken link does not pass.
    return info.exists() && !info.isDir();
}

bool IsExistingFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool IsExistingPath(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool IsFolderEmpty(const QString& folder) {
    if (folder.isEmpty())
        return true;
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

namespace {
bool hasExtension(const QString& path, const char* extension) {
    return LowerCaseAscii(GetFileExtension(path)) == QLatin1String(extension);
}
} // namespace

bool IsGifOrBmpFile(const QString& path) { return hasExtension(path, ".gif") || hasExtension(path, ".bmp"); }
bool IsJpegFile(const QString& path) { return hasExtension(path, ".jpg"); }
bool IsTgaFile(const QString& path) { return hasExtension(path, ".tga"); }
bool IsPngFile(const QString& path) { return hasExtension(path, ".png"); }
bool IsFdibFile(const QString& path) { return hasExtension(path, ".fdib"); }

// ---- Naming ------------------------------------------------------------------

QString MakeValidFileName(const QString& text) {
    // Trimming comes before the cut at the first line break; otherwise text that begins with an
    // empty line would give an empty name. "Plan: A/B" followed by a second line becomes "Plan-
    // A-B".
    QString name = text.trimmed();
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i] == QLatin1Char('\r') || name[i] == QLatin1Char('\n')) {
            name.truncate(i);
            break;
        }
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        if (QStringView(u"/\\:*?\"<>|").contains(c))
            result += QLatin1Char('-');
        else if (c.category() != QChar::Other_Control)
            result += c;
    }
    constexpr int kMaxNameLength = 249;
    if (result.size() > kMaxNameLength) {
        result.truncate(kMaxNameLength);
        // The cut may fall inside a surrogate pair; the half left over is dropped.
        if (result.back().isHighSurrogate())
            result.chop(1);
    }
    // The same limit now applies in bytes, as 249 UTF-16 units can take far more: 100 euro signs
    // are 300 bytes and are cut to 83, which is 249 bytes.
    result = cutToUtf8Bytes(result, kMaxNameLength);
    // These two would name the folder itself or its parent; they become "-" and "--". Empty input
    // still gives an empty result, which callers must expect.
    if (result == QLatin1String(".") || result == QLatin1String(".."))
        result.fill(QLatin1Char('-'));
    return result;
}

// Tries the plain name, then numbered ones: "photo.jpg", "photo 01.jpg", "photo 02.jpg", and after
// 99 "photo 100.jpg". An empty base skips the plain form and starts at "01.jpg".
QString MakeUniquePath(const QString& folder, const QString& base, const QString& extension,
                       const QString& allowedPath) {
    const QString prefix = AddTrailingBackslash(folder);
    const auto candidate = [&](const QString& counter) {
        // Counter and extension are kept whole and the base gives way, so a long name neither
        // loses its type nor the number that makes it unique.
        const QString tail = counter + extension;
        return prefix + cutToUtf8Bytes(base, kMaxFileNameBytes - utf8Size(tail)) + tail;
    };
    const QString plain = candidate(QString());
    // allowedPath is accepted even though it exists, so an item being renamed can keep its own
    // name. kindOf also sees broken links, which occupy a name although QFileInfo::exists would
    // deny it.
    if (plain == allowedPath || (!base.isEmpty() && kindOf(plain) == Kind::None))
        return plain;
    const QString blank = base.isEmpty() ? QString() : QStringLiteral(" ");
    for (qint64 n = 1;; ++n) {
        const QString path = candidate(blank + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        if (path == allowedPath || kindOf(path) == Kind::None)
            return path;
    }
}

QString MakeUniqueName(const QString& folder, const QString& base, const QString& extension,
                       const QString& allowedName) {
    const QString prefix = AddTrailingBackslash(folder);
    // The search runs on full paths, then the folder prefix is cut off again; allowedName needs
    // the same prefix to compare equal.
    return MakeUniquePath(folder, base, extension, prefix + allowedName).mid(prefix.size());
}

// ---- Deleting ----------------------------------------------------------------

void DeleteFileForced(const QString& path) {
    // Only a regular file has its read-only state cleared, because changing permissions through a
    // link would alter the link's target. Folders and missing paths are left alone without an
    // error.
    switch (kindOf(path)) {
    case Kind::Link:
    case Kind::Other:
        removeLink(path);
        break;
    case Kind::File:
        ClearFileReadOnly(path);
        removeLink(path);
        break;
    default:
        break;
    }
}

void ClearFolder(const QString& folder) {
    if (!IsExistingFolder(folder))
        return;
    for (const Entry& e : entriesOf(folder)) {
        if (e.kind == Kind::Folder) {
            // Sub-folders whose name begins with a dot are kept, while files with such names are
            // deleted.
            if (!e.name.startsWith(QLatin1Char('.')))
                DeleteFolder(e.path);
        } else {
            DeleteFileForced(e.path);
        }
    }
}

void DeleteFolder(const QString& folder) {
    // With a trailing slash lstat would look through a link at the folder behind it, and the
    // contents of that folder would be deleted instead of the link.
    const QString path = RemoveTrailingBackslash(folder);
    switch (kindOf(path)) {
    case Kind::Link:
        removeLink(path);
        break;
    case Kind::Folder:
        ClearFolder(path);
        // Succeeds only on an empty folder: one that held a dot-named sub-folder stays, and so do
        // the folders above it.
        QDir().rmdir(path);
        break;
    default:
        break;
    }
}

bool ClearFileReadOnly(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path))
        return false;
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    // Already writable for its owner, so nothing is changed and the answer is true; false means a
    // missing path or a failed change.
    if (permissions & QFileDevice::WriteOwner)
        return true;
    return QFile::setPermissions(path, permissions | QFileDevice::WriteOwner);
}

bool ClearFolderReadOnly(const QString& folder) {
    const QString path = RemoveTrailingBackslash(folder);
    // The folder itself is made writable before its contents are visited. The walk stops at the
    // first failure, leaving the entries changed so far as they are.
    if (kindOf(path) == Kind::None || !ClearFileReadOnly(path))
        return false;
    for (const Entry& e : entriesOf(path)) {
        if (e.kind == Kind::Link)
            continue; // its target lies elsewhere
        if (e.kind == Kind::Folder) {
            if (!e.name.startsWith(QLatin1Char('.')) && !ClearFolderReadOnly(e.path))
                return false;
        } else if (!ClearFileReadOnly(e.path)) {
            return false;
        }
    }
    return true;
}

// ---- Creating, copying, moving -----------------------------------------------

bool ForceFolders(const QString& folder) {
    return !folder.isEmpty() && QDir().mkpath(folder);
}

// A missing source, or one that is a folder, is passed over without an exception; callers that
// must know test for it themselves. A source that is a link to a file is copied as the file's
// contents.
void CopyFileForced(const QString& source, const QString& target) {
    if (!IsExistingFile(source))
        return;
    if (!QFileInfo(source).isFile())
        throw EStreamError(sCannotCopyFile(source)); // a pipe or a device
    if (kindOf(target) == Kind::File)
        ClearFileReadOnly(target); // it is replaced all the same
    if (target.isEmpty() || !copyFileContents(source, target))
        throw EStreamError(sCannotCopyFile(source));
}

bool CopyFolderTree(const QString& source, const QString& target, const std::function<void()>& afterEachFile) {
    const QString from = RemoveTrailingBackslash(source);
    const QString to = RemoveTrailingBackslash(target);
    // The target must exist already. A target inside the source is refused, as the walk would run
    // into its own output.
    if (!IsExistingFolder(from) || !IsExistingFolder(to) || isSameOrInside(to, from))
        return false;
    return copyTree(from, to, afterEachFile);
}

void MoveFileForced(const QString& source, const QString& target) {
    // As in CopyFileForced, a missing source or a folder is ignored, not reported.
    const Kind kind = kindOf(source);
    if (kind == Kind::None || kind == Kind::Folder)
        return;
    const auto fail = [&] { throw EStreamError(sCannotMoveFile(source, target)); };
    // rename reports success for two hard links to one file but leaves both names, so that case is
    // refused beforehand. Comparing resolved paths also stops a link from being moved onto its own
    // target, which would replace the file with a link to itself.
    if (target.isEmpty() || kindOf(target) == Kind::Folder || resolvedPath(source) == resolvedPath(target) ||
        (kind == Kind::File && isSameFile(source, target)))
        fail();
    if (renamePath(source, target))
        return;
    // EXDEV means that the paths lie on different file systems, the one rename failure that
    // copying can get round.
    if (errno != EXDEV)
        fail();
    // Another file system: the copy must be complete before the source goes.
    const bool copied = kind == Kind::Link   ? copyLink(source, target)
                        : kind == Kind::File ? copyFileContents(source, target)
                                             : false;
    if (!copied || !removeLink(source))
        fail();
}

bool MoveFolder(const QString& source, const QString& target) {
    const QString from = RemoveTrailingBackslash(source);
    const QString to = RemoveTrailingBackslash(target);
    const Kind sourceKind = kindOf(from);
    // A link to a folder is accepted too, but moved as the link itself and only by rename; between
    // file systems its move fails.
    if (to.isEmpty() || (sourceKind != Kind::Folder && !(sourceKind == Kind::Link && QFileInfo(from).isDir())))
        return false;
    // Tested before the target is touched, so moving a folder onto or into itself changes nothing.
    if (isSameOrInside(to, from))
        return false;

    // A folder already at the target is set aside, and removed only once the
    // source has arrived; a failed move puts it back.
    QString aside;
    switch (kindOf(to)) {
    case Kind::None:
        break;
    case Kind::Folder:
    case Kind::Link:
        // The name set aside lies in the same parent folder, so the rename stays within one
        // directory: "/p/a" becomes "/p/.a.replaced", or "/p/.a.replaced 01" when that is taken.
        aside = MakeUniquePath(GetFolderOfPath(to), QLatin1Char('.') + GetFileName(to) + QLatin1String(".replaced"),
                               QString(), QString());
        if (!renamePath(to, aside))
            return false;
        break;
    default:
        return false;
    }

    bool moved = renamePath(from, to);
    if (!moved && errno == EXDEV && sourceKind == Kind::Folder) {
        // CopyFolderTree needs an existing target, and the name is free by now. One entry that
        // cannot be copied, such as a pipe, makes the whole move fail and keeps the source.
        moved = QDir().mkdir(to) && CopyFolderTree(from, to);
        if (moved)
            DeleteFolder(from);
        else
            removeTreeCompletely(to);
    }
    if (!aside.isEmpty()) {
        if (moved)
            removeTreeCompletely(aside);
        else
            renamePath(aside, to);
    }
    return moved;
}

bool MoveFolderContents(const QString& source, const QString& target) {
    const QString from = RemoveTrailingBackslash(source);
    const QString to = RemoveTrailingBackslash(target);
    if (!IsExistingFolder(from) || !IsExistingFolder(to) || resolvedPath(from) == resolvedPath(to))
        return false;
    bool complete = true;
    for (const Entry& e : entriesOf(from)) {
        const QString destination = to + kSlash + e.name;
        if (e.kind == Kind::Folder) {
            // When "/a" is emptied into "/a/b/c", "/a/b" has to stay where it is. Skipping it does
            // not make the result false.
            if (isSameOrInside(to, e.path))
                continue; // the target itself, or the sub-folder that holds it
            complete = MoveFolder(e.path, destination) && complete;
        } else {
            // A file that cannot be moved throws and ends the loop, whereas a folder that fails
            // only turns the result false and the rest still moves.
            MoveFileForced(e.path, destination);
        }
    }
    return complete;
}

// ---- Temp folder -------------------------------------------------------------

namespace {

QString& tempFolderPath() {
    static QString path; // with a trailing "/"; empty until made
    return path;
}

} // namespace

bool CreateTempFolder() {
    QString& path = tempFolderPath();
    // The folder is made once per run and reused; if it has been deleted meanwhile, a new one with
    // a new name is created.
    if (!path.isEmpty() && kindOf(RemoveTrailingBackslash(path)) == Kind::Folder)
        return true;
    const QString parent = Env::systemTempFolder();
    ForceFolders(parent);
    // TempFolderOwner reads the process id back out of this form, so the two must change together.
    const QString prefix = AddTrailingBackslash(parent) + QStringLiteral("BRTMP-%1-").arg(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A 64-bit number has at most 13 digits in base 36; shorter ones are filled up with zeros
        // so that the names have equal length.
        const QString candidate =
            prefix + QString::number(QRandomGenerator::system()->generate64(), 36).rightJustified(13, QLatin1Char('0'));
        // mkdir with mode 0700 fails when anything is at that path already, so a
        // folder or link placed there beforehand is never taken over.
        if (::mkdir(encoded(candidate).constData(), 0700) == 0) {
            path = candidate + kSlash;
            return true;
        }
        // Only a name already taken is worth another random try; other errors would come back each
        // time.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

QString GetTempFolder() {
    if (!CreateTempFolder())
        throw EFOpenError(sCannotCreateTempFolder(Env::systemTempFolder()));
    // Ends with "/", so a file name can be appended directly.
    return tempFolderPath();
}

namespace {

// The process id in a temp folder's name, "BRTMP-<pid>-<random>"; 0 when the
// name is no temp folder's.
pid_t TempFolderOwner(const QString& name) {
    static const QString prefix = QStringLiteral("BRTMP-");
    if (!name.startsWith(prefix))
        return 0;
    // Looks for the dash after the process id: "BRTMP-4711-0abc" gives 4711, while "BRTMP-4711"
    // has no second dash and gives 0.
    const qsizetype end = name.indexOf(QLatin1Char('-'), prefix.size());
    if (end < 0)
        return 0;
    bool ok = false;
    const qlonglong pid = QStringView(name).mid(prefix.size(), end - prefix.size()).toLongLong(&ok);
    // The range is checked before the number is narrowed to pid_t. Zero and negative numbers must
    // not get through, because kill takes them for process groups.
    return ok && pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? pid_t(pid) : 0;
}

// Whether a process id names a running process (one of another user counts
// too: it cannot be signalled, but it is there).
bool ProcessRuns(pid_t pid) {
    // Signal 0 delivers nothing and only checks the process id. ESRCH is the one error that means
    // no such process.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

void RemoveTempFoldersOfEndedRuns() {
    const QString parent = Env::systemTempFolder();
    const QString own = RemoveTrailingBackslash(tempFolderPath());
    for (const Entry& e : entriesOf(parent)) {
        const pid_t owner = TempFolderOwner(e.name);
        // The running process's own folders are kept, whether recognised by process id or by path.
        if (e.kind != Kind::Folder || owner == 0 || owner == ::getpid() || e.path == own)
            continue;
        struct stat info {};
        // The temp folder may be shared, so only folders that belong to the current user are
        // considered.
        if (::lstat(encoded(e.path).constData(), &info) != 0 || info.st_uid != ::getuid())
            continue;
        // If an ended run's process id has since been given to another process, its folder is kept
        // until a later call finds that id unused.
        if (!ProcessRuns(owner))
            removeTreeCompletely(e.path);
    }
}

// Unlike DeleteFolder, this leaves a link passed as the folder untouched and does not change file
// permissions first. Dot-named sub-folders are kept here too, and with them the folders that hold
// them.
void DeleteTempTree(const QString& folder) {
    const QString path = RemoveTrailingBackslash(folder);
    if (kindOf(path) != Kind::Folder)
        return;
    for (const Entry& e : entriesOf(path)) {
        if (e.kind == Kind::Folder) {
            if (!e.name.startsWith(QLatin1Char('.')))
                DeleteTempTree(e.path);
        } else {
            removeLink(e.path); // a plain delete; a link goes, its target stays
        }
    }
    QDir().rmdir(path);
}
