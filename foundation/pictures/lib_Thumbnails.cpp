/*
 * Makes small pictures, with one size calculation shared by both fitting functions, which leave
 * their source unchanged and return a new picture. They differ in scaling: one goes through a
 * QImage for smooth results, the other picks nearest pixels directly.
 */
#include "lib_Thumbnails.h"

#include "platform/Numbers.h"

#include <algorithm>

TFastDIB CreateWhiteBitmap(int width, int height) {
    TFastDIB dib(std::max(0, width), std::max(0, height), 24);
    dib.Fill(255);
    return dib;
}

TSize FittedSize(int gw, int gh, int width, int height) {
    if (gw <= 0 || gh <= 0)
        return {0, 0};
    if (gw <= width && gh <= height)
        return {gw, gh};
    TSize size;
    // Cross-multiplying in 64 bits avoids both division error and int overflow. For 400 x 200 into
    // 100 x 100, 20000 < 40000, so the width is kept and the result is 100 x 50.
    if (int64_t(width) * gh >= int64_t(gw) * height) {  // width / height >= gw / gh
        size = {Round(double(height) / gh * gw), height};
    } else {
        size = {width, Round(double(width) / gw * gh)};
    }
    // 1000 x 2 into 100 x 100 would round to height 0. With this minimum, a zero width tells the
    // callers that the graphic is empty.
    return {std::max(1, size.Width), std::max(1, size.Height)};
}

TFastDIB FitGraphicToBitmap(const TFastDIB& graphic, int width, int height) {
    const TSize size = FittedSize(graphic.Width(), graphic.Height(), width, height);
    if (size.Width == 0)
        return TFastDIB(0, 0, graphic.Bpp());
    if (size == graphic.Size())
        return graphic.Clone();
    const QImage scaled =
        graphic.ToQImage().scaled(size.Width, size.Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    TFastDIB result = TFastDIB::FromQImage(scaled);
    if (graphic.Bpp() != 32)
        result.ConvertTo(24);
    return result;
}

TFastDIB FitDibToBitmap(const TFastDIB& dib, int width, int height) {
    const TSize size = FittedSize(dib.Width(), dib.Height(), width, height);
    if (size.Width == 0)
        return TFastDIB(0, 0, 24);
    if (size == dib.Size())
        return dib.ConvertedTo(24);
    TFastDIB resized(size.Width, size.Height, dib.Bpp());
    resized.ResizeNearest(dib);
    resized.ConvertTo(24);
    return resized;
}
