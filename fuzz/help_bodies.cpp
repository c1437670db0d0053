// The bodies of help texts and site maps: the input is a body file, read
// within a page's budget of bytes as a text view reads it and laid out at a
// view's width and at width 0. The body as it is written out again must keep
// its limits in what Qt's reader makes of it: tables nested no deeper than
// kMaxBodyTableNesting and lists of at most kMaxBodyListItems items (a slow
// input is what the fuzzer's timeout reports).
#include "FuzzFonts.h"
#include "FuzzSupport.h"
#include "foundation/lib_Strings.h"
#include "storage/help/HelpBodyDocument.h"
#include "storage/help/HelpBodyHtml.h"
#include "storage/help/HelpPageBudget.h"
#include "storage/help/HelpSiteFiles.h"

#include <QTextList>


extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::StartFontsApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (int64_t(size) > kMaxHelpPageTextBytes)
        return 0; // beyond a page's budget: never read
    const QString html = DecodeFileText(fuzz::Bytes(data, size));
    QTextDocument written;
    written.setHtml(SafeBodyHtml(html));
    if (TableNesting(written) > kMaxBodyTableNesting)
        __builtin_trap(); // tables nest deeper than the body was written
    for (const QTextList* list : written.findChildren<QTextList*>())
        if (list->count() > kMaxBodyListItems)
            __builtin_trap(); // a list longer than the body was written

    const QString path = fuzz::WriteInput(data, size, QStringLiteral("t0001tx.rvd"));
    TLBodyDocument document;
    THelpTextBudget budget;
    LoadBodyDocument(path, document, &budget);
    document.setTextWidth(300);
    (void)document.size();
    // As a text view measures its narrowest layout: in place.
    document.setTextWidth(0);
    (void)document.idealWidth();
    document.setTextWidth(300);
    (void)document.size();
    return 0;
}
