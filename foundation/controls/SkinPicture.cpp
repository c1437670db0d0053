/*
 * Holds a picture converted on construction to one of two 32-bit formats, and makes a version with
 * one colour cut out when asked. A null image leaves m_data empty; sizes are then 0, images null
 * and pixels clNone.
 */
#include "SkinPicture.h"

TPicture::TPicture(const QImage& image) {
    if (image.isNull())
        return;
    auto data = std::make_shared<Data>();
    data->transparent = image.hasAlphaChannel();
    data->image = image.convertToFormat(data->transparent ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    m_data = std::move(data);
}

int TPicture::Width() const { return m_data ? m_data->image.width() : 0; }

int TPicture::Height() const { return m_data ? m_data->image.height() : 0; }

const QImage& TPicture::Image() const {
    static const QImage empty;
    return m_data ? m_data->image : empty;
}

bool TPicture::Transparent() const { return m_data && m_data->transparent; }

const QImage& TPicture::Keyed(TColor key) const {
    static const QImage empty;
    if (!m_data)
        return empty;
    // Only the last key's result is kept, so asking with another key replaces the image behind
    // references returned earlier.
    if (m_data->keyedWith != key || m_data->keyed.isNull()) {
        // With alpha not premultiplied, whole pixel values can be compared: for a pure red key
        // 0xFFFF0000 matches, while the half-transparent 0x80FF0000 stays.
        QImage keyed = m_data->image.convertToFormat(QImage::Format_ARGB32);
        const QRgb match = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
        for (int y = 0; y < keyed.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
            for (int x = 0; x < keyed.width(); ++x)
                if (row[x] == match)
                    row[x] = 0;
        }
        m_data->keyed = keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        m_data->keyedWith = key;
    }
    return m_data->keyed;
}

TColor TPicture::Pixel(int x, int y) const {
    if (!m_data || x < 0 || y < 0 || x >= Width() || y >= Height())
        return clNone;
    const QRgb rgb = m_data->image.pixel(x, y);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}
