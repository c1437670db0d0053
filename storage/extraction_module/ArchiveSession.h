#pragma once
// One open archive of the extraction module: reads it with libarchive entry by
// entry and skips, tests or extracts each one through a DiskWriter.

#include "DiskWriter.h"
#include "RarInterface.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

struct archive;
struct archive_entry;

namespace extraction {

// What the module tells of one entry.
struct EntryHeader {
    std::string name;  // as stored, valid UTF-8, "/" between folders
    int64_t unpackedSize = 0;
    unsigned flags = 0;  // RHDF_ flags
    unsigned mode = 0;   // Unix file type and permissions
    bool hasModified = false;
    timespec modified{};
    unsigned redirType = FSREDIR_NONE;
    std::string redirTarget;
    bool directoryTarget = false;
};

class ArchiveSession {
public:
    // Opens the archive (and the volumes that follow it beside it); null with
    // an ERAR_ code in openResult when it cannot be read.
    static std::unique_ptr<ArchiveSession> Open(const std::string& path, unsigned mode, int& openResult);
    ~ArchiveSession();
    ArchiveSession(const ArchiveSession&) = delete;
    ArchiveSession& operator=(const ArchiveSession&) = delete;

    const std::string& archiveName() const { return m_path; }
    unsigned archiveFlags() const { return m_archiveFlags; }

    void setCallback(UNRARCALLBACK callback, LPARAM userData);
    void setPassword(const char* password);
    int readHeader(EntryHeader& header);
    int processFile(int operation, const char* destPath, const char* destName);

private:
    ArchiveSession(std::string path, unsigned mode);

    int skipData();
    int testData();
    int extract(const char* destPath, const char* destName);
    // The next block of the current entry's data for a DiskWriter, reported to
    // the callback. Holes between the blocks libarchive delivers (sparse
    // entries) come as blocks of zeros, so every byte of a file is counted.
    int nextBlock(DataBlock& block);
    int deliver(DataBlock& block);
    int deliverZeros(DataBlock& block, int64_t upTo);
    void startData();

    int dataError(int libarchiveResult);
    int errorCode(bool inData) const;
    int missingVolume();
    bool undecryptable() const;
    int refuse();  // an entry that would leave the destination: nothing after it is trusted
    int notify(unsigned message, LPARAM p1, LPARAM p2) const;
    static const char* passphraseCallback(archive*, void* session);
    const char* offerPassword();

    std::string m_path;
    unsigned m_mode;
    unsigned m_archiveFlags = 0;
    bool m_isRar = false;
    std::string m_nextVolume;  // the first volume that is missing beside the archive
    archive* m_archive = nullptr;
    UNRARCALLBACK m_callback = nullptr;
    LPARAM m_userData = 0;
    std::string m_password;
    bool m_passwordOffered = false;  // for the current entry
    bool m_passwordRefused = false;

    archive_entry* m_entry = nullptr;  // owned by m_archive; valid until the next header
    std::size_t m_entryIndex = 0;
    int64_t m_dataEnd = 0;   // the end of the data libarchive announced for the entry
    int64_t m_delivered = 0; // how much of the entry went to the writer, from its start
    DataBlock m_held;        // a block from libarchive that waits for the hole before it
    bool m_dataComplete = false;
    int m_failure = ERAR_SUCCESS;  // a code every later call returns
};

} // namespace extraction
