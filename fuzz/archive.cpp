// A whole archive through the extraction module's published interface: opened,
// every entry extracted into a private folder, which is then emptied. Nothing
// may land outside that folder.
#include "storage/extraction_module/RarInterface.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

// The process id in the name keeps parallel runs apart. The path and its "out" folder are made
// once, so whoever removes "out" must make it again.
const QString& Folder() {
    static const QString folder = [] {
        const QString path = QDir::tempPath() + QStringLiteral("/brindle-fuzz-archive-%1").arg(::getpid());
        QDir().mkpath(path + QStringLiteral("/out"));
        return path;
    }();
    return folder;
}

// A request for a password is answered with -1, which cancels; other messages get 1 to carry on.
int CountPast(unsigned int msg, LPARAM, LPARAM, LPARAM) {
    return msg == UCM_NEEDPASSWORD ? -1 : 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString archive = Folder() + QStringLiteral("/input.zip");
    const QString out = Folder() + QStringLiteral("/out");
    {
        // The inner block closes the file, and so flushes it, before the module opens it by path.
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // ArcName points into this buffer, so it must stay alive while the archive is opened.
    QByteArray name = QFile::encodeName(archive);
    RAROpenArchiveDataEx open{};
    open.ArcName = name.data();
    open.OpenMode = RAR_OM_EXTRACT;
    HANDLE handle = RAROpenArchiveEx(&open);
    if (handle) {
        RARSetCallback(handle, CountPast, 0);
        char password[] = "tulvan";
        RARSetPassword(handle, password);
        QByteArray destination = QFile::encodeName(out);
        RARHeaderDataEx header{};
        // Each header read is paired with one RARProcessFile call, which also moves on to the next
        // entry. The limit of 1000 bounds the time one input can take, and a failed entry ends the
        // loop but still reaches the close.
        for (int entries = 0; entries < 1000 && RARReadHeaderEx(handle, &header) == ERAR_SUCCESS; ++entries) {
            if (RARProcessFile(handle, RAR_EXTRACT, destination.data(), nullptr) != ERAR_SUCCESS)
                break;
        }
        RARCloseArchive(handle);
    }
    // Only the destination may have changed beside the input.
    const QStringList beside = QDir(Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // entryList sorts by name, so the expected order is fixed.
    if (beside != QStringList({QStringLiteral("input.zip"), QStringLiteral("out")}))
        std::abort();
    // The next input must find an empty destination.
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    return 0;
}
