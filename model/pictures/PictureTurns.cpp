// Turns, mirrors and crops of a picture element's files. Each command loads
// the picture (and the form where it applies), transforms the pixels, writes
// the result as a PNG file into the temp folder under the old name with ".png"
// and takes it into the element folder in place of the old file.
//
// A command does all or nothing: the new files are prepared and copied into the
// element folder first; only when every one of them is there are the old files
// replaced and the bounds, tile and locks changed. Views hear one NCalcPicture
// at the end (and NChangeBounds where the bounds change).

#include "PictureElement.h"

#include "PictureFiles.h"
#include "PictureLoading.h"
#include "foundation/files/lib_Files.h"
#include "foundation/pictures/VelPNG.h"
#include "platform/Numbers.h"

#include <QSize>
#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace {

// Writes the picture into the temp folder as "<base of name>.png". Only the
// program reads the element's files: they are packed quickly.
QString SaveToTemp(const TFastDIB& dib, const QString& name) {
    const QString path = GetTempFolder() + GetBaseName(name) + QStringLiteral(".png");
    SavePngFile(dib, path, TPngImage::TCompression::Fast);
    return path;
}

// The original picture, raising when it cannot be read.
TFastDIB LoadPicture(const QString& path) {
    TFastDIB picture;
    LoadPictureBitmap(path, picture);
    Check(!picture.IsEmpty(), "a picture with pixels");
    return picture;
}

// The form picture as 8-bit grey, raising when it cannot be read.
TFastDIB LoadForm(const QString& path) {
    TFastDIB form;
    LoadFormBitmap(path, form);
    Check(!form.IsEmpty(), "a form picture with pixels");
    return form;
}

template <class Turn>
TFastDIB Transformed(TFastDIB dib, Turn transform) {
    using T = decltype(transform);
    switch (transform) {
    case T::TurnLeft: return dib.TurnedLeft();
    case T::TurnRight: return dib.TurnedRight();
    case T::MirrorHorizontal: dib.MirrorHorizontal(); return dib;
    case T::MirrorVertical: dib.MirrorVertical(); return dib;
    }
    return dib;
}

// The picture steps of the editor's commands: the transformed picture saved
// into the temp folder, its path returned.
template <class Turn>
QString TransformPicture(const QString& path, Turn transform) {
    return SaveToTemp(Transformed(LoadPicture(path), transform), GetFileName(path));
}

template <class Turn>
QString TransformForm(const QString& path, Turn transform) {
    TFastDIB form = Transformed(LoadForm(path), transform);
    return SaveToTemp(form.ConvertedTo(32), GetFileName(path));
}

// Pixel from the mm coordinate, k mm per pixel.
double ToPixels(double mm, double k) {
    return k == 1 ? mm : mm / k;
}

// A rectangle given by its sides: millimetres in the picture area, or pixels.
struct Sides {
    double left, top, right, bottom;
};

// The part of the form that lies over the picture's selected pixels, the way
// the mask is laid over the picture (stretched, or fitted and centred).
TFastDIB CropForm(const TFastDIB& form, QSize picture, const Sides& px, bool stretched) {
    const int pw = picture.width(), ph = picture.height();
    const double fw = form.Width(), fh = form.Height();
    auto stretchX = [&](double x) { return Round(fw * x / pw); };
    auto stretchY = [&](double y) { return Round(fh * y / ph); };
    int fx0 = stretchX(px.left), fx1 = stretchX(px.right), fy0 = stretchY(px.top), fy1 = stretchY(px.bottom);
    if (!stretched) {
        if (double(ph) / fh >= double(pw) / fw) {
            const double strip = (ph - fh * pw / fw) / 2;
            fy0 = std::max(0, Round((px.top - strip) * fw / pw));
            fy1 = std::min(int(fh), Round((px.bottom - strip) * fw / pw));
        } else {
            const double strip = (pw - fw * ph / fh) / 2;
            fx0 = std::max(0, Round((px.left - strip) * fh / ph));
            fx1 = std::min(int(fw), Round((px.right - strip) * fh / ph));
        }
    }
    TFastDIB cropped = form.Copy(TRect(fx0, fy0, fx1, fy1));
    Check(!cropped.IsEmpty(), "a cropped form with pixels");
    return cropped.ConvertedTo(32);
}

