#include "SaveFile.h"

bool CommitSaveFile(QSaveFile& file, QString* reason) {
    const auto fail = [&] {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
        file.commit(); // only drops the new file now
        return false;
    };
    if (file.error() != QFileDevice::NoError || !file.flush())
        return fail();
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}
