#pragma once
// The program's exceptions. Routines signal failures by throwing; callers that
// expect a failure catch it and fall back to their defaults.

#include <QString>
#include <cstring>
#include <exception>
#include <source_location>

// The system's text for an error number (errno), as its library gives it.
inline QString SystemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A file could not be read, written, copied or moved.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// A file could not be opened or created.
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// A text could not be converted.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// An internal invariant was broken. Always checked, release builds included.
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// The place in the source that called a function: std::source_location where
// the standard library has it for this compiler (clang before 15 lacks the
// builtin that libstdc++'s needs), else the same from the compiler's builtins.
#if defined(__cpp_lib_source_location)
using TSourcePlace = std::source_location;
#else
struct TSourcePlace {
    static constexpr TSourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        return TSourcePlace{file, line};
    }
    constexpr const char* file_name() const { return m_file; }
    constexpr unsigned line() const { return m_line; }
    const char* m_file = "";
    unsigned m_line = 0;
};
#endif

// Throws EAssertionFailed naming the broken condition and its place when the
// condition does not hold.
inline void Check(bool condition, const char* what, TSourcePlace where = TSourcePlace::current()) {
    if (!condition)
        throw EAssertionFailed(QStringLiteral("%1 (%2:%3)")
                                   .arg(QString::fromUtf8(what), QString::fromUtf8(where.file_name()))
                                   .arg(where.line()));
}
