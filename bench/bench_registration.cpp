// The registration that every start performs before the first window: install keys, file
// types, icons, "New" template and open commands, all inside one registry batch.
#include "platform/model/RegistryStore.h"
#include "shell/model/CRegeditManagment.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

void registerOnce(const QString& folder, int& replaces)
{
    RegistryStore store(folder);
    CRegeditManagment helper(&store);
    helper.RegisterAtStartup(QStringLiteral("Tarvola-Dozave"), QStringLiteral("/opt/KWB/Tarvola-Dozave"),
                             QStringLiteral("3.11.8.0"), QStringLiteral(__DATE__), DocTemplateInfo::programTemplates());
    replaces = store.replaceCount();
}

// First start on a machine: no registry files yet.
void BM_RegistrationFreshRegistry(benchmark::State& state)
{
    int replaces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        registerOnce(folder->path(), replaces);
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    state.counters["replaces"] = replaces;
}
BENCHMARK(BM_RegistrationFreshRegistry)->Unit(benchmark::kMillisecond);

// Every later start: the registry files exist and are read first.
void BM_RegistrationExistingRegistry(benchmark::State& state)
{
    QTemporaryDir folder;
    int replaces = 0;
    registerOnce(folder.path(), replaces);
    registerOnce(folder.path(), replaces);
    for (auto _ : state)
        registerOnce(folder.path(), replaces);
    state.counters["replaces"] = replaces;
}
BENCHMARK(BM_RegistrationExistingRegistry)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The "New" template file goes to the data folder: keep it away from the user's.
    QTemporaryDir data;
    ::setenv("XDG_DATA_HOME", data.path().toLocal8Bit().constData(), 1);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
