// The page-marks reader, with what the page layout then asks of a sheet.
#include "FuzzSupport.h"
#include "workbench/makeup/PageMarks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("sheet.pmk"));
    try {
        TPaperMark mark;
        if (!mark.LoadFromFile(path))
            return 0;
        const int count = mark.CardCount();
        for (int i = 0; i < count; i += 1 + count / 16)
            (void)mark.CardOrigin(i);
        (void)mark.DrawPreview(120, 160);
    } catch (const Exception&) {
    }
    return 0;
}
