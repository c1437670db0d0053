#pragma once
// The wallpaper of a help page: its source picture resized to a tile (mirrored
// into a seamless tile when asked), recoloured towards the page colour, and
// repeated over the page. The tile is calculated from the source
// "page_wp_op" + ext and kept as the JPEG cache "page_wp_rp.jpg" in the page
// folder; a stale cache is shown until it is deleted.

#include "HelpSite.h"

#include "platform/Bitmap.h"

// Reads "page_wp_op" + WallpaperExt into a 24-bit picture. A missing file, a
// kind wallpapers are not made of, or no extension at all switches the page's
// ShowWallpaper off (the page then shows its colour); a read error leaves the
// picture as it was.
void LoadWallpaperSource(TLPage& page, TFastDIB& picture);
// The 24-bit tile from the source: TileWidth x TileHeight (twice both with
// Seamless), tinted by the page colour when the page fills its background,
// hue-shifted by WallpaperHue + Hue. The colour pass runs on the smaller of
// the source and the tile.
void CalculateWallpaperTile(TLPage& page, const TFastDIB& source, TFastDIB& tile);
// The cache; false, the tile untouched, when it is missing or undecodable.
bool LoadWallpaperTile(TLPage& page, TFastDIB& tile);
// False, writing nothing, where the page folder may not be written.
bool SaveWallpaperTile(TLPage& page, const TFastDIB& tile);

// The wallpaper a page view holds: its source (white) and tile, 1 x 1 until
// loaded.
class TLPageWallpaper {
public:
    TLPageWallpaper();

    // Nothing for a page without a wallpaper source; otherwise the source is
    // read, and the tile read from its cache or, when the page shows its
    // wallpaper, calculated.
    void Load(TLPage& page);
    // Writes the tile's cache when the tile was calculated here (a tile read
    // from the cache, or none at all, is not written). False when nothing was
    // written.
    bool SaveTile(TLPage& page);

    const TFastDIB& Source() const { return m_source; }
    const TFastDIB& Tile() const { return m_tile; }
    bool TileCalculated() const { return m_tileCalculated; }

private:
    TFastDIB m_source;
    TFastDIB m_tile;
    bool m_tileCalculated = false;
};
