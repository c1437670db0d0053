#include "RarExtraction.h"

#include "platform/Environment.h"
#include "storage/extraction_module/RarInterface.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>

#include <dlfcn.h>

#ifndef BRINDLE_UNRAR_MODULE_NAME
#error "BRINDLE_UNRAR_MODULE_NAME is set by the build"
#endif
#ifndef BRINDLE_ARCHIVE_PASSWORD
#error "BRINDLE_ARCHIVE_PASSWORD is set by the build"
#endif
#if !defined(BRINDLE_ARCHIVE_MAX_UNPACKED_MIB) || !defined(BRINDLE_ARCHIVE_MAX_RATIO)
#error "BRINDLE_ARCHIVE_MAX_UNPACKED_MIB and BRINDLE_ARCHIVE_MAX_RATIO are set by the build"
#endif

namespace {

// Totals are kept in 64 bits and handed on in the 32 bits the callers take.
int32_t ClampTo32(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

} // namespace

// The state of one extraction; the module hands it back to the callback.
class TClassForCallback {
public:
    TClassForCallback(const TExtractCallback& callback, int64_t archiveSize)
        : m_callback(callback), m_archiveSize(archiveSize) {}

    // Calls the progress callback when there is one; false stops the work. An
    // exception from it stops the work too and is kept for the caller.
    bool report() {
        if (!m_callback || m_error)
            return !m_error;
        try {
            return m_callback(m_fileName, ClampTo32(m_total));
        } catch (...) {
            m_error = std::current_exception();
            return false;
        }
    }
    void setFileName(const QString& name) { m_fileName = name; }
    // Counts unpacked bytes; false once the total passes the limits.
    bool add(int64_t bytes) {
        m_total += bytes;
        m_overLimit = m_overLimit || !m_limits.Allow(m_total, m_archiveSize);
        return !m_overLimit;
    }
    bool overLimit() const { return m_overLimit; }
    void rethrowError() const {
        if (m_error)
            std::rethrow_exception(m_error);
    }

private:
    const TExtractCallback& m_callback;
    const TArchiveLimits m_limits = ArchiveLimits();
    const int64_t m_archiveSize;
    QString m_fileName;
    int64_t m_total = 0;  // 64 bits: archives may unpack to more than 2 GiB
    bool m_overLimit = false;
    std::exception_ptr m_error;
};

namespace {

// The module's entry points; written once, before `loaded` is set.
struct UnrarBinding {
    RAROpenArchiveExFunc openArchiveEx = nullptr;
    RARCloseArchiveFunc closeArchive = nullptr;
    RARReadHeaderFunc readHeader = nullptr;
    RARReadHeaderExFunc readHeaderEx = nullptr;
    RARProcessFileFunc processFile = nullptr;
    RARSetCallbackFunc setCallback = nullptr;
    RARSetPasswordFunc setPassword = nullptr;
    RAROpenArchiveFunc openArchive = nullptr;  // bound when there; the routines do not need it
    std::atomic<bool> loaded{false};
    TUnrarLoadError error; // guarded by BindingMutex()
};

UnrarBinding& Binding() {
    static UnrarBinding binding;
    return binding;
}

std::mutex& BindingMutex() {
    static std::mutex mutex;
    return mutex;
}

// The bound module, or null; binds it from the program's folder on first use.
const UnrarBinding* BoundModule() {
    static std::once_flag tried;
    std::call_once(tried, [] {
        if (!Binding().loaded.load(std::memory_order_acquire))
            LoadUnrar(UnrarModulePath());
    });
    const UnrarBinding& binding = Binding();
    return binding.loaded.load(std::memory_order_acquire) ? &binding : nullptr;
}

// The file the loader failed on, from its message: the message begins with
// that file's name ("libname.so.1: cannot open shared object file: ...", in
// the words of the system's language); empty when it is the module itself.
QString MissedLibrary(const QString& loaderMessage, const QString& modulePath) {
    if (loaderMessage.startsWith(modulePath + QLatin1Char(':')))
        return {};
    const qsizetype end = loaderMessage.indexOf(QStringLiteral(": "));
    return end > 0 ? QFileInfo(loaderMessage.left(end)).fileName() : QString();
}

int UnrarCallback(unsigned int message, LPARAM userData, LPARAM, LPARAM p2) {
    switch (message) {
    case UCM_CHANGEVOLUME:  // multi-volume archives end with the module's error
    case UCM_NEEDPASSWORD:  // the password was set before; the module must not ask
        return -1;
    case UCM_PROCESSDATA: {
        auto* state = reinterpret_cast<TClassForCallback*>(userData);
        return state->add(int64_t(p2)) && state->report() ? 0 : -1;
    }
    default:
        return 0;
    }
}

// An archive opened through the module, closed with its owner.
class OpenedArchive {
public:
    OpenedArchive(const UnrarBinding& module, const QString& path, unsigned mode)
        : m_module(module), m_path(QFile::encodeName(path)) {
        RAROpenArchiveDataEx data{};
        data.ArcName = m_path.data();
        data.OpenMode = mode;
        m_handle = module.openArchiveEx(&data);
        m_openResult = m_handle ? int(data.OpenResult) : (data.OpenResult ? int(data.OpenResult) : ERAR_EOPEN);
    }
    ~OpenedArchive() {
        if (m_handle)
            m_module.closeArchive(m_handle);
    }
    OpenedArchive(const OpenedArchive&) = delete;
    OpenedArchive& operator=(const OpenedArchive&) = delete;

