#pragma once
// How numbers and Booleans become text in the program's files, and back.
//
// The forms written are fixed: integers as decimal digits with a leading "-",
// Booleans as "-1" and "0", floats in general format with at most 15
// significant digits and "." as decimal separator, no thousands separator. The
// readers never fail: a text that is not a value of the asked kind gives the
// caller's default. None of these conversions consults the user's locale, so no
// process-wide separator needs to be set for them.

#include <QString>

#include <concepts>
#include <initializer_list>
#include <variant>

// A whole number (blanks around it allowed, 32-bit range); anything else,
// the empty text included, gives the default.
int TextToInt(const QString& text, int defaultValue);
// A number (zero is false, any other number true) or the words True and False
// in any letter case; anything else gives the default.
bool TextToBool(const QString& text, bool defaultValue);
// A finite number with "." as decimal separator and no thousands separator;
// anything else gives the default.
double TextToFloat(const QString& text, double defaultValue);

QString IntToText(qint64 value);
// "-1" for true, "0" for false.
QString BoolToText(bool value);
// General format, at most 15 significant digits, no trailing zeros, no decimal
// point for whole values (90, 1.5, 0.1); exponent form for magnitudes from 1e15
// up or below 1e-4.
QString FloatToText(double value);

// One argument of FormatText: an integer, a float or a text.
class TFormatArg {
public:
    template <std::integral T>
    TFormatArg(T value) : m_value(static_cast<qint64>(value)) {}
    template <std::floating_point T>
    TFormatArg(T value) : m_value(static_cast<double>(value)) {}
    TFormatArg(const QString& value) : m_value(value) {}
    TFormatArg(const char* value) : m_value(QString::fromUtf8(value)) {}
    TFormatArg(QLatin1StringView value) : m_value(QString(value)) {}

    const std::variant<qint64, double, QString>& Value() const { return m_value; }

private:
    std::variant<qint64, double, QString> m_value;
};

// The program's one formatting routine, printf-like: "%" ["-"] [width] ["." precision]
// type, with the types d (integer; the precision is the least number of digits, so
// "%2.2d" of 5 is "05"), u, x (upper-case hexadecimal), s (text; the precision cuts
// it), f (fixed, 2 decimals unless a precision is given), e and g (exponent and
// general, printf's defaults), and "%%" for a percent sign. A pattern that asks
// for a missing argument or for an argument of another kind raises EConvertError.
QString FormatText(const QString& pattern, std::initializer_list<TFormatArg> args);

template <class... Args>
QString FormatText(const QString& pattern, const Args&... args) {
    return FormatText(pattern, std::initializer_list<TFormatArg>{TFormatArg(args)...});
}
