/*
 * Converts numbers and Booleans to text and back, and fills printf-like patterns. The readers trim
 * the text to ASCII, parse it with std::from_chars and demand that the whole text is used up,
 * falling back to the caller's default. The writers run std::to_chars into a local buffer.
 * FormatText walks its pattern once, takes one argument per conversion and passes numbers through
 * the same kind of helpers. No state is shared between calls.
 */
#include "lib_StrConvert.h"

#include "platform/Errors.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The text as Latin-1 bytes without surrounding blanks; empty when the text holds
// anything outside ASCII (no number does).
std::string asciiTrimmed(const QString& text) {
    const QString trimmed = text.trimmed();
    std::string out;
    out.reserve(size_t(trimmed.size()));
    for (const QChar c : trimmed) {
        // An empty result makes both parsers fail, so a non-ASCII character anywhere leads to the
        // default.
        if (c.unicode() > 0x7F)
            return {};
        out.push_back(char(c.unicode()));
    }
    return out;
}

bool parseWhole(const std::string& s, qint64& value) {
    if (s.empty())
        return false;
    const char* begin = s.data();
    const char* end = begin + s.size();
    // std::from_chars takes no leading plus, so it is skipped here. The test of the next character
    // keeps "+-5" from being read as -5, and a lone "+" is left to fail.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Requiring ptr to reach the end rejects "12abc" and "1.5", which from_chars would accept up
    // to the first foreign character.
    return ec == std::errc() && ptr == end;
}

