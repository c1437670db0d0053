/*
 * Reads one archive through libarchive and reports in the result codes and callback messages of
 * the UnRAR interface. Open finds the RAR volumes and opens them as one stream; after that the
 * caller alternates readHeader and processFile, with m_entry linking the two. File data runs from
 * libarchive through nextBlock, which fills holes with zeros and shows each block to the callback,
 * and then to DiskWriter, or nowhere when testing. An error stored in m_failure ends the session:
 * both calls return it from then on.
 */
#include "ArchiveSession.h"

#include "EntryPath.h"
#include "RarVolumes.h"
#include "Utf8Text.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cctype>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <sys/stat.h>

namespace extraction {

namespace {

// Serves as libarchive's read size and as the largest run of zeros delivered at once.
constexpr std::size_t kBlockSize = 64 * 1024;

// The error numbers libarchive sets beside the system's (its own header keeps them private).
constexpr int kFileFormatError = EILSEQ;
constexpr int kProgrammerError = EINVAL;
constexpr int kMiscError = -1;
constexpr std::size_t kPasswordBufferSize = 512;
constexpr std::size_t kVolumeNameBufferSize = 1024;

void EnableFormats(archive* reader) {
    // Every archive format libarchive reads, except mtree (whose entries name
    // files on this machine to copy) and the raw and empty pseudo-formats.
    archive_read_support_format_7zip(reader);
    archive_read_support_format_ar(reader);
    archive_read_support_format_cab(reader);
    archive_read_support_format_cpio(reader);
    archive_read_support_format_iso9660(reader);
    archive_read_support_format_lha(reader);
    archive_read_support_format_rar(reader);
    archive_read_support_format_rar5(reader);
    archive_read_support_format_tar(reader);
    archive_read_support_format_xar(reader);
    archive_read_support_format_zip(reader);
    archive_read_support_filter_all(reader);
}

std::string Lowered(const char* text) {
    std::string out = text ? text : "";
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// The UTF-8 form is null when libarchive cannot convert the name; the raw bytes are then turned
// into valid UTF-8, and a missing name becomes empty.
std::string EntryText(const char* utf8, const char* raw) {
    if (utf8)
        return utf8;
    return raw ? ToValidUtf8(raw) : std::string();
}

bool Exists(const std::string& path) {
    // The error code overload does not throw, so a path that cannot be examined counts as absent.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// Permissions of an unpacked file: the archive's, without set-id bits or write
// access for others, and always readable and writable by the user.
mode_t FileMode(archive_entry* entry) {
    const mode_t stored = archive_entry_perm(entry) & 0777;
    // A stored 0777 becomes 0755 and 0444 becomes 0644. An entry without permission bits gets
    // 0644.
    return stored == 0 ? 0644 : ((stored & 0755) | 0600);
}

// Whether an entry's path below the destination stays within what the system
// takes: every name at most NAME_MAX bytes and the whole path (the destination
// made absolute) shorter than PATH_MAX, so that it can be reached, and removed,
// by its path.
bool FitsTheSystem(const std::string& root, const PathComponents& path) {
    std::size_t length = root.size();
    if (root.empty() || root.front() != '/') {
        std::error_code error;
        // A relative root is counted with the current folder and the "/" between them.
        length += std::filesystem::current_path(error).native().size() + 1;
    }
    for (const std::string& name : path) {
        if (name.size() > NAME_MAX)
            return false;
        length += 1 + name.size();
    }
    // PATH_MAX includes the terminating zero, so the length must stay below it. Root "/out" with
    // "a" and "b.txt" counts 4 + 2 + 6 = 12.
    return length < PATH_MAX;
}

} // namespace

ArchiveSession::ArchiveSession(std::string path, unsigned mode) : m_path(std::move(path)), m_mode(mode) {}

ArchiveSession::~ArchiveSession() {
    if (m_archive)
        archive_read_free(m_archive);
}

std::unique_ptr<ArchiveSession> ArchiveSession::Open(const std::string& path, unsigned mode, int& openResult) {
    std::unique_ptr<ArchiveSession> session(new ArchiveSession(path, mode));
    const RarMainHeader header = ReadRarMainHeader(path);
    session->m_isRar = header.isRar;
    session->m_archiveFlags = header.flags;

    std::vector<std::string> volumes{path};
    if (header.flags & ROADF_VOLUME) {
        // Follows the volume names from the given file on until one is not found. With volumes 1
        // and 2 present, both are opened and m_nextVolume keeps the name of volume 3. After a
        // complete set it holds the name that would follow the last volume.
        for (;;) {
            const std::string next = NextVolumeName(volumes.back(), header.flags & ROADF_NEWNUMBERING);
            if (next.empty() || !Exists(next)) {
                session->m_nextVolume = next;
                break;
            }
            volumes.push_back(next);
        }
    }
    // Gathered only once the volume list is final, because a growing vector moves its strings and
    // would leave these pointers dangling. The null at the end closes the list for libarchive.
    std::vector<const char*> names;
    for (const std::string& volume : volumes)
        names.push_back(volume.c_str());
    names.push_back(nullptr);

    session->m_archive = archive_read_new();
    if (!session->m_archive) {
        openResult = ERAR_NO_MEMORY;
        return nullptr;
    }
    EnableFormats(session->m_archive);
    // libarchive keeps this raw pointer; the session lives on the heap, so its address stays the
    // same when the unique_ptr is moved.
    archive_read_set_passphrase_callback(session->m_archive, session.get(), &ArchiveSession::passphraseCallback);
    if (archive_read_open_filenames(session->m_archive, names.data(), kBlockSize) != ARCHIVE_OK) {
        // The error number has to be read before the return, which destroys the session and the
        // reader with it.
        const int error = archive_errno(session->m_archive);
        openResult = error == ENOMEM                                                      ? ERAR_NO_MEMORY
                     : error == kFileFormatError || error == kMiscError ? ERAR_BAD_ARCHIVE
                                                                                         : ERAR_EOPEN;
        return nullptr;
    }
    openResult = ERAR_SUCCESS;
    return session;
}

void ArchiveSession::setCallback(UNRARCALLBACK callback, LPARAM userData) {
    m_callback = callback;
    m_userData = userData;
}

void ArchiveSession::setPassword(const char* password) {
    m_password = password ? password : "";
}

int ArchiveSession::notify(unsigned message, LPARAM p1, LPARAM p2) const {
    // Without a callback the answer is 0, which lets data pass; a password request then finds an
    // empty buffer and counts as refused.
    return m_callback ? m_callback(message, m_userData, p1, p2) : 0;
}

const char* ArchiveSession::passphraseCallback(archive*, void* session) {
    return static_cast<ArchiveSession*>(session)->offerPassword();
}

// libarchive asks when an entry needs a password and the ones it has fail (it
// takes passwords only through this call once the archive is open). Each entry
// is offered one: the password set, or else the caller's answer to
// UCM_NEEDPASSWORD.
const char* ArchiveSession::offerPassword() {
    // Null ends libarchive's questions. Offering the same wrong password again would keep it
    // asking.
    if (m_passwordOffered)
        return nullptr;
    m_passwordOffered = true;
    if (m_password.empty()) {
        char answer[kPasswordBufferSize] = {};
        if (notify(UCM_NEEDPASSWORD, LPARAM(answer), LPARAM(sizeof answer)) == -1 || answer[0] == '\0') {
            // Remembered so that errorCode can tell a refused password from damaged data.
            m_passwordRefused = true;
            return nullptr;
        }
        answer[sizeof answer - 1] = '\0';
        // Kept for the following entries, so the caller is asked once for the whole archive unless
        // it refuses.
        m_password = answer;
    }
    return m_password.c_str();  // libarchive keeps its own copy
}

int ArchiveSession::readHeader(EntryHeader& header) {
    if (m_failure)
        return m_failure;
    m_entry = nullptr;
    // Each entry gets a new offer, even after the previous one was refused or failed.
    m_passwordOffered = false;
    m_passwordRefused = false;
    archive_entry* entry = nullptr;
    const int result = archive_read_next_header(m_archive, &entry);
    if (result == ARCHIVE_EOF)
        return ERAR_END_ARCHIVE;
    // Warnings still deliver a usable header, so only results below ARCHIVE_WARN are errors. Of
    // these only a fatal one is kept; after the others the caller may read the next header.
    if (result < ARCHIVE_WARN) {
        const int code = errorCode(false);
        if (result == ARCHIVE_FATAL)
            m_failure = code;
        return code;
    }
    m_entry = entry;
    ++m_entryIndex;

    header = EntryHeader();
    header.name = EntryText(archive_entry_pathname_utf8(entry), archive_entry_pathname(entry));
    // Folder names often end in "/": "docs/" becomes "docs", while a lone "/" stays.
    while (header.name.size() > 1 && header.name.back() == '/')
        header.name.pop_back();
    header.mode = archive_entry_mode(entry);
    const bool directory = archive_entry_filetype(entry) == AE_IFDIR;
    if (directory)
        header.flags |= RHDF_DIRECTORY;
    if (archive_entry_is_encrypted(entry))
        header.flags |= RHDF_ENCRYPTED;
    // The first entry has nothing before it to depend on, so the solid flag starts with the
    // second.
    if ((m_archiveFlags & ROADF_SOLID) && m_entryIndex > 1)
        header.flags |= RHDF_SOLID;
    // Tested before the file type, since a hard link may carry the type of a regular file.
    if (const char* hardlink = archive_entry_hardlink_utf8(entry) ? archive_entry_hardlink_utf8(entry)
                                                                  : archive_entry_hardlink(entry)) {
        header.redirType = FSREDIR_HARDLINK;
        header.redirTarget = ToValidUtf8(hardlink);
    } else if (archive_entry_filetype(entry) == AE_IFLNK) {
        header.redirType = FSREDIR_UNIXSYMLINK;
        header.redirTarget = EntryText(archive_entry_symlink_utf8(entry), archive_entry_symlink(entry));
        header.directoryTarget = archive_entry_symlink_type(entry) == AE_SYMLINK_TYPE_DIRECTORY;
    } else if (archive_entry_filetype(entry) == AE_IFREG && archive_entry_size_is_set(entry)) {
        header.unpackedSize = archive_entry_size(entry);
    }
    if (archive_entry_mtime_is_set(entry)) {
        header.hasModified = true;
        header.modified = {archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)};
    }
    return ERAR_SUCCESS;
}

int ArchiveSession::processFile(int operation, const char* destPath, const char* destName) {
    if (m_failure)
        return m_failure;
    if (!m_entry)
        return ERAR_UNKNOWN;  // no header read, or this one was processed already
    int result;
    // An archive opened for listing is skipped through whatever operation is asked for.
    if (m_mode != RAR_OM_EXTRACT || operation == RAR_SKIP)
        result = skipData();
    else if (operation == RAR_TEST)
        result = testData();
    else if (operation == RAR_EXTRACT)
        result = extract(destPath, destName);
    else
        result = ERAR_UNKNOWN;
    // Cleared on failure too, so an entry can be processed only once per header.
    m_entry = nullptr;
    return result;
}

int ArchiveSession::skipData() {
    const int result = archive_read_data_skip(m_archive);
    return result < ARCHIVE_WARN ? dataError(result) : ERAR_SUCCESS;
}

// Must run before nextBlock for each entry. m_dataEnd is the furthest end of the data read so far,
// m_delivered the position up to which the caller has received bytes.
void ArchiveSession::startData() {
    m_dataEnd = 0;
    m_delivered = 0;
    m_held = DataBlock();
    m_dataComplete = false;
}

// Returns one block per call, in file order and without gaps. Given 100 bytes at offset 0 and 100
// at 300, the calls deliver bytes 0-99, then 200 zeros with the second block held back, then bytes
// 300-399, and then answer kEndOfData.
int ArchiveSession::nextBlock(DataBlock& block) {
    for (;;) {
        if (m_held.size > 0) {
            if (m_held.offset > m_delivered)
                return deliverZeros(block, m_held.offset);
            block = m_held;
            m_held = DataBlock();
            return deliver(block);
        }
        // A file may end in a hole: an empty last block moves m_dataEnd without giving bytes, and
        // the rest is made up with zeros.
        if (m_dataComplete)
            return m_dataEnd > m_delivered ? deliverZeros(block, m_dataEnd) : kEndOfData;

        const void* data = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        const int result = archive_read_data_block(m_archive, &data, &size, &offset);
        if (result == ARCHIVE_EOF) {
            // A RAR file split into a volume that is not there simply ends early.
            if (m_isRar && archive_entry_size_is_set(m_entry) && m_dataEnd < archive_entry_size(m_entry))
                return m_nextVolume.empty() || !(m_archiveFlags & ROADF_VOLUME) ? ERAR_BAD_DATA : missingVolume();
            m_dataComplete = true;
            continue;
        }
        if (result != ARCHIVE_OK)  // a warning here means the data failed its check
            return dataError(result);
        if (offset < m_delivered)
            return ERAR_BAD_DATA;  // blocks come in order and never overlap
        m_dataEnd = std::max<int64_t>(m_dataEnd, offset + la_int64_t(size));
        if (size > 0)
            m_held = {data, size, offset};  // libarchive keeps it until the next read
    }
}

int ArchiveSession::deliver(DataBlock& block) {
    // The callback sees a block before it is written, so stopping here keeps that block off the
    // disk.
    if (notify(UCM_PROCESSDATA, LPARAM(block.data), LPARAM(block.size)) == -1)
        return ERAR_UNKNOWN;  // stopped by the caller
    m_delivered = block.offset + int64_t(block.size);
    return ERAR_SUCCESS;
}

int ArchiveSession::deliverZeros(DataBlock& block, int64_t upTo) {
    static const char zeros[kBlockSize] = {};
    // A hole larger than the buffer takes several calls: 150000 bytes go out as 65536, 65536 and
    // 18928.
    block = {zeros, std::size_t(std::min<int64_t>(upTo - m_delivered, int64_t(sizeof zeros))), m_delivered};
    return deliver(block);
}

int ArchiveSession::testData() {
    startData();
    // Folders and links have no data of their own to check.
    if (archive_entry_filetype(m_entry) != AE_IFREG || archive_entry_hardlink(m_entry))
        return skipData();
    if (undecryptable())
        return ERAR_UNKNOWN_FORMAT;
    for (;;) {
        DataBlock block;
        const int result = nextBlock(block);
        if (result == kEndOfData)
            return ERAR_SUCCESS;
        if (result != ERAR_SUCCESS)
            return result;
    }
}

// Names, lengths, types and link targets are all checked before the writer opens the destination,
// so an entry turned down by these checks leaves nothing on the disk.
int ArchiveSession::extract(const char* destPath, const char* destName) {
    startData();
    std::string root;
    PathComponents path;
    const std::string storedName =
        EntryText(archive_entry_pathname_utf8(m_entry), archive_entry_pathname(m_entry));
    if (destName && *destName) {
        // The caller names the file itself.
        const std::filesystem::path chosen(destName);
        // "/tmp/a.txt" gives the root "/tmp" and the single name "a.txt"; destPath is not used
        // then.
        root = chosen.parent_path().string();
        path = {chosen.filename().string()};
    } else {
        auto components = SplitEntryPath(storedName);
        if (!components)
            return refuse();
        root = destPath && *destPath ? destPath : ".";
        path = std::move(*components);
    }
    if (!FitsTheSystem(root, path))
        return ERAR_NAME_TOO_LONG;

    const int type = archive_entry_filetype(m_entry);
    const char* hardlink = archive_entry_hardlink_utf8(m_entry) ? archive_entry_hardlink_utf8(m_entry)
                                                                : archive_entry_hardlink(m_entry);
    if (!hardlink && type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
        return skipData();  // devices, pipes and sockets are not made
    if (type == AE_IFREG && !hardlink && undecryptable())
        return ERAR_UNKNOWN_FORMAT;

    std::optional<PathComponents> linkSource;
    std::string linkTarget;
    if (hardlink) {
        // The target names another entry of the archive, so it is split by the same rules as an
        // entry's own path.
        linkSource = SplitEntryPath(ToValidUtf8(hardlink));
        if (!linkSource)
            return refuse();
    } else if (type == AE_IFLNK) {
        // Named as the names it may point to are made.
        linkTarget =
            WithoutControlCharacters(EntryText(archive_entry_symlink_utf8(m_entry), archive_entry_symlink(m_entry)));
        // The second argument is the number of folders above the link: 2 for "a/b/link". The test
        // for an empty path keeps the unsigned subtraction from wrapping around.
        if (!LinkTargetStaysInside(linkTarget, path.empty() ? 0 : path.size() - 1))
            return refuse();
    }

    DiskWriter writer;
    if (const int result = writer.open(root))
        return result;
    if (hardlink) {
        const int result = writer.makeHardLink(path, *linkSource);
        // A link the writer rejects as bad data ends the session, like a refused name; its other
        // errors concern this entry alone.
        return result == ERAR_BAD_DATA ? refuse() : result;
    }
    if (type == AE_IFDIR)
        return writer.makeFolder(path);
    if (type == AE_IFLNK)
        return writer.makeSymlink(path, linkTarget);

    timespec modified{archive_entry_mtime(m_entry), archive_entry_mtime_nsec(m_entry)};
    // The writer pulls the data through nextBlock, so holes, callback and errors are handled as in
    // testData. A null time means that the archive stores none.
    return writer.writeFile(
        path, [this](DataBlock& block) { return nextBlock(block); }, FileMode(m_entry),
        archive_entry_mtime_is_set(m_entry) ? &modified : nullptr);
}

// libarchive decrypts only ZIP data; it reads encrypted RAR and 7z entries as garbage or not at all.
bool ArchiveSession::undecryptable() const {
    // The mask removes the format's variant bits, so every kind of ZIP compares equal.
    return archive_entry_is_data_encrypted(m_entry) &&
           (archive_format(m_archive) & ARCHIVE_FORMAT_BASE_MASK) != ARCHIVE_FORMAT_ZIP;
}

int ArchiveSession::refuse() {
    // Stored, so that no later entry of this archive is read or unpacked either.
    m_failure = ERAR_BAD_DATA;
    return m_failure;
}

int ArchiveSession::dataError(int libarchiveResult) {
    if ((m_archiveFlags & ROADF_VOLUME) && !m_nextVolume.empty())
        return missingVolume();
    const int code = errorCode(true);
    // After a lesser error, such as one damaged file, the session can go on with the next entry.
    if (libarchiveResult == ARCHIVE_FATAL)
        m_failure = code;
    return code;
}

// The data goes on in a volume that is not beside the archive: the caller is
// asked for it, but the module can read only volumes found by their names.
int ArchiveSession::missingVolume() {
    char name[kVolumeNameBufferSize];
    CopyUtf8(name, sizeof name, m_nextVolume);
    notify(UCM_CHANGEVOLUME, LPARAM(name), RAR_VOL_ASK);
    m_failure = ERAR_EOPEN;
    return m_failure;
}

int ArchiveSession::errorCode(bool inData) const {
    // Comes first because a refusal shows up in libarchive as an ordinary failure.
    if (m_passwordRefused)
        return ERAR_MISSING_PASSWORD;
    const int error = archive_errno(m_archive);
    if (error == ENOMEM)
        return ERAR_NO_MEMORY;
    // libarchive has no error number of its own for password trouble and reports it under the
    // general one, so the message is searched, and this has to happen before the numbers below are
    // tested.
    if (Lowered(archive_error_string(m_archive)).find("passphrase") != std::string::npos)
        return m_password.empty() ? ERAR_MISSING_PASSWORD : ERAR_BAD_PASSWORD;
    if (error == kFileFormatError || error == kMiscError || error == kProgrammerError ||
        error == 0)
        return inData ? ERAR_BAD_DATA : ERAR_BAD_ARCHIVE;
    // What remains are system errors, such as EIO from a failing disk.
    return ERAR_EREAD;
}

} // namespace extraction
