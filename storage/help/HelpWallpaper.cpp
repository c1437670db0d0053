/*
 * Makes the wallpaper tile of a page from its source picture, or takes it from the JPEG cache in
 * the page's folder. TLPageWallpaper::Load reads the source first, then tries the cache, and
 * calculates a tile when there is none and the page still shows its wallpaper. Resizing and
 * recolouring are separate steps whose order depends on which picture is smaller. SaveTile relies
 * on the flag set by the last Load.
 */
#include "HelpWallpaper.h"

#include "HelpColorPass.h"
#include "HelpPictureFiles.h"
#include "HelpPictures.h"
#include "HelpSiteFiles.h"

#include "foundation/files/lib_Files.h"

#include <algorithm>

namespace {

const QString kSourceName = QStringLiteral("/page_wp_op");
const QString kTileName = QStringLiteral("/page_wp_rp.jpg");

QString TilePath(const TLPage& page) {
    return PageFolder(page) + kTileName;
}

// The tile's size, made safe: at least 1, and a seamless tile no larger than
// any other calculated picture.
TSize TileSize(const TLPage& page) {
    // A seamless tile is later doubled in both directions, so its single copy may take half the
    // largest side at most.
    const int most = page.Seamless ? kMaxHelpPictureSide / 2 : kMaxHelpPictureSide;
    return {std::clamp(page.TileWidth, 1, most), std::clamp(page.TileHeight, 1, most)};
}

TFastDIB ResizeWallpaper(const TLPage& page, const TFastDIB& from) {
    const TSize size = TileSize(page);
    TFastDIB tile = ResizedPicture(from, size.Width, size.Height);
    if (page.Seamless)
        return MakeSeamlessTile(tile);
    return tile;
}

TFastDIB RecolorWallpaper(const TLPage& page, const TFastDIB& from) {
    THelpColorPass pass;
    pass.Lightness = page.WallpaperLightness;
    pass.Brightness = page.WallpaperBrightness;
    pass.Fill = page.FillBackground ? THelpFill::Tint : THelpFill::None;
    pass.FillColor = page.Color;
    // Both shifts together, by their remainder (whole turns change nothing).
    pass.HueShift = int((int64_t(page.WallpaperHue) + page.Hue) % 360);
    // The sum is made in 64 bits so that two large shifts can't overflow. 350 + 30 gives 20, and a
    // negative sum keeps its sign: -370 gives -10.
    TFastDIB to;
    AdjustHelpColors(pass, from, to, 24);
    return to;
}

} // namespace

void LoadWallpaperSource(TLPage& page, TFastDIB& picture) {
    const QString ext = page.WallpaperExt;
    const THelpPictureKind kind = HelpPictureKind(ext);
    const QString path = IsSafeExtension(ext) && !ext.isEmpty() ? PageFolder(page) + kSourceName + ext : QString();
    if (path.isEmpty() || kind == THelpPictureKind::Png || kind == THelpPictureKind::Unknown ||
        !IsExistingFile(path)) {
        page.ShowWallpaper = false;
        return;
    }
    try {
        TFastDIB read = ReadHelpPicture(path, kind);
        picture = read.Bpp() == 24 ? std::move(read) : read.ConvertedTo(24);
    } catch (const Exception&) {
        // Unreadable: the picture stays as it was.
    }
}

void CalculateWallpaperTile(TLPage& page, const TFastDIB& source, TFastDIB& tile) {
    if (source.IsEmpty())
        return;
    // Stays empty when the source already has 24 bits. The reference below then binds to the
    // source itself and no copy is made.
    const TFastDIB source24 = source.Bpp() == 24 ? TFastDIB() : source.ConvertedTo(24);
    const TFastDIB& from = source24.IsEmpty() ? source : source24;
    const TSize size = TileSize(page);
    // The size compared is that of the tile before seamless doubling. An 800 x 600 source for a
    // 200 x 150 tile is shrunk first, so 30,000 pixels are recoloured instead of 480,000. With
    // equal areas the recolouring comes first.
    if (int64_t(size.Width) * size.Height < int64_t(from.Width()) * from.Height())
        tile = RecolorWallpaper(page, ResizeWallpaper(page, from));
    else
        tile = ResizeWallpaper(page, RecolorWallpaper(page, from));
}

bool LoadWallpaperTile(TLPage& page, TFastDIB& tile) {
    return LoadHelpCache(TilePath(page), tile);
}

bool SaveWallpaperTile(TLPage& page, const TFastDIB& tile) {
    return SaveHelpCache(TilePath(page), tile);
}

TLPageWallpaper::TLPageWallpaper() : m_source(1, 1, 24), m_tile(1, 1, 24) {
    m_source.FillColor(clWhite);
}

void TLPageWallpaper::Load(TLPage& page) {
    m_tileCalculated = false;
    if (page.WallpaperExt.isEmpty()) {
        // No source is named: the page shows its colour.
        page.ShowWallpaper = false;
        return;
    }
    // This may switch ShowWallpaper off, so it has to run before the test below. The cache is
    // tried either way.
    LoadWallpaperSource(page, m_source);
    if (LoadWallpaperTile(page, m_tile))
        return;
    if (page.ShowWallpaper) {
        CalculateWallpaperTile(page, m_source, m_tile);
        m_tileCalculated = true;
    }
}

bool TLPageWallpaper::SaveTile(TLPage& page) {
    if (!m_tileCalculated)
        return false;
    return SaveWallpaperTile(page, m_tile);
}
