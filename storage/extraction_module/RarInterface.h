#pragma once
// The C interface of the extraction module: the published interface of the RAR
// extraction library, as the program's extraction routines call it. The module
// implements it over libarchive and is loaded at run time from the program's
// folder; it reads what libarchive reads (RAR, RAR5, ZIP with or without a
// password, 7z, tar ...).
//
// Text in the records is UTF-8 (the "ANSI" and "OEM" text of the interface);
// wide text is UTF-32 (wchar_t). Every entry point may be called from any one
// thread per archive handle.
//
// What the module adds to the interface's meaning:
//  - Extraction never writes outside the destination folder. An entry named with
//    "..", an absolute name, or a link whose target leaves the folder is refused
//    with ERAR_BAD_DATA, and after such an entry the archive is not trusted: every
//    further call on the handle returns the same code. Nothing is written through
//    a symbolic link (such a write ends with ERAR_ECREATE).
//  - A file is unpacked into a temporary file beside its place and takes its name
//    only when complete, so a broken or cancelled file leaves nothing behind.
//  - Volumes of a multi-volume archive are found beside the first one by their
//    names. When the next one is missing the callback gets UCM_CHANGEVOLUME with
//    RAR_VOL_ASK and the name; the module cannot take a volume from elsewhere, so
//    the work ends with ERAR_EOPEN whatever the answer.
//  - An entry whose name is longer than the system takes (a component longer
//    than NAME_MAX bytes, or the whole path below the destination not shorter
//    than PATH_MAX) is refused with ERAR_NAME_TOO_LONG before anything of it is
//    written, so every unpacked file can be reached by its path.
//  - A hard link is checked where it finally stands: one whose source is a
//    symbolic link is made only when the link's target stays inside from the
//    new place too, and is refused with ERAR_BAD_DATA otherwise.
//  - A sparse file's holes are unpacked as zeros that count as unpacked data
//    (they reach the callback like any block), and no file grows past the data
//    delivered for it.
//  - Encrypted data is read only from ZIP archives; an encrypted RAR or 7z entry
//    ends with ERAR_UNKNOWN_FORMAT (or ERAR_BAD_DATA when the reader does not see
//    the encryption).

#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(BRINDLE_UNRAR_MODULE_BUILD)
#define RAR_EXPORT __attribute__((visibility("default")))
#else
#define RAR_EXPORT
#endif

typedef void* HANDLE;
typedef intptr_t LPARAM;

// Result codes.
enum {
    ERAR_SUCCESS = 0,
    ERAR_END_ARCHIVE = 10,
    ERAR_NO_MEMORY = 11,
    ERAR_BAD_DATA = 12,
    ERAR_BAD_ARCHIVE = 13,
    ERAR_UNKNOWN_FORMAT = 14,
    ERAR_EOPEN = 15,
    ERAR_ECREATE = 16,
    ERAR_ECLOSE = 17,
    ERAR_EREAD = 18,
    ERAR_EWRITE = 19,
    ERAR_SMALL_BUF = 20,
    ERAR_UNKNOWN = 21,
    ERAR_MISSING_PASSWORD = 22,
    ERAR_EREFERENCE = 23,
    ERAR_BAD_PASSWORD = 24,
    // The module's own codes: why a file could not be written, where the user
    // can do something about it.
    ERAR_NO_SPACE = 30,       // no room: the disk or the user's quota is full, or a file may not grow so large
    ERAR_NO_PERMISSION = 31,  // the destination may not be written to
    ERAR_NAME_TOO_LONG = 32   // a name, or the whole path, is longer than the system takes
};

// Open modes.
enum { RAR_OM_LIST = 0, RAR_OM_EXTRACT = 1, RAR_OM_LIST_INCSPLIT = 2 };

// File operations of RARProcessFile.
enum { RAR_SKIP = 0, RAR_TEST = 1, RAR_EXTRACT = 2 };

// The second parameter of UCM_CHANGEVOLUME.
enum { RAR_VOL_ASK = 0, RAR_VOL_NOTIFY = 1 };

// Callback messages.
enum UNRARCALLBACK_MESSAGES {
    UCM_CHANGEVOLUME = 0,  // P1: char* volume name (buffer of 1024), P2: RAR_VOL_ASK or RAR_VOL_NOTIFY
    UCM_PROCESSDATA = 1,   // P1: address of the unpacked block, P2: its size; answer -1 to stop
    UCM_NEEDPASSWORD = 2,  // P1: char* buffer for the password, P2: its size; answer -1 to refuse
    UCM_CHANGEVOLUMEW = 3,
    UCM_NEEDPASSWORDW = 4
};

// Flags of the open record.
enum {
    ROADF_VOLUME = 0x0001,
    ROADF_COMMENT = 0x0002,
    ROADF_LOCK = 0x0004,
    ROADF_SOLID = 0x0008,
    ROADF_NEWNUMBERING = 0x0010,
    ROADF_SIGNED = 0x0020,
    ROADF_RECOVERY = 0x0040,
    ROADF_ENCHEADERS = 0x0080,
    ROADF_FIRSTVOLUME = 0x0100
};

// Flags of the header records.
enum {
    RHDF_SPLITBEFORE = 0x01,
    RHDF_SPLITAFTER = 0x02,
    RHDF_ENCRYPTED = 0x04,
    RHDF_SOLID = 0x10,
    RHDF_DIRECTORY = 0x20
};