// The selected part of the fill, tiles of tileMm laid from the area's corner,
// as a new tile. With fine tile the repeating unit is the mirrored 2 x 2 block
// (picture, mirrored left-right, both ways, top-bottom).
TFastDIB CropTexture(const TFastDIB& picture, const Sides& mm, QSizeF tileMm, bool fineTile) {
    const int pw = picture.Width(), ph = picture.Height();
    const double tx = tileMm.width() / pw, ty = tileMm.height() / ph;
    const int cx0 = Round(ToPixels(mm.left, tx)), cx1 = Round(ToPixels(mm.right, tx));
    const int cy0 = Round(ToPixels(mm.top, ty)), cy1 = Round(ToPixels(mm.bottom, ty));
    Check(cx1 > cx0 && cy1 > cy0, "a cropped tile with pixels");
    TFastDIB tile;
    tile.SetSize(cx1 - cx0, cy1 - cy0, 32);
    const int uw = fineTile ? 2 * pw : pw, uh = fineTile ? 2 * ph : ph;
    for (int y = 0; y < tile.Height(); ++y) {
        const int uy = (y + cy0) % uh;
        const uint32_t* in = reinterpret_cast<const uint32_t*>(picture.ScanLine(uy < ph ? uy : 2 * ph - 1 - uy));
        uint32_t* out = reinterpret_cast<uint32_t*>(tile.ScanLine(y));
        for (int x = 0; x < tile.Width(); ++x) {
            const int ux = (x + cx0) % uw;
            out[x] = in[ux < pw ? ux : 2 * pw - 1 - ux];
        }
    }
    return tile;
}

// The selected pixels of the picture.
TFastDIB CropPicture(const TFastDIB& picture, const Sides& px) {
    const TRect rect =
        TRect::FromSize(Round(px.left), Round(px.top), Round(px.right - px.left), Round(px.bottom - px.top));
    TFastDIB cropped = picture.Copy(rect);
    Check(!cropped.IsEmpty(), "a cropped picture with pixels");
    return cropped;
}

} // namespace

// ---- Turns and mirrors ---------------------------------------------------------

void TPictureElement::TurnLeft() {
    TransformFiles(Transform::TurnLeft);
}

void TPictureElement::TurnRight() {
    TransformFiles(Transform::TurnRight);
}

void TPictureElement::MirrorHorizontal() {
    TransformFiles(Transform::MirrorHorizontal);
}

void TPictureElement::MirrorVertical() {
    TransformFiles(Transform::MirrorVertical);
}

void TPictureElement::TransformFiles(Transform transform) {
    const QString picturePath = GetOriginalPicturePath();
    if (!IsLoadablePictureFile(picturePath))
        return;
    // The form goes along only when it is in use and present.
    const QString formPath = GetFormPicturePath();
    const bool withForm = m_form.formed && IsExistingFile(formPath);

    TStagedFile picture, form;
    try {
        // Each file is taken in right after it is written, as the two may share
        // a temp name.
        picture = StagePictureFile(Folder(), TransformPicture(picturePath, transform));
        if (withForm) {
            Check(IsLoadablePictureFile(formPath), "a form picture of a known kind");
            form = StagePictureFile(Folder(), TransformForm(formPath, transform));
        }
    } catch (const std::exception&) {
        DiscardPictureFile(picture);
        DiscardPictureFile(form);
        return;
    }

    CommitFile(FileKind::Original, picture);
    if (withForm)
        CommitFile(FileKind::Form, form);
    if (transform == Transform::TurnLeft || transform == Transform::TurnRight) {
        std::swap(m_tiling.width, m_tiling.height);
        m_tiling.aspect = 1 / m_tiling.aspect;
        m_aspectLock.ratio = 1 / m_aspectLock.ratio;
        if (Width() != Height())
            SetBounds(Left(), Top(), Height(), Width());
    }
    MarkChanged();
    SendCalcPicture();
}

