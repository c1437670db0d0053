/*
 * Builds fonts from character formats and measures characters independently of size. Each face is
 * measured once at a large reference size, and its metrics are kept as fractions of the pixel
 * size; multiplied by FontPixelSize they give pixels at any resolution. Faces and character
 * advances are cached on first use.
 */
#include "FormatFonts.h"

#include <algorithm>

namespace {

// The pixel size all metrics are taken at. Large, so that the 1/64 pixel steps
// of the font engine vanish once the metrics are scaled down.
constexpr int kReferencePixelSize = 1024;

// The size is left out because all sizes share one face. Every pitch other than fpFixed gives the
// same key, just as FormatFont treats them alike.
QString FaceKey(const TCharFormat& format, int pitch) {
    return format.FontName + QChar(0x1F) + QString::number(format.Styles & 7) + QChar(0x1F) +
           QString::number(pitch == fpFixed ? 1 : 0);
}

} // namespace

double FontPixelSize(int points, int resolution) {
    // Stays fractional: 11 points at 96 give 14.67 pixels, if the minimum size is not larger.
    return double(std::max(points, kMinimumFontSize)) * resolution / 72.0;
}

QFont FormatFont(const TCharFormat& format, int pitch, int pixelSize) {
    QFont font;
    if (!format.FontName.isEmpty())
        font.setFamily(format.FontName);
    if (pitch == fpFixed) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    font.setPixelSize(std::max(pixelSize, 1));
    font.setBold(format.Styles & fsBold);
    font.setItalic(format.Styles & fsItalic);
    font.setUnderline(format.Styles & fsUnderline);
    // Advances are measured one character at a time, so kerning between neighbours would make
    // drawn text differ from their sum. Hinting is off for a like reason: it would bend widths
    // away from plain scaling.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    return font;
}

TFormatFonts::Face::Face(const QFont& font) : Font(font), Metrics(font) {
    Ascent = Metrics.ascent() / kReferencePixelSize;
    Descent = Metrics.descent() / kReferencePixelSize;
}

TFormatFonts::Face& TFormatFonts::FaceFor(const TCharFormat& format, int pitch) {
    const QString key = FaceKey(format, pitch);
    auto found = m_faces.find(key);
    if (found == m_faces.end())
        found = m_faces.emplace(key, std::make_unique<Face>(FormatFont(format, pitch, kReferencePixelSize))).first;
    // The face is held by pointer, so the reference stays good when more faces are added.
    return *found->second;
}

double TFormatFonts::Advance(Face& face, const QString& text, int index) {
    const QChar c = text[index];
    // The first half of a surrogate pair carries the whole width and the second gives 0, so
    // summing over all indexes counts the pair once. An unpaired half is measured as a character
    // of its own.
    if (c.isLowSurrogate() && index > 0 && text[index - 1].isHighSurrogate())
        return 0;
    const bool pair = c.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate();
    const char32_t code = pair ? QChar::surrogateToUcs4(c, text[index + 1]) : char32_t(c.unicode());
    auto known = face.Advances.constFind(code);
    if (known != face.Advances.constEnd())
        return *known;
    const double advance =
        (pair ? face.Metrics.horizontalAdvance(text.mid(index, 2)) : face.Metrics.horizontalAdvance(c)) /
        kReferencePixelSize;
    face.Advances.insert(code, advance);
    return advance;
}
