// The exported entry points of the extraction module: they translate between
// the interface's records and an ArchiveSession. No exception leaves them, and
// each runs with a UTF-8 text locale on its thread, so libarchive converts the
// names in archives the same way whatever locale the program runs in.

#include "ArchiveSession.h"
#include "RarInterface.h"
#include "Utf8Text.h"

#include <clocale>
#include <cstring>
#include <locale.h>
#include <new>

using extraction::ArchiveSession;
using extraction::EntryHeader;

namespace {

// Switches the calling thread to a UTF-8 character locale for its lifetime.
class Utf8LocaleScope {
public:
    // The locale object is made on the first use in the process, shared by all threads and never
    // freed. When the system has no "C.UTF-8", newlocale gives null, the thread keeps its own
    // locale and m_previous stays null, so the destructor has nothing to put back.
    Utf8LocaleScope() {
        static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (utf8)
            m_previous = uselocale(utf8);
    }
    // uselocale returned the thread's former setting, which is non-null even when the thread was
    // following the global locale, so that state is restored as well.
    ~Utf8LocaleScope() {
        if (m_previous)
            uselocale(m_previous);
    }
    // A copy would restore the former locale a second time, possibly while another scope is still
    // in use.
    Utf8LocaleScope(const Utf8LocaleScope&) = delete;
    Utf8LocaleScope& operator=(const Utf8LocaleScope&) = delete;

private:
    locale_t m_previous = nullptr;
};

// Runs work, which returns an ERAR_ code, and turns anything thrown into a code, since callers
// reach these functions through a C interface. The locale scope lives inside the try block, so the
// thread has its former locale back before a handler returns.
template <typename Work>
int Guarded(Work work) {
    try {
        Utf8LocaleScope scope;
        return work();
    } catch (const std::bad_alloc&) {
        return ERAR_NO_MEMORY;
    } catch (...) {
        return ERAR_UNKNOWN;
    }
}

// The handle is the session's own address as a void pointer, so it must be cast back to exactly
// the type OpenSession returned.
ArchiveSession* SessionOf(HANDLE handle) {
    return static_cast<ArchiveSession*>(handle);
}

// On success the session leaves its smart pointer and belongs to the handle until RARCloseArchive
// deletes it. If Open throws, session is still null and openResult receives the code chosen by
// Guarded.
HANDLE OpenSession(const std::string& name, unsigned mode, unsigned& openResult) {
    ArchiveSession* session = nullptr;
    const int result = Guarded([&]() -> int {
        int code = ERAR_SUCCESS;
        session = ArchiveSession::Open(name, mode, code).release();
        return code;
    });
    openResult = unsigned(result);
    return result == ERAR_SUCCESS ? session : nullptr;
}

// MS-DOS date and time in local time; 0 before 1980.
unsigned DosTime(time_t when) {
    tm local{};
    if (!localtime_r(&when, &local) || local.tm_year < 80)
        return 0;
    // Years count from 1980 and seconds are stored in steps of two: 2024-03-15 10:30:21 packs year
    // 44, month 3, day 15, hour 10, minute 30 and 10 for the seconds.
    return unsigned(local.tm_year - 80) << 25 | unsigned(local.tm_mon + 1) << 21 | unsigned(local.tm_mday) << 16 |
           unsigned(local.tm_hour) << 11 | unsigned(local.tm_min) << 5 | unsigned(local.tm_sec / 2);
}

// 100-nanosecond steps since 1601-01-01 UTC.
uint64_t FileTime(const timespec& when) {
    constexpr int64_t kSecondsFrom1601To1970 = 11644473600LL;
    // Unix time 0 becomes 116444736000000000. A time before 1601 comes out negative and is
    // reported as 0.
    const int64_t steps = (int64_t(when.tv_sec) + kSecondsFrom1601To1970) * 10000000LL + when.tv_nsec / 100;
    return steps < 0 ? 0 : uint64_t(steps);
}

// A template because the two header records are unrelated structs that merely share these field
// names. Fields the module has no value for are set to zero, so the caller never reads leftovers
// from an earlier entry.
template <typename Record>
void FillCommon(Record& record, const EntryHeader& header) {
    const uint64_t size = uint64_t(header.unpackedSize);
    record.Flags = header.flags;
    // Only the low half: 5 GiB (5368709120) gives 1073741824 here, and the remaining 1 goes into
    // UnpSizeHigh, which only the extended record has.
    record.UnpSize = unsigned(size & 0xFFFFFFFFu);
    record.PackSize = 0;  // libarchive does not tell the packed size of an entry
    record.HostOS = RAR_HOST_UNIX;
    record.FileCRC = 0;
    record.FileTime = header.hasModified ? DosTime(header.modified.tv_sec) : 0;
    record.UnpVer = 0;
    record.Method = 0;
    record.FileAttr = header.mode;
    record.CmtSize = 0;
    record.CmtState = 0;
}

} // namespace

