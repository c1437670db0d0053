// Makes the seed content of the storage and packs it into the archives that
// ship in the Storage folder beside the program: one archive per storage kind,
// named after the kind's shipped sub-folder with ".rar" (ZIP inside, AES-256
// encrypted with the archive password). The templates come in two regional
// archives only, "Templates EU.rar" (millimetre sizes) and "Templates US.rar"
// (inch sizes): the installer keeps the one of the style chosen as
// "Templates.rar", and a program installed otherwise (or run from the build
// folder) seeds the storage from the one of the user's measure unit. Both
// hold the same cards, so the sample page set-up finds its cards in either.
//
// Usage: brindle_seed_generator <Storage folder>
//
// The generator works in a private sandbox: its own registry, temp folder and
// storage, so it never touches the user who builds it.

#include "SeedArchive.h"
#include "SeedContent.h"

#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "model/ElementClasses.h"
#include "model/ModelHooks.h"
#include "storage/StorageSeeding.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <stdexcept>

#ifndef BRINDLE_ARCHIVE_PASSWORD
#error "The archive password is a build setting: define BRINDLE_ARCHIVE_PASSWORD"
#endif

namespace {

// The shipped sub-folder name of a kind: the base name of its archive.
QString ShippedName(int kind) {
    return GetFileName(GetShippedStorageFolder(kind));
}

void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw std::runtime_error("Cannot make the folder " + path.toStdString());
}

// Moves every outside place the model could touch into the sandbox.
void EnterSandbox(const QString& root) {
    const auto place = [&](const char* variable, const QString& sub) {
        const QString path = root + sub;
        MakeFolder(path);
        qputenv(variable, path.toUtf8());
    };
    place("BRINDLE_TEMP_DIR", QStringLiteral("/tmp"));
    place("BRINDLE_USER_REGISTRY", QStringLiteral("/registry/user"));
    place("BRINDLE_MACHINE_REGISTRY", QStringLiteral("/registry/machine"));
    place("BRINDLE_DOCUMENTS_DIR", QStringLiteral("/documents"));
    place("BRINDLE_DESKTOP_DIR", QStringLiteral("/desktop"));
    place("XDG_RUNTIME_DIR", QStringLiteral("/runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Thumbnails and natural picture sizes at the usual screen resolution.
    qputenv("BRINDLE_SCREEN_PPI", "96");
}

// The card folders below the folder, relative to it.
QStringList RelativeTo(const QString& folder, const QStringList& cards) {
    QStringList relative;
    for (const QString& card : cards)
        relative << card.mid(folder.size());
    return relative;
}

int Run(int argc, char** argv, const QString& storageFolder) {
    QTemporaryDir sandbox;
    if (!sandbox.isValid())
        throw std::runtime_error("Cannot make a temporary folder");
    const QString root = sandbox.path();
    EnterSandbox(root);
    QGuiApplication app(argc, argv);
    RegisterElementClasses();

    // A message the model would show the user means broken content: stop.
    QStringList messages;
    ModelHooks().messageWindow.show = [&messages](const QString& text) { messages << text; };

    const QString workshop = root + QStringLiteral("/workshop");
    MakeFolder(workshop);
    SetMainStorageFolder(workshop);
    for (int kind = 0; kind < StorageKindCount; ++kind)
        MakeFolder(GetStorageFolder(kind));

    const QString staging = root + QStringLiteral("/content");
    const auto stage = [&](int kind) {
        const QString path = staging + QLatin1Char('/') + ShippedName(kind);
        MakeFolder(path);
        return path;
    };
    const QString backgrounds = stage(skBackgrounds);
    const QString pictures = stage(skPictures);
    const QString shapes = stage(skForms);
    DrawBackgrounds(backgrounds);
    DrawPictures(pictures);
    DrawShapes(shapes);

    const QString metric = staging + QLatin1Char('/') + RegionalTemplatesName(QStringLiteral("mm"));
    const QString inch = staging + QLatin1Char('/') + RegionalTemplatesName(QStringLiteral("in"));
    const TemplateAssets assets{pictures, shapes, backgrounds, root + QStringLiteral("/art")};
    MakeFolder(assets.art);
    const QStringList metricCards = MakeTemplates(metric, TemplateStyle::Metric, assets);
    const QStringList inchCards = MakeTemplates(inch, TemplateStyle::Inch, assets);
    if (RelativeTo(metric, metricCards) != RelativeTo(inch, inchCards))
        throw std::runtime_error("The regional templates must hold the same cards");

    // The sample page set-up prints templates of the workshop, where the
    // templates of either region will lie once the storage is made.
    const QString workshopTemplates = GetStorageFolder(skTemplates);
    if (!CopyFolderTree(metric, workshopTemplates))
        throw std::runtime_error("Cannot copy the templates into the workshop");
    QStringList sampleCards;
    for (const QString& card : RelativeTo(metric, metricCards))
        sampleCards << workshopTemplates + card;
    MakeSampleMakeUp(GetStorageFolder(skMakeUps), sampleCards);
    if (!CopyFolderTree(GetStorageFolder(skMakeUps), stage(skMakeUps)))
        throw std::runtime_error("Cannot copy the page set-ups");

    // The kinds the user fills alone start empty.
    for (int kind : {skWorks, skRecycleBin, skNew, skAddressBook})
        stage(kind);

    ModelHooks().messageWindow.show = nullptr;
    if (!messages.isEmpty())
        throw std::runtime_error("The card model reported: " + messages.join(QStringLiteral(" | ")).toStdString());

    const QString password = QStringLiteral(BRINDLE_ARCHIVE_PASSWORD);
    const auto archive = [&](const QString& name) {
        return storageFolder + QLatin1Char('/') + name + QStringLiteral(".rar");
    };
    for (int kind = 0; kind < StorageKindCount; ++kind) {
        if (kind != skTemplates)
            PackFolder(staging + QLatin1Char('/') + ShippedName(kind), archive(ShippedName(kind)), password);
    }
    PackFolder(metric, archive(GetFileName(metric)), password);
    PackFolder(inch, archive(GetFileName(inch)), password);
    // A common archive an earlier build wrote would be taken before the regional ones.
    QFile::remove(archive(ShippedName(skTemplates)));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <Storage folder>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString storage = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    try {
        return Run(argc, argv, storage);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "seed content: %s\n", error.what());
        return 1;
    }
}
