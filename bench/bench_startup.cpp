// What the clerk waits for after a double-click on a document: from the start of the process
// to the first painted main window with the document in it, against a bare Qt program that
// shows a main window with a menu bar, a toolbar, a status bar and an empty document area
// (bench/baseline). The two alternate in one run, each iteration starting both (in turns one
// first, then the other), so that a busy machine weighs on both alike.
//
// Both programs say "painted" on their output after their first paint and then end:
// Tarvola-Dozave when the environment variable KWB_EXIT_AFTER_FIRST_PAINT is set (read only
// for this), the bare one always. The time counts up to that line; the end of the process is
// awaited but not counted (Tarvola-Dozave finishes its registration beside the window). Each
// run gets its own registry, home and XDG folders; the platform is the one in the
// environment, else offscreen (QT_QPA_PLATFORM=xcb under Xvfb measures the X round trips as
// well). Counters: "ms" Tarvola-Dozave's mean, "bare_ms" the bare program's, "x_bare" the
// ratio of the two sums.
#include "forms/model/CEinheitspapierDoc.h"
#include "tests/forms/model/FakeFormsEnvironment.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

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

// Starts the program and returns the seconds until it said "painted"; waits for its end and
// fails the benchmark when it did not paint or not end well.
double runOnce(benchmark::State& state, const QString& program, const QStringList& arguments,
               const QProcessEnvironment& env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    double seconds = 0;
    QByteArray output;
    while (seconds == 0 && process.waitForReadyRead(60000)) {
        output += process.readAllStandardOutput();
        if (output.contains("painted\n"))
            seconds = double(timer.nsecsElapsed()) / 1e9;
    }
    if (seconds == 0 || !process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        state.SkipWithError("the program did not paint, or did not end by itself");
        process.kill();
        process.waitForFinished();
        return 0;
    }
    return seconds;
}

QString writeDocument(const QString& folder)
{
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/Anmeldung.aef");
    CEinheitspapierDoc doc{noSettings()};
    if (!doc.OnNewDocument())
        return QString();
    doc.FormType = 0;  // 0737/0738
    if (!doc.OnSaveDocument(path))
        return QString();
    return path;
}

// state.range(0): 1 = first start on an empty registry and desktop, 0 = a later start.
void BM_TarvolaStartAgainstBareMainWindow(benchmark::State& state)
{
    const bool firstStart = state.range(0) == 1;
    RunFolders folders;
    RunFolders bareFolders;
    const QString document = writeDocument(folders.home.path() + QStringLiteral("/Documents"));
    if (document.isEmpty()) {
        state.SkipWithError("no document to open");
        return;
    }
    const QString program = QStringLiteral(KWB_PROGRAM);
    const QString bare = QStringLiteral(KWB_BARE_MAIN_WINDOW);
    // One start of each beforehand, not counted: the font caches below the private homes are
    // built then, and a later start finds what the first one wrote.
    runOnce(state, bare, {}, bareFolders.environment());
    runOnce(state, program, {document}, folders.environment());
    double programTotal = 0;
    double bareTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        if (firstStart) {
            QDir(folders.registry()).removeRecursively();
            QDir(folders.home.path() + QStringLiteral("/.local")).removeRecursively();
        }
        const bool bareFirst = runs % 2 == 0;
        double bareSeconds = bareFirst ? runOnce(state, bare, {}, bareFolders.environment()) : 0;
        const double programSeconds = runOnce(state, program, {document}, folders.environment());
        if (!bareFirst)
            bareSeconds = runOnce(state, bare, {}, bareFolders.environment());
        state.SetIterationTime(programSeconds);
        programTotal += programSeconds;
        bareTotal += bareSeconds;
        ++runs;
    }
    if (runs == 0 || bareTotal <= 0)
        return;
    state.counters["ms"] = programTotal / runs * 1000;
    state.counters["bare_ms"] = bareTotal / runs * 1000;
    state.counters["x_bare"] = programTotal / bareTotal;
}
BENCHMARK(BM_TarvolaStartAgainstBareMainWindow)
    ->ArgName("first_start")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->MinTime(8.0)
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
