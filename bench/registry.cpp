// The settings store with a key of many values: parsing the hive file, and
// reading one value again and again from the file while nothing changes it.

#include "platform/RegistryFile.h"
#include "platform/RegistryHive.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

RegistryKey ManyValues(int count) {
    RegistryKey root;
    RegistryKey& key = root.createPath(RegistryPath(u"\\Software\\Quillon\\Brindle\\WorkList"));
    for (int i = 0; i < count; ++i)
        key.setValue(QStringLiteral("Work%1").arg(i),
                     RegistryValue::fromText(QStringLiteral("/home/user/Works/%1.card").arg(i)));
    return root;
}

void ParseHive(benchmark::State& state) {
    const QByteArray text = FormatRegistryFile(ManyValues(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseRegistryFile(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParseHive)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

void ReadOneValue(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("user-registry.json"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(FormatRegistryFile(ManyValues(int(state.range(0)))));
    file.close();
    const RegistryHive hive(path);
    hive.value(u"\\Software", u"First");  // the one parse of this version of the file
    for (auto _ : state)
        benchmark::DoNotOptimize(hive.value(u"\\Software\\Quillon\\Brindle\\WorkList", u"Work7"));
}
BENCHMARK(ReadOneValue)->Arg(40000)->Arg(200000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
