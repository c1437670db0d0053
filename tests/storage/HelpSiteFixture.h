#pragma once
// A help site in a test folder: one open site whose root page is page 1, with
// its page folder made, and writers for the site's key=value files.

#include "storage/help/HelpSite.h"
#include "storage/help/HelpSiteFiles.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QStringList>

#include <memory>

#include <unistd.h>

// The header lines and the given lines, each ended by CR LF.
inline QByteArray HelpFileBytes(const QStringList& lines) {
    QByteArray bytes = "file-type=Lanternix file\r\nversion=1.1\r\n";
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// A folder without write permission for its lifetime, as a site installed
// under /opt is for its users. The super-user writes there all the same, so
// tests that need it skip when run by the super-user.
inline bool RunsAsSuperUser() {
    return geteuid() == 0;
}

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder) : m_folder(std::move(folder)) {
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~ReadOnlyFolder() {
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    QString m_folder;
};

class HelpSiteFixture {
public:
    HelpSiteFixture() {
        OpenSite(m_folder.path(), Site);
        m_folder.mkdir(QStringLiteral("p0001"));
    }

    TLPage& Page() { return *Site->RootPage(); }
    QString PagePath(const QString& name) const { return m_folder.file(QStringLiteral("p0001/") + name); }
    // A key=value file of the root page, header included.
    void WriteFile(const QString& name, const QStringList& lines) const {
        m_folder.write(QStringLiteral("p0001/") + name, HelpFileBytes(lines));
    }
    void WriteRaw(const QString& name, const QByteArray& bytes) const {
        m_folder.write(QStringLiteral("p0001/") + name, bytes);
    }
    QByteArray Read(const QString& name) const { return m_folder.read(QStringLiteral("p0001/") + name); }

    std::unique_ptr<TLSite> Site;

private:
    TestFolder m_folder;
};
