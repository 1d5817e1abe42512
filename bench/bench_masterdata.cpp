// Opening the goods master data: a table of 20,000 records loaded into the store and both
// lists of the dialog filled, against reading the same file's bytes in the same run.
// Goal: under 200 ms.
#include "entry/model/CTarvolaStammDaten.h"
#include "entry/widgets/CDlgStammDatenEingabe.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/TarvolaEntryEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kRecords = 20000;
constexpr const char* kFileName = "ARTIKEL1.DBF";

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Descriptions of varied first letters, umlauts and several lines, as a clerk's data has.
void writeTable()
{
    static bool written = false;
    if (written)
        return;
    written = true;
    CTarvolaStammDaten store;
    store.SelectFile(folder().path(), QString::fromLatin1(kFileName), CTarvolaStammDaten::KindCurrent);
    store.Load();
    const QStringList words = {QStringLiteral("Äpfel"),  QStringLiteral("Schrauben"), QStringLiteral("Übertöpfe"),
                               QStringLiteral("bohrer"), QStringLiteral("Zangen"),    QStringLiteral("Ölfilter"),
                               QStringLiteral("Kabel"),  QStringLiteral("Muttern")};
    for (int i = 0; i < kRecords; ++i) {
        const QString description = QStringLiteral("%1 Nr. %2\r\nKarton à %3 Stück\r\nUrsprung China")
                                        .arg(words[i % words.size()])
                                        .arg((i * 7919) % kRecords)
                                        .arg(i % 50);
        store.AppendRecord({description,
                            QStringLiteral("%1").arg(84000000 + (i * 104729) % 1000000, 8, 10, QLatin1Char('0')),
                            QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0')), QStringLiteral("0000"),
                            QStringLiteral("0000"), QStringLiteral("0"), QStringLiteral("CN"), QString()});
    }
    store.Save();
}

void BM_ReadGoodsTableBytes(benchmark::State& state)
{
    writeTable();
    const QString path = folder().path() + u'/' + QString::fromLatin1(kFileName);
    qint64 size = 0;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_ReadGoodsTableBytes)->Unit(benchmark::kMillisecond);

void BM_LoadGoodsStoreAndFillLists(benchmark::State& state)
{
    writeTable();
    int listed = 0;
    for (auto _ : state) {
        TarvolaEntryEnvironment environment(theApp());
        CDlgStammDatenEingabe dialog(environment);
        dialog.Store.SelectFile(folder().path(), QString::fromLatin1(kFileName), CTarvolaStammDaten::KindCurrent);
        dialog.Store.Load();
        dialog.FillLists();
        listed = dialog.descriptionItems().count() + dialog.codeItems().count();
    }
    state.counters["records"] = kRecords;
    state.counters["list_items"] = listed;
    state.counters["goal_ms"] = 200;
}
BENCHMARK(BM_LoadGoodsStoreAndFillLists)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The lists are real widgets; no display is needed to fill them.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir registry;
    ::setenv("KWB_REGISTRY_DIR", registry.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
