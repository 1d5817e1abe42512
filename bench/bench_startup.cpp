// What the clerk waits for after a double-click on a document: the whole process, from its
// start to the first painted main window with the document in it, registration included,
// against a bare Qt program that shows a main window, measured in the same run.
//
// Both programs end after their first paint: Tarvola-Dozave when the environment variable
// KWB_EXIT_AFTER_FIRST_PAINT is set (read only for this), the bare one always. Each run
// gets its own registry, home and XDG folders; the platform is the one in the environment,
// else offscreen (QT_QPA_PLATFORM=xcb under Xvfb measures the X round trips as well).
// The counter "x_bare" is the run's mean time divided by the bare program's.
#include "forms/model/CEinheitspapierDoc.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

double g_bareSeconds = 0;

// Private folders for one run of a program.
struct RunFolders {
    QTemporaryDir home;
    QString registry() const { return home.path() + QStringLiteral("/registry"); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), home.path() + QStringLiteral("/Documents"));
        env.insert(QStringLiteral("KWB_REGISTRY_DIR"), registry());
        env.insert(QStringLiteral("KWB_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
        // Nothing of the desktop outside these folders: no session bus, no accessibility.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                   QStringLiteral("unix:path=") + home.path() + QStringLiteral("/no-bus"));
        env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        return env;
    }
};

// Starts the program, waits for its end and returns the seconds it took; fails the
// benchmark when it did not end well.
double runOnce(benchmark::State& state, const QString& program, const QStringList& arguments,
               const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        state.SkipWithError("the program did not start and end by itself");
        process.kill();
        process.waitForFinished();
        return 0;
    }
    return double(timer.nsecsElapsed()) / 1e9;
}

void report(benchmark::State& state, double seconds, int runs)
{
    if (runs == 0)
        return;
    const double mean = seconds / runs;
    state.counters["ms"] = mean * 1000;
    if (g_bareSeconds > 0)
        state.counters["x_bare"] = mean / g_bareSeconds;
}

void BM_BareQtMainWindow(benchmark::State& state)
{
    RunFolders folders;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const double seconds = runOnce(state, QStringLiteral(KWB_BARE_MAIN_WINDOW), {}, folders.environment());
        state.SetIterationTime(seconds);
        total += seconds;
        ++runs;
    }
    if (runs > 0)
        g_bareSeconds = total / runs;
    report(state, total, runs);
}
BENCHMARK(BM_BareQtMainWindow)->UseManualTime()->MinTime(3.0)->Unit(benchmark::kMillisecond);

QString writeDocument(const QString& folder)
{
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Anmeldung.aef");
    CEinheitspapierDoc doc;
    if (!doc.OnNewDocument())
        return QString();
    doc.FormType = 0;  // 0737/0738
    if (!doc.OnSaveDocument(path))
        return QString();
    return path;
}

// state.range(0): 1 = first start on an empty registry, 0 = a later start.
void BM_TarvolaStartWithDocument(benchmark::State& state)
{
    const bool firstStart = state.range(0) == 1;
    RunFolders folders;
    const QString document = writeDocument(folders.home.path() + QStringLiteral("/Documents"));
    if (document.isEmpty()) {
        state.SkipWithError("no document to open");
        return;
    }
    const QString program = QStringLiteral(KWB_PROGRAM);
    // A later start finds what the first one wrote.
    if (!firstStart)
        runOnce(state, program, {document}, folders.environment());
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        if (firstStart) {
            QDir(folders.registry()).removeRecursively();
            QDir(folders.home.path() + QStringLiteral("/.local")).removeRecursively();
        }
        const double seconds = runOnce(state, program, {document}, folders.environment());
        state.SetIterationTime(seconds);
        total += seconds;
        ++runs;
    }
    report(state, total, runs);
}
BENCHMARK(BM_TarvolaStartWithDocument)
    ->ArgName("first_start")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