// ---- Crop ----------------------------------------------------------------------

void TPictureElement::Crop(double left, double top, double right, double bottom) {
    const QString picturePath = GetOriginalPicturePath();
    if (!IsLoadablePictureFile(picturePath))
        return;

    // The selection relative to the picture area, kept inside it.
    const double m = m_shadow.Margin();
    const double b = m_shadow.Offset();
    const double areaWidth = Width() - m;
    const double areaHeight = Height() - m;
    left = std::clamp(left - b, 0.0, areaWidth);
    right = std::clamp(right - b, 0.0, areaWidth);
    top = std::clamp(top - b, 0.0, areaHeight);
    bottom = std::clamp(bottom - b, 0.0, areaHeight);
    if (!(left < right && top < bottom))
        return;

    const QString formPath = GetFormPicturePath();
    const bool withForm = m_form.formed && IsExistingFile(formPath);

    TStagedFile newPicture, newForm;
    double boundsLeft = 0, boundsTop = 0, boundsWidth = 0, boundsHeight = 0;
    double tileWidth = 0, tileHeight = 0;
    try {
        const TFastDIB picture = LoadPicture(picturePath);
        const int pw = picture.Width(), ph = picture.Height();
        // The selection in picture pixels as the picture is stretched over the area.
        const double kx = areaWidth / pw, ky = areaHeight / ph;
        const Sides px{std::clamp(ToPixels(left, kx), 0.0, double(pw)), std::clamp(ToPixels(top, ky), 0.0, double(ph)),
                       std::clamp(ToPixels(right, kx), 0.0, double(pw)),
                       std::clamp(ToPixels(bottom, ky), 0.0, double(ph))};

        if (withForm) {
            Check(IsLoadablePictureFile(formPath), "a form picture of a known kind");
            newForm =
                StagePictureFile(Folder(), SaveToTemp(CropForm(LoadForm(formPath), QSize(pw, ph), px, m_form.stretched),
                                                      m_form.picture));
        }

        TFastDIB result;
        if (m_texture) {
            result = CropTexture(picture, Sides{left, top, right, bottom}, QSizeF(m_tiling.width, m_tiling.height),
                                 m_tiling.fine);
            tileWidth = result.Width() * m_tiling.width / pw;
            tileHeight = result.Height() * m_tiling.height / ph;
        } else {
            // The kept part stays where it was.
            result = CropPicture(picture, px);
            boundsLeft = Left() + px.left * kx;
            boundsTop = Top() + px.top * ky;
            boundsWidth = result.Width() * kx + m;
            boundsHeight = result.Height() * ky + m;
        }
        newPicture = StagePictureFile(Folder(), SaveToTemp(result, m_originalPicture));
    } catch (const std::exception&) {
        DiscardPictureFile(newForm);
        DiscardPictureFile(newPicture);
        return;
    }

    if (withForm)
        CommitFile(FileKind::Form, newForm);
    if (m_texture) {
        const bool lock = m_tiling.saveAspect;
        m_tiling.saveAspect = false;
        SetTileWidth(tileWidth);
        SetTileHeight(tileHeight);
        SetTileSaveAspect(lock);
    } else {
        const bool lock = m_aspectLock.on;
        m_aspectLock.on = false;
        SetBounds(boundsLeft, boundsTop, boundsWidth, boundsHeight);
        SetSaveAspect(lock);
    }
    CommitFile(FileKind::Original, newPicture);
    SendCalcPicture();
}
