#pragma once
// The main block the benchmark programs share: the offscreen platform unless
// another one is asked for, the application object, the element classes
// registered as the program does at start, the benchmarks, and the
// process-wide objects ended before the application object goes.

#include "model/ElementClasses.h"
#include "platform/MemorySettings.h"
#include "platform/ProcessObjects.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

// Registry hives, temp files and the home folder of the run in a private
// place, for as long as the object lives. Made before the application object.
class PrivatePlaces {
public:
    PrivatePlaces() {
        for (const char* variable : {"BRINDLE_USER_REGISTRY", "BRINDLE_MACHINE_REGISTRY", "BRINDLE_TEMP_DIR", "HOME"}) {
            const QString place = m_sandbox.path() + "/" + QString::fromLatin1(variable);
            QDir().mkpath(place);
            qputenv(variable, place.toUtf8());
        }
    }

private:
    QTemporaryDir m_sandbox;
};

// The benchmarks' fixture of class Fixture, made on first use and ended with
// the process-wide objects before the application object goes: a fixture that
// holds a widget must not outlive it.
template <class Fixture>
Fixture& Shared() {
    return TProcessObject<Fixture>::Get();
}

// Runs the benchmarks asked for on the command line with an application
// object of the kind given (QApplication where widgets are drawn), on the
// platform given unless QT_QPA_PLATFORM names one. `beforeEnd` lets go of
// what the benchmarks kept (windows, fixtures) while the application object
// still stands.
template <class Application = QApplication>
int RunBenchmarks(int argc, char** argv, const char* platform = "offscreen",
                  const std::function<void()>& beforeEnd = {}) {
    // As the program starts.
    ApplyPictureMemorySettings();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", platform);
    Application app(argc, argv);
    RegisterElementClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeEnd)
        beforeEnd();
    EndProcessObjects();
    return 0;
}

} // namespace bench
