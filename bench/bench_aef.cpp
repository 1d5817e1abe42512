// Opening and saving the largest Einheitspapier: 254 continuation sheets, every box
// filled with 40 characters. The baseline is what any reader has to do at least: read
// the file's bytes into memory and copy every text once.

#include "forms/model/CEinheitspapierDoc.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int TextLength = 40;

QString boxText(int index, int row)
{
    return QStringLiteral("Zeile %1 Feld %2 ").arg(row).arg(index).leftJustified(TextLength, QLatin1Char('x'));
}

// The largest document, saved once for all benchmarks.
struct LargestDocument {
    QTemporaryDir dir;
    QString path;
    QStringList texts;

    LargestDocument()
    {
        path = dir.path() + QStringLiteral("/gross.aef");
        CEinheitspapierDoc doc;
        doc.OnNewDocument();
        doc.FormType = 1;
        doc.SetSheetCount(CEinheitspapierDoc::MaxSheetCount);
        CKqEditWindow& store = doc.FieldStore();
        for (int i = 0; i < store.GetFieldCount(); ++i)
            store.SetFieldText(i, boxText(i, 1), 1);
        for (int row = 2; row <= store.GetRowCount(); ++row)
            for (int j = 0; j < store.GetColumnCount(); ++j)
                store.SetFieldText(j, boxText(j, row), row);
        if (!doc.OnSaveDocument(path))
            qFatal("cannot write %s", qPrintable(path));
        for (int i = 0; i < store.GetFieldCount(); ++i)
            texts << store.GetFieldText(i, 1);
        for (int row = 2; row <= store.GetRowCount(); ++row)
            for (int j = 0; j < store.GetColumnCount(); ++j)
                texts << store.GetFieldText(j, row);
    }
};

LargestDocument& largest()
{
    static LargestDocument doc;
    return doc;
}

void BM_Baseline_ReadAndCopyTexts(benchmark::State& state)
{
    LargestDocument& doc = largest();
    for (auto _ : state) {
        QFile file(doc.path);
        file.open(QIODevice::ReadOnly);
        QByteArray bytes = file.readAll();
        QStringList copy = doc.texts;
        for (QString& text : copy)
            text.detach();
        benchmark::DoNotOptimize(bytes.data());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * QFile(doc.path).size());
}
BENCHMARK(BM_Baseline_ReadAndCopyTexts)->Unit(benchmark::kMillisecond);

void BM_OpenLargest(benchmark::State& state)
{
    LargestDocument& doc = largest();
    CEinheitspapierDoc reader;
    for (auto _ : state) {
        if (!reader.OnOpenDocument(doc.path))
            state.SkipWithError("open failed");
    }
    if (reader.SheetCount != CEinheitspapierDoc::MaxSheetCount)
        state.SkipWithError("wrong sheet count");
    state.SetBytesProcessed(state.iterations() * QFile(doc.path).size());
}
BENCHMARK(BM_OpenLargest)->Unit(benchmark::kMillisecond);

void BM_SaveLargest(benchmark::State& state)
{
    LargestDocument& doc = largest();
    CEinheitspapierDoc writer;
    writer.OnOpenDocument(doc.path);
    const QString target = doc.dir.path() + QStringLiteral("/kopie.aef");
    for (auto _ : state) {
        if (!writer.OnSaveDocument(target))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(target).size());
}
BENCHMARK(BM_SaveLargest)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The presets read the settings: an empty registry of our own, never the user's.
    QTemporaryDir registry;
    qputenv("KWB_REGISTRY_DIR", registry.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
