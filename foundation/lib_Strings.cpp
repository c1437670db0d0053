/*
 * Splits texts at a separator, lowers ASCII letters and decodes file bytes. The larger splits peel
 * off the first part with SplitInTwo and hand the rest to the next smaller split. DecodeFileText
 * tries strict UTF-8 and falls back to a byte-by-byte Windows-1252 decoding of the whole input.
 */
#include "lib_Strings.h"

#include <QStringDecoder>
#include <array>

bool SplitInTwo(const QString& text, const QString& separator, QString& left, QString& right) {
    // indexOf finds an empty separator at position 0, which would count as a match.
    if (separator.isEmpty())
        return false;
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return false;
    // Copy first: an output may be the very text being split.
    const QString before = text.left(at);
    const QString after = text.mid(at + separator.size());
    left = before;
    right = after;
    return true;
}

bool SplitInThree(const QString& text, const QString& separator, QString& p1, QString& p2, QString& p3) {
    QString rest;
    // The rest goes to a local, so that p1 may be the text itself. Splitting "a=b=c=d" at "="
    // gives "a", "b" and "c=d".
    return SplitInTwo(text, separator, p1, rest) && SplitInTwo(rest, separator, p2, p3);
}

bool SplitInFour(const QString& text, const QString& separator, QString& p1, QString& p2, QString& p3,
                 QString& p4) {
    QString rest;
    return SplitInTwo(text, separator, p1, rest) && SplitInThree(rest, separator, p2, p3, p4);
}

bool SplitInFive(const QString& text, const QString& separator, QString& p1, QString& p2, QString& p3,
                 QString& p4, QString& p5) {
    QString rest;
    return SplitInTwo(text, separator, p1, rest) && SplitInFour(rest, separator, p2, p3, p4, p5);
}

bool SplitInSix(const QString& text, const QString& separator, QString& p1, QString& p2, QString& p3,
                QString& p4, QString& p5, QString& p6) {
    QString rest;
    return SplitInTwo(text, separator, p1, rest) && SplitInFive(rest, separator, p2, p3, p4, p5, p6);
}

QString LowerCaseAscii(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return result;
}

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five bytes that
// code page leaves undefined keep their Latin-1 control character.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeWindows1252(const QByteArray& bytes) {
    QString result(bytes.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would miss the table range
        // without this cast. Byte 0x80 takes entry 0 and 0x9F entry 31.
        const auto b = static_cast<unsigned char>(byte);
        *out++ = (b >= 0x80 && b <= 0x9F) ? QChar(kCp1252High[b - 0x80]) : QChar(b);
    }
    return result;
}

} // namespace

QString DecodeFileText(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The conversion to QString above does the decoding, so the error flag is only meaningful
    // after it. One bad sequence, such as a lone 0xE9 before a blank, sends the whole input
    // through Windows-1252.
    if (utf8.hasError())
        return decodeWindows1252(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
