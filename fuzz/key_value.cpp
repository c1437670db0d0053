// The key=value readers: the string list of a whole file and the line stream.
#include "FuzzSupport.h"
#include "foundation/files/StringList.h"
#include "foundation/files/lib_FileStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("values.lx"));
    try {
        TStringList list;
        list.LoadFromFile(path);
        (void)list.Value(QStringLiteral("name"));
        (void)list.Value(QStringLiteral("class_name"));
        TLFileStream stream(path, 0);
        QString name, value;
        for (int lines = 0; lines < 100000 && stream.ReadValue(name, value) != 1; ++lines) {
        }
    } catch (const Exception&) {
    }
    return 0;
}