// Host systems of the header records.
enum { RAR_HOST_MSDOS = 0, RAR_HOST_OS2 = 1, RAR_HOST_WIN32 = 2, RAR_HOST_UNIX = 3 };

// Link kinds of RARHeaderDataEx.RedirType.
enum {
    FSREDIR_NONE = 0,
    FSREDIR_UNIXSYMLINK = 1,
    FSREDIR_WINSYMLINK = 2,
    FSREDIR_JUNCTION = 3,
    FSREDIR_HARDLINK = 4,
    FSREDIR_FILECOPY = 5
};

enum { RAR_HASH_NONE = 0, RAR_HASH_CRC32 = 1, RAR_HASH_BLAKE2 = 2 };

typedef int (*UNRARCALLBACK)(unsigned int msg, LPARAM userData, LPARAM p1, LPARAM p2);

struct RARHeaderData {
    char ArcName[260];
    char FileName[260];
    unsigned int Flags;
    unsigned int PackSize;
    unsigned int UnpSize;
    unsigned int HostOS;
    unsigned int FileCRC;
    unsigned int FileTime;  // MS-DOS date and time, local time
    unsigned int UnpVer;
    unsigned int Method;
    unsigned int FileAttr;
    char* CmtBuf;
    unsigned int CmtBufSize;
    unsigned int CmtSize;
    unsigned int CmtState;
};

struct RARHeaderDataEx {
    char ArcName[1024];
    wchar_t ArcNameW[1024];
    char FileName[1024];
    wchar_t FileNameW[1024];
    unsigned int Flags;
    unsigned int PackSize;
    unsigned int PackSizeHigh;
    unsigned int UnpSize;
    unsigned int UnpSizeHigh;
    unsigned int HostOS;
    unsigned int FileCRC;
    unsigned int FileTime;
    unsigned int UnpVer;
    unsigned int Method;
    unsigned int FileAttr;
    char* CmtBuf;
    unsigned int CmtBufSize;
    unsigned int CmtSize;
    unsigned int CmtState;
    unsigned int DictSize;
    unsigned int HashType;
    char Hash[32];
    unsigned int RedirType;
    wchar_t* RedirName;  // buffer given by the caller, or null
    unsigned int RedirNameSize;
    unsigned int DirTarget;
    unsigned int MtimeLow;  // times as 100-nanosecond steps since 1601-01-01 UTC
    unsigned int MtimeHigh;
    unsigned int CtimeLow;
    unsigned int CtimeHigh;
    unsigned int AtimeLow;
    unsigned int AtimeHigh;
    unsigned int Reserved[988];
};

struct RAROpenArchiveData {
    char* ArcName;
    unsigned int OpenMode;
    unsigned int OpenResult;
    char* CmtBuf;
    unsigned int CmtBufSize;
    unsigned int CmtSize;
    unsigned int CmtState;
};

struct RAROpenArchiveDataEx {
    char* ArcName;
    wchar_t* ArcNameW;  // used instead of ArcName when not null
    unsigned int OpenMode;
    unsigned int OpenResult;
    char* CmtBuf;
    unsigned int CmtBufSize;
    unsigned int CmtSize;
    unsigned int CmtState;
    unsigned int Flags;  // ROADF_ flags, filled in
    UNRARCALLBACK Callback;
    LPARAM UserData;
    unsigned int OpFlags;
    wchar_t* CmtBufW;
    unsigned int Reserved[25];
};

// Opens an archive; null with OpenResult set when it cannot be opened.
RAR_EXPORT HANDLE RAROpenArchive(struct RAROpenArchiveData* archiveData);
RAR_EXPORT HANDLE RAROpenArchiveEx(struct RAROpenArchiveDataEx* archiveData);
RAR_EXPORT int RARCloseArchive(HANDLE archive);
// Reads the next entry's header; ERAR_END_ARCHIVE after the last one.
RAR_EXPORT int RARReadHeader(HANDLE archive, struct RARHeaderData* headerData);
RAR_EXPORT int RARReadHeaderEx(HANDLE archive, struct RARHeaderDataEx* headerData);
// Skips, tests or extracts the entry whose header was read last: into destPath
// under its stored name, or to destName when that is given.
RAR_EXPORT int RARProcessFile(HANDLE archive, int operation, char* destPath, char* destName);
RAR_EXPORT void RARSetCallback(HANDLE archive, UNRARCALLBACK callback, LPARAM userData);
RAR_EXPORT void RARSetPassword(HANDLE archive, char* password);

// The entry points as the program binds them by name.
typedef HANDLE (*RAROpenArchiveFunc)(struct RAROpenArchiveData*);
typedef HANDLE (*RAROpenArchiveExFunc)(struct RAROpenArchiveDataEx*);
typedef int (*RARCloseArchiveFunc)(HANDLE);
typedef int (*RARReadHeaderFunc)(HANDLE, struct RARHeaderData*);
typedef int (*RARReadHeaderExFunc)(HANDLE, struct RARHeaderDataEx*);
typedef int (*RARProcessFileFunc)(HANDLE, int, char*, char*);
typedef void (*RARSetCallbackFunc)(HANDLE, UNRARCALLBACK, LPARAM);
typedef void (*RARSetPasswordFunc)(HANDLE, char*);

#ifdef __cplusplus
}
#endif
