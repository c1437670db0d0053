// Start-up: the time from starting the program br until its start panel is on
// the screen, with a storage of many works (each a card folder with its
// thumbnail, all in the list of recent works). br runs as a child process on
// the offscreen platform, in a home and registry of its own, and says when its
// start panel has been painted (BRINDLE_QUIT_AFTER_START_PANEL), then ends.

#include "foundation/files/br_StorageFolders.h"
#include "platform/codecs/JpegFile.h"
#include "storage/RecentWorks.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

namespace {

const QString kThumbnail = QStringLiteral("thumbnail.jpg");

// A home, registries and a complete storage holding `works` card projects,
// all of them recent works.
class StartupWorld {
public:
    explicit StartupWorld(int works) {
        const QString root = m_dir.path();
        for (const char* sub : {"home/Documents", "home/Desktop", "home/.local/share", "registry/user",
                                "registry/machine", "tmp"})
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
        m_environment = QProcessEnvironment::systemEnvironment();
        const auto place = [&](const char* variable, const char* sub) {
            const QString path = root + QLatin1Char('/') + QLatin1String(sub);
            m_environment.insert(QString::fromLatin1(variable), path);
            qputenv(variable, path.toUtf8()); // this process writes the registry the program reads
        };
        place("HOME", "home");
        place("XDG_CONFIG_HOME", "home/.config");
        place("XDG_DATA_HOME", "home/.local/share");
        place("BRINDLE_USER_REGISTRY", "registry/user");
        place("BRINDLE_MACHINE_REGISTRY", "registry/machine");
        place("BRINDLE_DOCUMENTS_DIR", "home/Documents");
        place("BRINDLE_DESKTOP_DIR", "home/Desktop");
        place("BRINDLE_APPDATA_DIR", "home/.local/share");
        place("BRINDLE_TEMP_DIR", "tmp");
        m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_environment.insert(QStringLiteral("BRINDLE_QUIT_AFTER_START_PANEL"), QStringLiteral("1"));

        LoadStorageFolders();
        SetMainStorageFolder(root + QStringLiteral("/home/Documents/Brindle Workshop"));
        for (int kind = 0; kind < StorageKindCount; ++kind)
            QDir().mkpath(GetStorageFolder(kind));
        LoadRecentWorks();
        TFastDIB thumbnail(160, 100, 24);
        for (int i = 0; i < works; ++i) {
            thumbnail.FillColor(RGBColor(40 + i % 200, 90, 160));
            const QString name = QStringLiteral("Card %1").arg(i, 3, 10, QLatin1Char('0'));
            const QString folder = GetStorageFolder(skWorks) + QLatin1Char('/') + name + QStringLiteral(".card/Source");
            QDir().mkpath(folder);
            SaveJpegFile(thumbnail, folder + QLatin1Char('/') + kThumbnail, 85);
            AddRecentWork(folder, name);
        }
    }

    const QProcessEnvironment& Environment() const { return m_environment; }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

StartupWorld& WorldWith(int works) {
    static std::map<int, std::unique_ptr<StartupWorld>> worlds;
    auto& world = worlds[works];
    if (!world)
        world = std::make_unique<StartupWorld>(works);
    return *world;
}

void BM_StartToStartPanel(benchmark::State& state) {
    const StartupWorld& world = WorldWith(int(state.range(0)));
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/br");
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(world.Environment());
        child.setProcessChannelMode(QProcess::SeparateChannels);
        QElapsedTimer clock;
        clock.start();
        child.start(program, {});
        QByteArray output;
        while (!output.contains("start panel shown") && child.waitForReadyRead(30000))
            output += child.readAllStandardOutput();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        child.waitForFinished(30000);
        if (!output.contains("start panel shown")) {
            state.SkipWithError("br did not show its start panel (is it built beside this program?)");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartToStartPanel)->Arg(0)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
