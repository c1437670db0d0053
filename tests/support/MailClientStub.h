#pragma once
// A stand-in for the desktop's "xdg-email": while a stub lives, the PATH holds
// only its folder, where a script of that name records the arguments it is
// given (each followed by a NUL byte) and ends with the chosen status. An
// absent stub leaves the folder empty, so no mail program is found at all.

#include "TestFolder.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

class MailClientStub {
public:
    enum class Kind { Recording, Absent, CannotStart };

    explicit MailClientStub(int exitStatus = 0, Kind kind = Kind::Recording)
        : m_oldPath(qgetenv("PATH")), m_log(m_folder.file(QStringLiteral("arguments"))) {
        const QString bin = m_folder.mkdir(QStringLiteral("bin"));
        if (kind != Kind::Absent) {
            const QByteArray interpreter = kind == Kind::CannotStart ? "/nonexistent/sh" : "/bin/sh";
            const QString script =
                m_folder.write(QStringLiteral("bin/xdg-email"),
                               "#!" + interpreter + "\nfor a in \"$@\"; do printf '%s\\000' \"$a\"; done > '" +
                                   QFile::encodeName(m_log) + "'\nexit " + QByteArray::number(exitStatus) + "\n");
            QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin));
    }
    static MailClientStub Absent() { return MailClientStub(0, Kind::Absent); }
    ~MailClientStub() { qputenv("PATH", m_oldPath); }
    MailClientStub(const MailClientStub&) = delete;
    MailClientStub& operator=(const MailClientStub&) = delete;

    bool Called() const { return QFile::exists(m_log); }
    // The arguments of the last call; empty when there was none.
    QStringList Arguments() const {
        QFile file(m_log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList arguments;
        for (const QByteArray& argument : file.readAll().split('\0'))
            arguments << QString::fromUtf8(argument);
        arguments.removeLast(); // after the last NUL
        return arguments;
    }
    // The argument after the option (the first such option); null when absent.
    QString Value(const QString& option) const {
        const QStringList arguments = Arguments();
        const qsizetype at = arguments.indexOf(option);
        return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
    }
    void Forget() const { QFile::remove(m_log); }

private:
    TestFolder m_folder;
    QByteArray m_oldPath;
    QString m_log;
};
