// The pictures of help-page elements: the first byte of the input picks the
// kind of picture file, the rest is the file, read as a source, a form and a
// glass layer within a small page budget, then calculated into the picture
// the page shows.
#include "FuzzSupport.h"
#include "storage/help/HelpPictureFiles.h"
#include "storage/help/HelpPictures.h"
#include "storage/help/HelpSiteFiles.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    static const char* const kKinds[] = {".jpg", ".png", ".gif", ".bmp", ".fdib", ".tga"};
    const QString ext = QLatin1String(kKinds[data[0] % 6]);
    const uint8_t flags = data[1];
    const QString site = fuzz::Folder() + QStringLiteral("/pictures");
    const QString page = site + QStringLiteral("/p0001");
    QDir().mkpath(page);
    for (const QString& name :
         {QStringLiteral("i0001op") + ext, QStringLiteral("i0001fp") + ext, QStringLiteral("i0001pg.png")}) {
        QFile out(page + QLatin1Char('/') + name);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(reinterpret_cast<const char*>(data + 2), qint64(size - 2));
    }
    std::unique_ptr<TLSite> open;
    OpenSite(site, open);
    TLImage& image = CreateElement<TLImage>(*open->RootPage());
    image.SetNumber(1);
    TLFrame& frame = image.ChangeFrame();
    frame.Width = 64;
    frame.Height = 48;
    TLPictureSettings& settings = image.ChangePicture();
    settings.SourceExt = ext;
    settings.FormExt = ext;
    settings.Formed = flags & 1;
    settings.Shadow = flags & 2;
    settings.Bump = flags & 4;
    settings.Textured = flags & 8;
    settings.HasTransparentColor = flags & 16;
    settings.ShowGlass = flags & 32;
    settings.FillMode = uint8_t((flags >> 6) % 3);
    THelpPixelBudget budget(int64_t(1) << 22);
    TFastDIB source, form(1, 1, 8), glass, result;
    try {
        LoadSourcePicture(image, source, &budget);
        LoadFormPicture(image, form, &budget);
        const bool hasGlass = LoadGlassPicture(image, glass, &budget);
        TFastDIB background(8, 8, 24);
        CalculatePicture(image, background, source, result, hasGlass ? &glass : nullptr, form);
    } catch (const Exception&) {
        // A picture too large for memory is the one failure a reader passes on.
    }
    return 0;
}
