// Opening and saving the largest Einheitspapier: 254 continuation sheets, every box
// filled with 40 characters. Each is measured beside the least that any program has to do
// for the same result, in the same run:
// - open: read the file and build each of its 54,510 texts from its bytes;
// - save: write the same bytes to a temporary file, sync its data, rename it over the old
//   one and sync the folder, as a save does (the save file syncs with fdatasync).
// Crafted files whose counts announce far more than they hold, and a D.V.1 larger than any
// declaration, must be refused at once.

#include "forms/model/CDV1_Doc.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "platform/model/Archive.h"
#include "tests/forms/model/FakeFormsEnvironment.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

constexpr int TextLength = 40;

QString boxText(int index, int row)
{
    return QStringLiteral("Zeile %1 Feld %2 ").arg(row).arg(index).leftJustified(TextLength, QLatin1Char('x'));
}

// Where the UTF-16 units of one text lie in the file.
struct TextSpan {
    qsizetype offset;
    qsizetype length;
};

// The largest document, saved once for all benchmarks.
struct LargestDocument {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    std::vector<TextSpan> spans;

    LargestDocument()
    {
        path = dir.path() + QStringLiteral("/gross.aef");
        CEinheitspapierDoc doc{noSettings()};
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
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
        // Every text is a wide string of 40 units: FF FE FF 28 and the units. Found by
        // that prefix, so the baseline does not depend on the reader it is compared with.
        const QByteArray prefix("\xFF\xFE\xFF\x28", 4);
        for (qsizetype at = bytes.indexOf(prefix); at >= 0; at = bytes.indexOf(prefix, at + 4 + 2 * TextLength))
            spans.push_back({at + 4, TextLength});
        if (spans.size() != size_t(store.GetFieldCount() + (store.GetRowCount() - 1) * store.GetColumnCount()))
            qFatal("found %zu texts", spans.size());
    }
};

LargestDocument& largest()
{
    static LargestDocument doc;
    return doc;
}

void BM_Baseline_ReadAndBuildTexts(benchmark::State& state)
{
    LargestDocument& doc = largest();
    for (auto _ : state) {
        QFile file(doc.path);
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        QStringList texts;
        texts.reserve(qsizetype(doc.spans.size()));
        for (const TextSpan& span : doc.spans) {
            QString text(span.length, Qt::Uninitialized);
            std::memcpy(text.data(), bytes.constData() + span.offset, size_t(2 * span.length));
            texts.append(std::move(text));
        }
        benchmark::DoNotOptimize(texts.data());
    }
    state.counters["texts"] = double(doc.spans.size());
    state.SetBytesProcessed(state.iterations() * doc.bytes.size());
}
BENCHMARK(BM_Baseline_ReadAndBuildTexts)->Unit(benchmark::kMillisecond);

void BM_OpenLargest(benchmark::State& state)
{
    LargestDocument& doc = largest();
    CEinheitspapierDoc reader{noSettings()};
    for (auto _ : state) {
        if (!reader.OnOpenDocument(doc.path))
            state.SkipWithError("open failed");
    }
    if (reader.SheetCount != CEinheitspapierDoc::MaxSheetCount)
        state.SkipWithError("wrong sheet count");
    state.SetBytesProcessed(state.iterations() * doc.bytes.size());
}
BENCHMARK(BM_OpenLargest)->Unit(benchmark::kMillisecond);

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
}

void BM_Baseline_WriteSyncRename(benchmark::State& state)
{
    LargestDocument& doc = largest();
    const QByteArray temp = QFile::encodeName(doc.dir.path() + QStringLiteral("/basis.tmp"));
    const QByteArray target = QFile::encodeName(doc.dir.path() + QStringLiteral("/basis.aef"));
    for (auto _ : state) {
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0 || ::write(fd, doc.bytes.constData(), size_t(doc.bytes.size())) != doc.bytes.size() ||
            ::fdatasync(fd) != 0 || ::close(fd) != 0 || ::rename(temp.constData(), target.constData()) != 0)
            state.SkipWithError("write failed");
        syncFolder(doc.dir.path());
    }
    state.SetBytesProcessed(state.iterations() * doc.bytes.size());
}
BENCHMARK(BM_Baseline_WriteSyncRename)->Unit(benchmark::kMillisecond);

void BM_SaveLargest(benchmark::State& state)
{
    LargestDocument& doc = largest();
    CEinheitspapierDoc writer{noSettings()};
    writer.OnOpenDocument(doc.path);
    const QString target = doc.dir.path() + QStringLiteral("/kopie.aef");
    for (auto _ : state) {
        if (!writer.OnSaveDocument(target))
            state.SkipWithError("save failed");
    }
    QFile written(target);
    written.open(QIODevice::ReadOnly);
    if (written.readAll() != doc.bytes)
        state.SkipWithError("saved bytes differ");
    state.SetBytesProcessed(state.iterations() * doc.bytes.size());
}
BENCHMARK(BM_SaveLargest)->Unit(benchmark::kMillisecond);

