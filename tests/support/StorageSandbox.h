#pragma once
// A world of its own for the storage tests: fresh registry hives, a home folder
// with Documents and Desktop, and a program folder with the extraction module
// (a link to the built one) and a "Storage" folder for seed archives. The
// storage folder table is reloaded for it, and everything is put back after
// the test.

#include "foundation/files/br_StorageFolders.h"
#include "storage/RarExtraction.h"
#include "TestArchives.h"
#include "TestFolder.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

class StorageSandbox : public testing::Test {
protected:
    void SetUp() override {
        // The module is bound from the built program's folder before that moves.
        LoadUnrar(UnrarModulePath());
        const QString builtModule = UnrarModulePath();
        for (const auto& [variable, relative] : kPlaces) {
            m_saved.emplace_back(variable, qgetenv(variable));
            qputenv(variable, m_root.mkdir(QString::fromLatin1(relative)).toUtf8());
        }
        QFile::link(builtModule, ProgramFolder() + QLatin1Char('/') + QFileInfo(builtModule).fileName());
        m_root.mkdir(QStringLiteral("program/Storage"));
        LoadStorageFolders();
    }

    void TearDown() override {
        for (const auto& [variable, value] : m_saved)
            qputenv(variable, value);
        LoadStorageFolders();
    }

    QString Root() const { return m_root.path(); }
    QString Home() const { return m_root.file(QStringLiteral("home")); }
    QString Documents() const { return m_root.file(QStringLiteral("home/Documents")); }
    QString Desktop() const { return m_root.file(QStringLiteral("home/Desktop")); }
    QString ProgramFolder() const { return m_root.file(QStringLiteral("program")); }
    QString ShippedStorage() const { return m_root.file(QStringLiteral("program/Storage")); }

    // The seed archive of a kind: a password-protected ZIP named as the
    // program expects it, holding a file that tells the kind and a sub-folder.
    QString WriteSeed(int kind) const {
        return WriteZip(SeedArchive(kind),
                        {{SeedFileName(kind), SeedContent(kind)},
                         TestEntry::folder(QStringLiteral("Sample/")),
                         {QStringLiteral("Sample/sample.txt"), QByteArray("sample")}},
                        ArchivePassword());
    }
    void WriteAllSeeds() const {
        for (int kind = 0; kind < StorageKindCount; ++kind)
            WriteSeed(kind);
    }
    QString SeedArchive(int kind) const { return GetShippedStorageFolder(kind) + QStringLiteral(".rar"); }
    static QString SeedFileName(int kind) { return QStringLiteral("seed-%1.txt").arg(kind); }
    static QByteArray SeedContent(int kind) { return "seed of kind " + QByteArray::number(kind); }

    // Whether a kind's folder holds what its seed archive holds.
    static bool IsSeeded(int kind) {
        const QString folder = GetStorageFolder(kind) + QLatin1Char('/');
        QFile file(folder + SeedFileName(kind));
        return file.open(QIODevice::ReadOnly) && file.readAll() == SeedContent(kind) &&
               QFileInfo::exists(folder + QStringLiteral("Sample/sample.txt"));
    }

    TestFolder m_root;

private:
    static constexpr std::pair<const char*, const char*> kPlaces[] = {
        {"BRINDLE_USER_REGISTRY", "registry/user"},
        {"BRINDLE_MACHINE_REGISTRY", "registry/machine"},
        {"BRINDLE_PROGRAM_DIR", "program"},
        {"HOME", "home"},
        {"BRINDLE_DOCUMENTS_DIR", "home/Documents"},
        {"BRINDLE_DESKTOP_DIR", "home/Desktop"},
        {"BRINDLE_APPDATA_DIR", "home/.local/share"},
    };
    std::vector<std::pair<const char*, QByteArray>> m_saved;
};