    int openResult() const { return m_openResult; }
    HANDLE handle() const { return m_handle; }

private:
    const UnrarBinding& m_module;
    QByteArray m_path;
    HANDLE m_handle = nullptr;
    int m_openResult = ERAR_SUCCESS;
};

// Adds up the sizes the archive's entries declare, in 64 bits.
int DeclaredSize(const UnrarBinding& module, const QString& archivePath, const QString& password, int64_t& sum) {
    OpenedArchive archive(module, archivePath, RAR_OM_LIST);
    if (archive.openResult() != ERAR_SUCCESS)
        return archive.openResult();
    QByteArray passwordBytes = password.toUtf8();
    module.setPassword(archive.handle(), passwordBytes.data());

    sum = 0;
    int result;
    // The extended record is large; it does not belong on a worker thread's stack.
    auto header = std::make_unique<RARHeaderDataEx>();
    for (;;) {
        *header = RARHeaderDataEx{};
        result = module.readHeaderEx(archive.handle(), header.get());
        if (result != ERAR_SUCCESS)
            break;
        sum += int64_t(uint64_t(header->UnpSizeHigh) << 32 | header->UnpSize);
        result = module.processFile(archive.handle(), RAR_SKIP, nullptr, nullptr);
        if (result != ERAR_SUCCESS)
            break;
    }
    return result == ERAR_END_ARCHIVE ? ERAR_SUCCESS : result;
}

} // namespace

bool TArchiveLimits::Allow(int64_t unpacked, int64_t archiveSize) const {
    if (unpacked > maxUnpackedBytes)
        return false;
    return unpacked <= ratioFreeBytes || unpacked / std::max<int64_t>(archiveSize, 1) < maxRatio;
}

TArchiveLimits ArchiveLimits() {
    constexpr int64_t kMiB = int64_t(1) << 20;
    // Small archives unpack freely whatever their ratio: a folder of flat
    // pictures compresses far better than photographs do.
    constexpr int64_t kRatioFreeBytes = 64 * kMiB;
    return {int64_t(BRINDLE_ARCHIVE_MAX_UNPACKED_MIB) * kMiB, int64_t(BRINDLE_ARCHIVE_MAX_RATIO), kRatioFreeBytes};
}

QString ArchivePassword() {
    return QStringLiteral(BRINDLE_ARCHIVE_PASSWORD);
}

QString UnrarModulePath() {
    return QDir(Env::programFolder()).filePath(QStringLiteral(BRINDLE_UNRAR_MODULE_NAME));
}

void LoadUnrar(const QString& modulePath) {
    const std::lock_guard<std::mutex> lock(BindingMutex());
    UnrarBinding& binding = Binding();
    if (binding.loaded.load(std::memory_order_acquire))
        return;
    const QFileInfo module(modulePath);
    if (!module.isFile()) {
        binding.error = {module.fileName(), QStringLiteral("%1: no such file").arg(module.absoluteFilePath())};
        return;
    }
    // Never unloaded: the module stays in the process. Every symbol is resolved
    // now, so that a module that cannot work is refused here.
    const QByteArray path = QFile::encodeName(module.absoluteFilePath());
    void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        const QString message = reason ? QString::fromLocal8Bit(reason) : module.absoluteFilePath();
        binding.error = {MissedLibrary(message, module.absoluteFilePath()), message};
        return;
    }
    const auto bind = [library](auto& entry, const char* name) {
        entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(library, name));
        return entry != nullptr;
    };
    bind(binding.openArchive, "RAROpenArchive");
    const bool complete = bind(binding.openArchiveEx, "RAROpenArchiveEx") &&
                          bind(binding.closeArchive, "RARCloseArchive") &&
                          bind(binding.readHeader, "RARReadHeader") &&
                          bind(binding.readHeaderEx, "RARReadHeaderEx") &&
                          bind(binding.processFile, "RARProcessFile") &&
                          bind(binding.setCallback, "RARSetCallback") &&
                          bind(binding.setPassword, "RARSetPassword");
    // A library that lacks an entry point the routines call counts as not loaded.
    if (complete) {
        binding.error = {};
        binding.loaded.store(true, std::memory_order_release);
    } else {
        binding.error = {
            QString(),
            QStringLiteral("%1 lacks an entry point of the RAR-library interface").arg(module.absoluteFilePath())};
    }
}

