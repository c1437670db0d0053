// The contact reader: "slip.dat" read, written and read again gives the same
// cells.
#include "FuzzSupport.h"
#include "workbench/addressbook/AddressSlip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("slip.dat"));
    try {
        const std::vector<TSlipCell> cells = ReadSlipFile(path);
        const QString again = fuzz::Folder() + QStringLiteral("/again.dat");
        WriteSlipFile(again, cells);
        if (ReadSlipFile(again) != cells)
            __builtin_trap();
    } catch (const EStreamError&) {
    }
    return 0;
}