extern "C" {

HANDLE RAROpenArchive(RAROpenArchiveData* data) {
    if (!data)
        return nullptr;
    data->CmtSize = 0;
    data->CmtState = 0;
    // OpenResult is passed by reference, so the code lands in the caller's record whether or not a
    // handle is returned. A null name is opened as an empty one.
    return OpenSession(data->ArcName ? data->ArcName : "", data->OpenMode, data->OpenResult);
}

HANDLE RAROpenArchiveEx(RAROpenArchiveDataEx* data) {
    if (!data)
        return nullptr;
    data->CmtSize = 0;
    data->CmtState = 0;
    data->Flags = 0;
    // The wide name wins only when it has at least one character; an empty one falls back to
    // ArcName.
    const std::string name = data->ArcNameW && *data->ArcNameW ? extraction::WideToUtf8(data->ArcNameW)
                             : data->ArcName                   ? std::string(data->ArcName)
                                                               : std::string();
    HANDLE handle = OpenSession(name, data->OpenMode, data->OpenResult);
    if (handle) {
        // Flags and callback need a session, so after a failed open Flags keeps the 0 set above.
        data->Flags = SessionOf(handle)->archiveFlags();
        if (data->Callback)
            SessionOf(handle)->setCallback(data->Callback, data->UserData);
    }
    return handle;
}

// The handle is dangling after this call and must not be used again.
int RARCloseArchive(HANDLE handle) {
    if (!handle)
        return ERAR_ECLOSE;
    return Guarded([&]() -> int {
        delete SessionOf(handle);
        return ERAR_SUCCESS;
    });
}

int RARReadHeader(HANDLE handle, RARHeaderData* data) {
    if (!handle || !data)
        return ERAR_UNKNOWN;
    return Guarded([&]() -> int {
        EntryHeader header;
        const int result = SessionOf(handle)->readHeader(header);
        // On the end of the archive or an error the caller's record is left untouched.
        if (result != ERAR_SUCCESS)
            return result;
        extraction::CopyUtf8(data->ArcName, sizeof data->ArcName, SessionOf(handle)->archiveName());
        extraction::CopyUtf8(data->FileName, sizeof data->FileName, header.name);
        FillCommon(*data, header);
        // Without this, a 5 GiB entry would be listed with the 1 GiB that FillCommon's low half
        // holds.
        if (header.unpackedSize > 0xFFFFFFFFLL)
            data->UnpSize = 0xFFFFFFFFu;  // the record holds 32 bits; say as much as it can
        return ERAR_SUCCESS;
    });
}

int RARReadHeaderEx(HANDLE handle, RARHeaderDataEx* data) {
    if (!handle || !data)
        return ERAR_UNKNOWN;
    return Guarded([&]() -> int {
        EntryHeader header;
        const int result = SessionOf(handle)->readHeader(header);
        if (result != ERAR_SUCCESS)
            return result;
        const std::string& archiveName = SessionOf(handle)->archiveName();
        extraction::CopyUtf8(data->ArcName, sizeof data->ArcName, archiveName);
        extraction::CopyWide(data->ArcNameW, std::size(data->ArcNameW), extraction::Utf8ToWide(archiveName));
        extraction::CopyUtf8(data->FileName, sizeof data->FileName, header.name);
        extraction::CopyWide(data->FileNameW, std::size(data->FileNameW), extraction::Utf8ToWide(header.name));
        FillCommon(*data, header);
        data->UnpSizeHigh = unsigned(uint64_t(header.unpackedSize) >> 32);
        data->PackSizeHigh = 0;
        data->DictSize = 0;
        data->HashType = RAR_HASH_NONE;
        std::memset(data->Hash, 0, sizeof data->Hash);
        data->RedirType = header.redirType;
        data->DirTarget = header.directoryTarget ? 1 : 0;
        // The caller owns this buffer and gives its size in wide characters, not bytes; a longer
        // target is cut and still terminated.
        if (data->RedirName && data->RedirNameSize > 0)
            extraction::CopyWide(data->RedirName, data->RedirNameSize, extraction::Utf8ToWide(header.redirTarget));
        // 0 in both halves stands for an unknown time.
        const uint64_t modified = header.hasModified ? FileTime(header.modified) : 0;
        data->MtimeLow = unsigned(modified & 0xFFFFFFFFu);
        data->MtimeHigh = unsigned(modified >> 32);
        data->CtimeLow = data->CtimeHigh = data->AtimeLow = data->AtimeHigh = 0;
        return ERAR_SUCCESS;
    });
}

int RARProcessFile(HANDLE handle, int operation, char* destPath, char* destName) {
    if (!handle)
        return ERAR_UNKNOWN;
    return Guarded([&]() -> int { return SessionOf(handle)->processFile(operation, destPath, destName); });
}

void RARSetCallback(HANDLE handle, UNRARCALLBACK callback, LPARAM userData) {
    if (handle)
        SessionOf(handle)->setCallback(callback, userData);
}

void RARSetPassword(HANDLE handle, char* password) {
    // The interface returns nothing here, so the code from Guarded is dropped.
    if (handle)
        Guarded([&]() -> int {
            SessionOf(handle)->setPassword(password);
            return ERAR_SUCCESS;
        });
}

} // extern "C"
