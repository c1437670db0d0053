// The help site's key=value reader with its value readers and links, the
// window placement file, and the list of page names.
#include "FuzzSupport.h"
#include "storage/help/HelpSite.h"
#include "storage/help/HelpSiteFiles.h"
#include "storage/help/HelpWindow.h"

#include <QStringList>

// Sends one input down two routes: as a file whose pairs go to the value and link parsers, and as
// raw bytes split into lines for the page-name lookup.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteInput(data, size, QStringLiteral("keys.lx"));
    std::unique_ptr<TLSite> site;
    OpenSite(fuzz::Folder(), site);
    int lines = 0;
    ReadKeyValueFile(path, [&](TLFileStream&, const QString& name, const QString& value) {
        // Pairs past the 10000th skip the parsers, which bounds the work one input can cause.
        if (++lines > 10000)
            return;
        (void)ReadInteger(value, 0);
        (void)ReadPixels(value, 0);
        (void)ReadFloat(value, 1.0);
        TLLink link;
        ParseLink(site.get(), value, link);
        (void)FindHelpPageNumber({name + QLatin1Char('=') + value}, name);
    });
    // Takes at most 65536 bytes; Latin-1 turns each byte into one character, so no byte sequence
    // is invalid.
    const QStringList names =
        QString::fromLatin1(fuzz::Bytes(data, std::min<size_t>(size, 1 << 16))).split(QLatin1Char('\n'));
    (void)FindHelpPageNumber(names, QStringLiteral("Start"));
    (void)FindHelpPageNumber(names, names.value(0));
    return 0;
}