bool parseFloat(const std::string& s, double& value) {
    if (s.empty())
        return false;
    const char* begin = s.data();
    const char* end = begin + s.size();
    if (*begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    double parsed = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, parsed, std::chars_format::general);
    // from_chars also reads "inf" and "nan", so only finite results pass. The output is left alone
    // on failure.
    if (ec != std::errc() || ptr != end || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

QString fromChars(const char* begin, const char* end) {
    return QString::fromLatin1(begin, end - begin);
}

QString formatFloat(double value, std::chars_format format, int precision) {
    // In fixed form the largest double has 309 digits before the point, hence the generous buffer.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (result.ec != std::errc())
        return QStringLiteral("0");
    return fromChars(buffer, result.ptr);
}

} // namespace

int TextToInt(const QString& text, int defaultValue) {
    qint64 value = 0;
    // Parsing in 64 bits first lets the range be checked before narrowing: "3000000000" parses,
    // but is above the int maximum and gives the default.
    if (!parseWhole(asciiTrimmed(text), value) || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return defaultValue;
    return int(value);
}

bool TextToBool(const QString& text, bool defaultValue) {
    double number = 0;
    // Numbers are tried before words, so "-1" and "0.5" are true and "0.0" is false.
    if (parseFloat(asciiTrimmed(text), number))
        return number != 0;
    const QString word = text.trimmed();
    if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return defaultValue;
}

double TextToFloat(const QString& text, double defaultValue) {
    double value = 0;
    return parseFloat(asciiTrimmed(text), value) ? value : defaultValue;
}

QString IntToText(qint64 value) {
    // The longest value, a sign and 19 digits, fits in 24 characters, so the result needs no error
    // check.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return fromChars(buffer, result.ptr);
}

QString BoolToText(bool value) {
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString FloatToText(double value) {
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // Fifteen digits hide binary rounding noise: the sum 0.1 + 0.2 is written as "0.3".
    return formatFloat(value, std::chars_format::general, 15);
}

namespace {

// Being noreturn, it lets callers use a pointer from std::get_if right after the check that calls
// this.
[[noreturn]] void badFormat(const QString& pattern) {
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(pattern));
}

QString pad(QString text, int width, bool leftAlign) {
    if (text.size() < width) {
        const QString fill(width - text.size(), QLatin1Char(' '));
        text = leftAlign ? text + fill : fill + text;
    }
    return text;
}

QString withMinimumDigits(qint64 value, int digits, bool isUnsigned, int base, bool upper) {
    char buffer[72];
    const bool negative = value < 0 && !isUnsigned;
    // Subtracting in unsigned arithmetic gives the right magnitude even for the smallest qint64,
    // whose negation would overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(value) : quint64(value);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, base);
    QString digitsText = fromChars(buffer, result.ptr);
    if (upper)
        digitsText = digitsText.toUpper();
    // Zeros are added before the sign, so -5 with two digits becomes "-05".
    if (digitsText.size() < digits)
        digitsText.prepend(QString(digits - digitsText.size(), QLatin1Char('0')));
    return negative ? QLatin1Char('-') + digitsText : digitsText;
}

} // namespace

// Each conversion is read in the order flag, width, precision, type, and then padded. For "%-6.2f"
// with 3.14159, width is 6 and precision 2, so "3.14" gets two blanks on the right. Arguments are
// used strictly in order, and any left over are ignored.
QString FormatText(const QString& pattern, std::initializer_list<TFormatArg> args) {
    const std::vector<TFormatArg> arguments(args);
    size_t next = 0;
    QString out;
    out.reserve(pattern.size() + 16);

    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (++i >= n)
            badFormat(pattern);
        if (pattern[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            continue;
        }
        bool leftAlign = false;
        if (pattern[i] == QLatin1Char('-')) {
            leftAlign = true;
            if (++i >= n)
                badFormat(pattern);
        }
        int width = 0;
        // A leading zero is just a digit of the width: "%05d" of 42 is padded with blanks to "
        // 42". Zeros come from the precision instead.
        while (i < n && pattern[i].isDigit() && pattern[i].unicode() < 0x80)
            width = width * 10 + pattern[i++].digitValue();
        // -1 means no precision was given, while a point without digits means zero.
        int precision = -1;
        if (i < n && pattern[i] == QLatin1Char('.')) {
            ++i;
            precision = 0;
            while (i < n && pattern[i].isDigit() && pattern[i].unicode() < 0x80)
                precision = precision * 10 + pattern[i++].digitValue();
        }
        // Catches both a pattern that ends before its type letter and one that has run out of
        // arguments.
        if (i >= n || next >= arguments.size())
            badFormat(pattern);
        const auto& value = arguments[next++].Value();
        QString piece;
        switch (pattern[i].toLower().unicode()) {
        case 'd':
        case 'u':
        case 'x': {
            const auto* number = std::get_if<qint64>(&value);
            if (!number)
                badFormat(pattern);
            const char type = char(pattern[i].toLower().unicode());
            // Only d is signed. Integers are held in 64 bits, so -1 as x gives sixteen F digits,
            // whatever the argument's original width.
            piece = withMinimumDigits(*number, precision, type != 'd', type == 'x' ? 16 : 10, true);
            break;
        }
        case 's': {
            const auto* text = std::get_if<QString>(&value);
            if (!text)
                badFormat(pattern);
            // The cut comes before the padding, so "%5.3s" of "abcdef" is two blanks and "abc".
            piece = precision >= 0 ? text->left(precision) : *text;
            break;
        }
        case 'f':
        case 'e':
        case 'g': {
            double number = 0;
            // Integers are accepted for the float types, but a float is not accepted for d, u or
            // x.
            if (const auto* d = std::get_if<double>(&value))
                number = *d;
            else if (const auto* w = std::get_if<qint64>(&value))
                number = double(*w);
            else
                badFormat(pattern);
            const char type = char(pattern[i].toLower().unicode());
            if (type == 'f')
                piece = formatFloat(number, std::chars_format::fixed, precision < 0 ? 2 : precision);
            else if (type == 'e')
                piece = formatFloat(number, std::chars_format::scientific, precision < 0 ? 6 : precision);
            else
                piece = formatFloat(number, std::chars_format::general, precision < 0 ? 6 : std::max(precision, 1));
            break;
        }
        default:
            badFormat(pattern);
        }
        out += pad(piece, width, leftAlign);
    }
    return out;
}
