#include "SaveFile.h"

#include "Errors.h"

#include <cerrno>

namespace {

// systemError: the errno of the failed call, for when Qt names none (writing
// out its buffer fails with "Unknown error").
bool fail(QSaveFile& file, QString* reason, int systemError = 0) {
    if (reason) {
        *reason = file.errorString();
        if (systemError != 0 && (reason->isEmpty() || *reason == QLatin1String("Unknown error")))
            *reason = SystemErrorText(systemError);
    }
    file.cancelWriting();
    file.commit(); // only drops the new file now
    return false;
}

} // namespace

bool CommitSaveFile(QSaveFile& file, QString* reason) {
    if (file.error() != QFileDevice::NoError)
        return fail(file, reason);
    errno = 0;
    if (!file.flush())
        return fail(file, reason, errno);
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

bool WriteAndCommit(QSaveFile& file, const QByteArray& bytes, QString* reason) {
    // A write cut short (the disk filled) is written on: the next write says why.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return fail(file, reason);
        done += written;
    }
    return CommitSaveFile(file, reason);
}
