#pragma once
// TPicture: one picture of a skinned control. Pictures are immutable values
// that share their pixels: copying one is cheap, and a picture from the skin
// cache is shared by every control that shows it. An empty picture stands for
// an absent one: nothing is drawn for it and nothing is cut by it.

#include "platform/Color.h"

#include <QImage>
#include <QSize>

#include <memory>

// The key colour of the skin: pure red marks the parts of a picture that are
// cut out of a control's shape.
constexpr TColor kKeyColor = clRed;

class TPicture {
public:
    TPicture() = default;
    // Takes the image as it is; a null image makes an empty picture.
    explicit TPicture(const QImage& image);

    bool IsEmpty() const { return !m_data; }
    int Width() const;
    int Height() const;
    QSize Size() const { return {Width(), Height()}; }

    // The pixels: 32-bit, opaque (RGB32) or with transparency (premultiplied ARGB).
    const QImage& Image() const;
    // The picture has transparent pixels of its own.
    bool Transparent() const;
    // The picture with every pixel of the key colour made transparent; made
    // once and shared by every copy of this picture.
    const QImage& Keyed(TColor key = kKeyColor) const;

    // The colour of one pixel as a TColor; clNone outside the picture.
    TColor Pixel(int x, int y) const;

    // Both pictures show the same pixels object (a cached skin picture, or a
    // copy of one), or both are empty.
    bool SharesDataWith(const TPicture& other) const { return m_data == other.m_data; }

private:
    struct Data {
        QImage image;
        bool transparent = false;
        mutable QImage keyed;
        mutable TColor keyedWith = clNone;
    };
    std::shared_ptr<const Data> m_data;
};
