// A help page and the elements it lists, pictures listing nested elements
// among them: the input is the page file and every element file of the page
// at once (the reader's header put before it), so that pictures may list
// themselves, each other and the page's elements. Every element is loaded,
// the page measured and its links decoded.
#include "FuzzSupport.h"
#include "storage/help/HelpSite.h"
#include "storage/help/HelpSiteFiles.h"

#include <QDir>

namespace {

int LoadAll(TLElement* first) {
    int count = 0;
    for (TLElement* e = first; e; e = NextElement(e)) {
        (void)e->Frame().LeftInset();
        if (auto* button = dynamic_cast<TLButton*>(e)) {
            TLLink link;
            ParseLink(e->Page()->Site(), button->Button().Link, link);
            (void)button->HasPressedState();
        }
        count += 1 + LoadAll(FirstChildElement(*e));
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString site = fuzz::Folder() + QStringLiteral("/site");
    const QString page = site + QStringLiteral("/p0001");
    QDir().mkpath(page);
    const QByteArray file = QByteArray("file-type=Lanternix file\r\nversion=1.1\r\n") + fuzz::Bytes(data, size);
    for (const char* name : {"page.lx", "page.dsk", "i0001.lx", "i0002.lx", "b0001.lx", "b0003.lx", "b0003i2.lx",
                             "t0001.lx", "n0001.lx", "m0001.lx", "f0001.lx"}) {
        QFile out(page + QLatin1Char('/') + QLatin1String(name));
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(file);
    }
    std::unique_ptr<TLSite> open;
    OpenSite(site, open);
    TLPage& root = *open->RootPage();
    LoadPage(root, 1);
    if (LoadAll(FirstElement(root)) > kMaxHelpPageElements)
        __builtin_trap(); // the page's bound on its elements did not hold
    (void)PageExtent(root);
    TLPagePlacement placement;
    LoadPagePlacement(root, placement);
    return 0;
}