bool UnrarLoaded() {
    return BoundModule() != nullptr;
}

TUnrarLoadError UnrarLoadError() {
    const std::lock_guard<std::mutex> lock(BindingMutex());
    return Binding().loaded.load(std::memory_order_acquire) ? TUnrarLoadError{} : Binding().error;
}

int ExtractArchive(const QString& archivePath, const QString& destinationFolder, const QString& password,
                   const TExtractCallback& callback) {
    const UnrarBinding* module = BoundModule();
    if (!module)
        return kUnrarNotLoaded;

    // What the entries declare is checked before anything is written; what
    // they really unpack to is counted as it comes, as declarations may lie.
    const int64_t archiveSize = QFileInfo(archivePath).size();
    int64_t declared = 0;
    if (DeclaredSize(*module, archivePath, password, declared) == ERAR_SUCCESS &&
        !ArchiveLimits().Allow(declared, archiveSize))
        return kArchiveTooLarge;

    TClassForCallback state(callback, archiveSize);
    QByteArray destination = QFile::encodeName(destinationFolder);
    int result = ERAR_SUCCESS;
    {
        OpenedArchive archive(*module, archivePath, RAR_OM_EXTRACT);
        if (archive.openResult() != ERAR_SUCCESS)
            return archive.openResult();
        QByteArray passwordBytes = password.toUtf8();
        module->setPassword(archive.handle(), passwordBytes.data());
        module->setCallback(archive.handle(), &UnrarCallback, reinterpret_cast<LPARAM>(&state));

        RARHeaderData header{};
        for (;;) {
            result = module->readHeader(archive.handle(), &header);
            if (result != ERAR_SUCCESS)
                break;
            state.setFileName(QString::fromUtf8(header.FileName));
            result = module->processFile(archive.handle(), RAR_EXTRACT, destination.data(), nullptr);
            if (result != ERAR_SUCCESS || !state.report())
                break;
        }
    }
    state.rethrowError();
    if (state.overLimit())
        return kArchiveTooLarge;
    return result == ERAR_END_ARCHIVE ? ERAR_SUCCESS : result;
}

int ScanArchive(const QString& archivePath, int32_t& total, const QString& password) {
    const UnrarBinding* module = BoundModule();
    if (!module)
        return kUnrarNotLoaded;
    int64_t sum = 0;
    const int result = DeclaredSize(*module, archivePath, password, sum);
    total = ClampTo32(sum);
    return result;
}
