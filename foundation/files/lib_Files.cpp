#include "lib_Files.h"

#include "foundation/lib_Strings.h"
#include "platform/Environment.h"
#include "platform/Errors.h"
#include "platform/FolderInUse.h"
#include "platform/Processes.h"
#include "resources/strings/FilesStrings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <optional>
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
    if (path.isEmpty() || ::lstat(encoded(path).constData(), &st) != 0)
        return Kind::None;
    if (S_ISLNK(st.st_mode))
        return Kind::Link;
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

struct Entry {
    QString path;
    QString name;
    Kind kind;
};

// The entries of a folder, hidden ones included, "." and ".." left out.
QList<Entry> entriesOf(const QString& folder) {
    QList<Entry> entries;
    if (folder.isEmpty())
        return entries;
    const QDir dir(folder);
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
    return in == out || in.startsWith(out.endsWith(kSlash) ? out : out + kSlash);
}

bool isSameFile(const QString& a, const QString& b) {
    struct stat sa {}, sb {};
    if (::stat(encoded(a).constData(), &sa) != 0 || ::stat(encoded(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool removeLink(const QString& path) {
    return ::unlink(encoded(path).constData()) == 0;
}

bool renamePath(const QString& source, const QString& target) {
    return ::rename(encoded(source).constData(), encoded(target).constData()) == 0;
}

// ---- Byte-level trees ----
// Trees are listed, copied and removed by their names as bytes, so that a name
// that is not valid UTF-8 (made on another system, or unpacked from an old
// archive) is copied or removed as it is, never lost between two spellings.

using BytePath = QByteArray;

BytePath joined(const BytePath& folder, const BytePath& name) {
    return folder + '/' + name;
}

Kind kindOfBytes(const BytePath& path) {
    struct stat st {};
    if (path.isEmpty() || ::lstat(path.constData(), &st) != 0)
        return Kind::None;
    if (S_ISLNK(st.st_mode))
        return Kind::Link;
    if (S_ISDIR(st.st_mode))
        return Kind::Folder;
    return S_ISREG(st.st_mode) ? Kind::File : Kind::Other;
}

// The names in a folder, "." and ".." left out, sorted; false when it cannot be listed.
bool namesIn(const BytePath& folder, QList<BytePath>& names) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        const BytePath name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return true;
}

// Removes a whole tree, dot-named sub-folders included, without following links.
// Used only on trees the program made itself (a partial copy, a replaced
// folder, a staging folder).
bool removeTreeBytes(const BytePath& folder) {
    const Kind kind = kindOfBytes(folder);
    if (kind != Kind::Folder)
        return kind == Kind::None || ::unlink(folder.constData()) == 0;
    QList<BytePath> names;
    namesIn(folder, names);
    for (const BytePath& name : names)
        removeTreeBytes(joined(folder, name));
    return ::rmdir(folder.constData()) == 0;
}

bool removeTreeCompletely(const QString& folder) {
    return removeTreeBytes(encoded(folder));
}

// Recreates a symbolic link with the same target text.
bool copyLinkBytes(const BytePath& source, const BytePath& target) {
    QByteArray buffer(4096, Qt::Uninitialized);
    const ssize_t n = ::readlink(source.constData(), buffer.data(), size_t(buffer.size()));
    if (n < 0 || n >= buffer.size())
        return false;
    buffer.truncate(n);
    const Kind existing = kindOfBytes(target);
    if (existing == Kind::Folder || (existing != Kind::None && ::unlink(target.constData()) != 0))
        return false;
    return ::symlink(buffer.constData(), target.constData()) == 0;
}

bool copyLink(const QString& source, const QString& target) {
    return copyLinkBytes(encoded(source), encoded(target));
}

bool writeAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Copies a regular file whole over the target: into a new file beside it that
// takes the target's name only once complete. The copy keeps the source's
// permissions and is readable and writable by its owner.
bool copyFileBytes(const BytePath& source, const BytePath& target) {
    // Not blocking on open: a pipe put where a file was is refused, not waited for.
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    // A short name, so that it fits beside a target whose name is as long as names get.
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray temporary = (slash < 0 ? BytePath(".") : target.left(slash)) + "/.copying-XXXXXX";
    const int out = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool copied = true;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            copied = n == 0;
            break;
        }
        if (!writeAll(out, buffer.constData(), n)) {
            copied = false;
            break;
        }
    }
    ::close(in);
    copied = ::fchmod(out, (st.st_mode & 0777) | S_IRUSR | S_IWUSR) == 0 && copied;
    copied = ::close(out) == 0 && copied;
    if (copied && ::rename(temporary.constData(), target.constData()) == 0)
        return true;
    ::unlink(temporary.constData());
    return false;
}

bool copyFileContents(const QString& source, const QString& target) {
    return copyFileBytes(encoded(source), encoded(target));
}

enum class LinkCopy { AsLinks, LeftOut };

bool copyTreeBytes(const BytePath& source, const BytePath& target, const std::function<void()>& afterEachFile,
                   LinkCopy links) {
    QList<BytePath> names;
    if (!namesIn(source, names))
        return false;
    bool complete = true;
    for (const BytePath& name : names) {
        const BytePath from = joined(source, name);
        const BytePath to = joined(target, name);
        switch (kindOfBytes(from)) {
        case Kind::Link:
            if (links == LinkCopy::AsLinks)
                complete = copyLinkBytes(from, to) && complete;
            break;
        case Kind::File:
            complete = copyFileBytes(from, to) && complete;
            if (afterEachFile)
                afterEachFile();
            break;
        case Kind::Folder:
            if (kindOfBytes(to) != Kind::Folder && ::mkdir(to.constData(), 0755) != 0) {
                complete = false;
                break;
            }
            complete = copyTreeBytes(from, to, afterEachFile, links) && complete;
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
    if (maxBytes <= 0)
        return {};
    int bytes = 0;
    qsizetype i = 0;
    while (i < text.size()) {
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
    if (path.isEmpty() || path.endsWith(kSlash))
        return path;
    return path + kSlash;
}

QString RemoveTrailingBackslash(const QString& path) {
    return path.endsWith(kSlash) ? path.chopped(1) : path;
}

QString GetFileName(const QString& path) {
    return path.mid(path.lastIndexOf(kSlash) + 1);
}

QString GetFolderOfPath(const QString& path) {
    return path.left(path.lastIndexOf(kSlash) + 1);
}

QString GetFileExtension(const QString& path) {
    const QString name = GetFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString GetBaseName(const QString& path) {
    const QString name = GetFileName(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(kSlash) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// ---- Tests -------------------------------------------------------------------

namespace {

// The status of what the path names, links followed: one call where a saved
// tree asks for every element's folder and files. Paths inside the program's
// resources go through Qt. Other is what exists but is neither a regular file
// nor a folder (a pipe, a socket, a device): no reader may take it for a file,
// as reading it could block for ever or never end.
enum class TPathKind { None, File, Folder, Other };
TPathKind PathKindOf(const QString& path) {
    if (path.isEmpty())
        return TPathKind::None;
    if (path.startsWith(QLatin1Char(':'))) {
        const QFileInfo info(path);
        return !info.exists() ? TPathKind::None : info.isDir() ? TPathKind::Folder : TPathKind::File;
    }
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return TPathKind::None;
    if (S_ISDIR(info.st_mode))
        return TPathKind::Folder;
    return S_ISREG(info.st_mode) ? TPathKind::File : TPathKind::Other;
}

} // namespace

bool IsExistingFile(const QString& path) {
    return PathKindOf(path) == TPathKind::File;
}

bool IsExistingFolder(const QString& path) {
    return PathKindOf(path) == TPathKind::Folder;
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

// What an entry of a folder listing is, links followed: a folder or not, or
// none when it vanished before it could be looked at.
std::optional<bool> isFolderEntry(int folder, const dirent& entry) {
    switch (entry.d_type) {
    case DT_DIR:
        return true;
    case DT_LNK:
    case DT_UNKNOWN:
        break;
    default:
        return false;
    }
    struct stat st {};
    if (::fstatat(folder, entry.d_name, &st, 0) == 0)
        return S_ISDIR(st.st_mode);
    // A link that leads nowhere is listed as a file; an entry gone is not listed.
    if (entry.d_type == DT_LNK)
        return false;
    if (::fstatat(folder, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        return false;
    return std::nullopt;
}

} // namespace

TFolderNames NamesOfFilesIn(const QString& folder) {
    TFolderNames names;
    if (folder.isEmpty())
        return names;
    DIR* dir = ::opendir(encoded(folder).constData());
    if (!dir)
        return names;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const QByteArray bytes(entry->d_name);
        QString name = QString::fromUtf8(bytes);
        if (name.toUtf8() != bytes)
            continue;
        const std::optional<bool> isFolder = isFolderEntry(fd, *entry);
        if (isFolder)
            (*isFolder ? names.folders : names.files).push_back(std::move(name));
    }
    ::closedir(dir);
    return names;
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
        if (result.back().isHighSurrogate())
            result.chop(1);
    }
    result = cutToUtf8Bytes(result, kMaxNameLength);
    if (result == QLatin1String(".") || result == QLatin1String(".."))
        result.fill(QLatin1Char('-'));
    return result;
}

namespace {

enum class Claim { Taken, Passed, Failed };

// Offers the names of MakeUniquePath's order to `claim` until it takes one:
// folder/base + extension (only for a base that is not empty), then the
// counted names. The taken path, or empty when claiming failed.
QString claimFirstFree(const QString& folder, const QString& base, const QString& extension,
                       const std::function<Claim(const QString& path, bool counted)>& claim) {
    const QString prefix = AddTrailingBackslash(folder);
    const auto candidate = [&](const QString& counter) {
        const QString tail = counter + extension;
        return prefix + cutToUtf8Bytes(base, kMaxFileNameBytes - utf8Size(tail)) + tail;
    };
    const QString blank = base.isEmpty() ? QString() : QStringLiteral(" ");
    for (qint64 n = 0;; ++n) {
        const QString path = candidate(n == 0 ? QString() : blank + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        switch (claim(path, n > 0)) {
        case Claim::Taken:
            return path;
        case Claim::Failed:
            return {};
        case Claim::Passed:
            break;
        }
    }
}

// Renames source to target unless something is at the target already, in one
// step; where the file system cannot, a file is linked to the new name (which
// fails on a name taken) and a folder takes the place of an empty folder made
// for it alone.
Claim renameWithoutReplacing(const QByteArray& source, const QByteArray& target) {
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return Claim::Taken;
    if (errno == EEXIST)
        return Claim::Passed;
    if (errno != EINVAL && errno != ENOSYS)
        return Claim::Failed;
    if (kindOfBytes(source) == Kind::Folder) {
        if (::mkdir(target.constData(), 0700) != 0)
            return errno == EEXIST ? Claim::Passed : Claim::Failed;
        if (::rename(source.constData(), target.constData()) == 0)
            return Claim::Taken;
        ::rmdir(target.constData());
        return Claim::Failed;
    }
    if (::link(source.constData(), target.constData()) != 0)
        return errno == EEXIST ? Claim::Passed : Claim::Failed;
    ::unlink(source.constData());
    return Claim::Taken;
}

} // namespace

QString MakeUniquePath(const QString& folder, const QString& base, const QString& extension,
                       const QString& allowedPath) {
    return claimFirstFree(folder, base, extension, [&](const QString& path, bool counted) {
        if (path == allowedPath || ((counted || !base.isEmpty()) && kindOf(path) == Kind::None))
            return Claim::Taken;
        return Claim::Passed;
    });
}

QString MoveToUniquePath(const QString& source, const QString& folder, const QString& base, const QString& extension) {
    const QByteArray from = encoded(source);
    if (kindOfBytes(from) == Kind::None)
        return {};
    return claimFirstFree(folder, base, extension, [&](const QString& path, bool counted) {
        if ((!counted && base.isEmpty()) || kindOf(path) != Kind::None)
            return Claim::Passed;
        return renameWithoutReplacing(from, encoded(path));
    });
}

bool RemoveTree(const QString& folder) {
    return removeTreeCompletely(RemoveTrailingBackslash(folder));
}

QString MakeUniqueName(const QString& folder, const QString& base, const QString& extension,
                       const QString& allowedName) {
    const QString prefix = AddTrailingBackslash(folder);
    return MakeUniquePath(folder, base, extension, prefix + allowedName).mid(prefix.size());
}

// ---- Deleting ----------------------------------------------------------------

void DeleteFileForced(const QString& path) {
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
            if (!e.name.startsWith(QLatin1Char('.')))
                DeleteFolder(e.path);
        } else {
            DeleteFileForced(e.path);
        }
    }
}

void DeleteFolder(const QString& folder) {
    const QString path = RemoveTrailingBackslash(folder);
    switch (kindOf(path)) {
    case Kind::Link:
        removeLink(path);
        break;
    case Kind::Folder:
        ClearFolder(path);
        QDir().rmdir(path);
        break;
    default:
        break;
    }
}

bool ClearFileReadOnly(const QString& path) {
    if (path.isEmpty())
        return false;
    // One status call: a save asks this of every file it writes.
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return false;
    if (info.st_mode & S_IWUSR)
        return true;
    return ::chmod(name.constData(), (info.st_mode & 07777) | S_IWUSR) == 0;
}

bool ClearFolderReadOnly(const QString& folder) {
    const QString path = RemoveTrailingBackslash(folder);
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

void CopyFileForced(const QString& source, const QString& target) {
    const TPathKind kind = PathKindOf(source);
    if (kind == TPathKind::None || kind == TPathKind::Folder)
        return;
    if (kind == TPathKind::Other)
        throw EStreamError(sCannotCopyFile(source)); // a pipe or a device
    if (kindOf(target) == Kind::File)
        ClearFileReadOnly(target); // it is replaced all the same
    if (target.isEmpty() || !copyFileContents(source, target))
        throw EStreamError(sCannotCopyFile(source));
}

namespace {

bool copyTree(const QString& source, const QString& target, const std::function<void()>& afterEachFile,
              LinkCopy links) {
    const QString from = RemoveTrailingBackslash(source);
    const QString to = RemoveTrailingBackslash(target);
    if (!IsExistingFolder(from) || !IsExistingFolder(to) || isSameOrInside(to, from))
        return false;
    return copyTreeBytes(encoded(from), encoded(to), afterEachFile, links);
}

} // namespace

bool CopyFolderTree(const QString& source, const QString& target, const std::function<void()>& afterEachFile) {
    return copyTree(source, target, afterEachFile, LinkCopy::AsLinks);
}

bool CopyFolderTreeWithoutLinks(const QString& source, const QString& target) {
    return copyTree(source, target, {}, LinkCopy::LeftOut);
}

void MoveFileForced(const QString& source, const QString& target) {
    const Kind kind = kindOf(source);
    if (kind == Kind::None || kind == Kind::Folder)
        return;
    const auto fail = [&] { throw EStreamError(sCannotMoveFile(source, target)); };
    if (target.isEmpty() || kindOf(target) == Kind::Folder || resolvedPath(source) == resolvedPath(target) ||
        (kind == Kind::File && isSameFile(source, target)))
        fail();
    if (renamePath(source, target))
        return;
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
    if (to.isEmpty() || (sourceKind != Kind::Folder && !(sourceKind == Kind::Link && QFileInfo(from).isDir())))
        return false;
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
            if (isSameOrInside(to, e.path))
                continue; // the target itself, or the sub-folder that holds it
            complete = MoveFolder(e.path, destination) && complete;
        } else {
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

// The lock that marks the temp folder as this run's while the run lasts.
TFolderInUse& tempFolderInUse() {
    static TFolderInUse inUse;
    return inUse;
}

} // namespace

bool CreateTempFolder() {
    QString& path = tempFolderPath();
    if (!path.isEmpty() && kindOf(RemoveTrailingBackslash(path)) == Kind::Folder)
        return true;
    const QString parent = Env::systemTempFolder();
    ForceFolders(parent);
    const QString prefix = AddTrailingBackslash(parent) + QStringLiteral("BRTMP-%1-").arg(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            prefix + QString::number(QRandomGenerator::system()->generate64(), 36).rightJustified(13, QLatin1Char('0'));
        // mkdir with mode 0700 fails when anything is at that path already, so a
        // folder or link placed there beforehand is never taken over.
        if (::mkdir(encoded(candidate).constData(), 0700) == 0) {
            // A start sweeping at this moment may have taken the new folder for
            // an ended run's (another namespace's ids are not ours): it is
            // ours once locked, or gone, and then another is made.
            if (!tempFolderInUse().Hold(candidate))
                continue;
            path = candidate + kSlash;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

QString GetTempFolder() {
    if (!CreateTempFolder())
        throw EFOpenError(sCannotCreateTempFolder(Env::systemTempFolder()));
    return tempFolderPath();
}

namespace {

// The process id in a temp folder's name, "BRTMP-<pid>-<random>"; 0 when the
// name is no temp folder's.
pid_t TempFolderOwner(const QString& name) {
    static const QString prefix = QStringLiteral("BRTMP-");
    if (!name.startsWith(prefix))
        return 0;
    const qsizetype end = name.indexOf(QLatin1Char('-'), prefix.size());
    if (end < 0)
        return 0;
    bool ok = false;
    const qlonglong pid = QStringView(name).mid(prefix.size(), end - prefix.size()).toLongLong(&ok);
    return ok && pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? pid_t(pid) : 0;
}

} // namespace

void RemoveTempFoldersOfEndedRuns() {
    const QString parent = Env::systemTempFolder();
    const QString own = RemoveTrailingBackslash(tempFolderPath());
    for (const Entry& e : entriesOf(parent)) {
        const pid_t owner = TempFolderOwner(e.name);
        if (e.kind != Kind::Folder || owner == 0 || e.path == own)
            continue;
        struct stat info {};
        if (::lstat(encoded(e.path).constData(), &info) != 0 || info.st_uid != ::getuid())
            continue;
        // A folder with this process's id that is not its own was left by an
        // earlier run that had the same id (ids come round again, and a
        // container's first process always has the same one). A run of
        // another process-id namespace holds its folder's lock.
        if (owner == ::getpid() || !ProcessRuns(owner))
            RemoveUnlessInUse(e.path, [](const QString& folder) { removeTreeCompletely(folder); });
    }
}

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