// --- crafted files ---------------------------------------------------------------------

QByteArray le16(uint16_t v)
{
    return QByteArray({char(v & 0xFF), char(v >> 8)});
}
QByteArray le32(uint32_t v)
{
    return le16(uint16_t(v & 0xFFFF)) + le16(uint16_t(v >> 16));
}

// A file that starts with the given bytes and is filled up to `size` with zero bytes, each
// an empty single-byte text.
QString craftedFile(const QTemporaryDir& dir, const char* name, const QByteArray& start, qint64 size)
{
    const QString path = dir.path() + QLatin1Char('/') + QLatin1String(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(start);
    file.resize(size);  // the zeros cost no room on the disk
    return path;
}

struct CraftedFiles {
    QTemporaryDir dir;
    // 100 MB: 100 million texts announced, as many empty ones present.
    QString manyFields;
    // 17 MB: 65,535 fields, then 255 rows of 65,535 columns with all their 16.6 million
    // (empty) texts present and their flag words missing.
    QString cellsWithoutFlags;
    // An Einheitspapier file holding the first of them.
    QString aef;
    // A D.V.1 of a valid start, one byte larger than the largest declaration (1 GB, sparse).
    QString fdv;

    CraftedFiles()
    {
        const QByteArray block = le16(0x1206) + le16(2);
        manyFields = craftedFile(dir, "felder.blk", block + le16(0xFFFF) + le32(100'000'000), 100'000'000);
        QByteArray cells = block + le16(0xFFFF) + le32(0xFFFF) + QByteArray(0xFFFF, '\0') + le16(0xFFFF) +
                           le32(0xFFFF) + QByteArray(2 * 0xFFFF, '\0') + le16(0x20FF) + le16(0xFFFF) + le16(0xFFFF) +
                           le32(254u * 0xFFFF);
        cellsWithoutFlags = craftedFile(dir, "zellen.blk", cells, cells.size() + 254LL * 0xFFFF);
        const QByteArray header = QByteArray("KWB-EHForm@2.10") + QByteArray(16, char(0xFF)) + le16(1) + le32(0) +
                                  QByteArray(1, '\0') + le32(7);
        aef = craftedFile(dir, "felder.aef", header + block + le16(0xFFFF) + le32(100'000'000), 100'000'000);
        const QByteArray dv1Header = QByteArray("KWB-DV1Form@3.00") + le16(300) + le32(0) + QByteArray(10, char(0xFF));
        fdv = craftedFile(dir, "gross.fdv", dv1Header, CDV1_Doc::MaxFileSize + 1);
    }
};

CraftedFiles& crafted()
{
    static CraftedFiles files;
    return files;
}

void refuseBlock(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        CKqEditWindow store;
        try {
            Archive ar(&file, Archive::Load);
            store.Serialize(ar);
            state.SkipWithError("crafted block was read");
        } catch (const ArchiveException&) {
        }
    }
    state.counters["MB"] = double(QFile(path).size()) / 1e6;
}

void BM_RefuseBlockWithTooManyFields(benchmark::State& state)
{
    refuseBlock(state, crafted().manyFields);
}
BENCHMARK(BM_RefuseBlockWithTooManyFields)->Unit(benchmark::kMicrosecond);

void BM_RefuseBlockWithCellsButNoFlags(benchmark::State& state)
{
    refuseBlock(state, crafted().cellsWithoutFlags);
}
BENCHMARK(BM_RefuseBlockWithCellsButNoFlags)->Unit(benchmark::kMicrosecond);

void BM_RefuseEinheitspapierWithTooManyFields(benchmark::State& state)
{
    CEinheitspapierDoc doc{noSettings()};
    for (auto _ : state) {
        if (doc.OnOpenDocument(crafted().aef))
            state.SkipWithError("crafted file was read");
    }
    state.counters["MB"] = double(QFile(crafted().aef).size()) / 1e6;
}
BENCHMARK(BM_RefuseEinheitspapierWithTooManyFields)->Unit(benchmark::kMicrosecond);

void BM_RefuseDv1LargerThanAnyDeclaration(benchmark::State& state)
{
    CDV1_Doc doc{noSettings()};
    for (auto _ : state) {
        if (!doc.OnOpenDocument(crafted().fdv) || doc.DocumentErrorId != CDV1_Doc::ErrorTooLarge)
            state.SkipWithError("oversized declaration was not refused by its size");
    }
    state.counters["MB"] = double(QFile(crafted().fdv).size()) / 1e6;
}
BENCHMARK(BM_RefuseDv1LargerThanAnyDeclaration)->Unit(benchmark::kMicrosecond);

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
