// Opening and saving an Einheitspapier of one sheet and the largest one, 254 continuation
// sheets, every box filled with 40 characters. Each is measured beside the least that any
// program has to do for the same result, the two alternating in one run (which goes first
// alternates too):
// - open: read the file and build each of its texts (54,510 for the largest) from its
//   bytes; and, as every program that notices when someone else writes the file must, take
//   the file's attributes and a checksum (XXH3) of the bytes read;
// - save: write the same bytes to a temporary file, sync its data, take its attributes and
//   the checksum of the bytes written, rename it over the old one and sync the folder, as a
//   save does (the save file syncs with fdatasync). A save in place into a hard-linked file
//   is measured beside the same baseline.
// The time reported is the program's; the counters give the medians of both sides and their
// ratio. Crafted files whose counts announce far more than they hold, and a D.V.1 larger
// than any declaration, must be refused at once.

#include "forms/model/CDV1_Doc.h"
#include "forms/model/CEinheitspapierDoc.h"
#include "platform/model/Archive.h"
#include "tests/forms/model/FakeFormsEnvironment.h"

#include <benchmark/benchmark.h>

#include <xxhash.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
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

// A document of the given sheets, saved once for all benchmarks.
struct SavedDocument {
    QTemporaryDir dir;
    QString path;
    QByteArray bytes;
    std::vector<TextSpan> spans;

    explicit SavedDocument(int sheets)
    {
        path = dir.path() + QStringLiteral("/formular.aef");
        CEinheitspapierDoc doc{noSettings()};
        doc.OnNewDocument();
        doc.FormType = 1;
        doc.SetSheetCount(uint16_t(sheets));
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

SavedDocument& saved(int sheets)
{
    static std::map<int, std::unique_ptr<SavedDocument>> documents;
    std::unique_ptr<SavedDocument>& doc = documents[sheets];
    if (!doc)
        doc = std::make_unique<SavedDocument>(sheets);
    return *doc;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// One iteration: the baseline and the program in turn, which goes first alternating. The
// time reported is the program's wall time; the counters give both sides' medians of wall
// and processor time and the ratios of the medians (on a loaded machine the processor
// times tell what each side costs; the wall times add the waits for the disk).
void compare(benchmark::State& state, const SavedDocument& doc, const std::function<bool()>& baseline,
             const std::function<bool()>& program)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> baseWall, progWall, baseCpu, progCpu;
    bool baselineFirst = true;
    for (auto _ : state) {
        const auto run = [&state](const std::function<bool()>& side, std::vector<double>& wall,
                                  std::vector<double>& cpu) {
            const auto start = Clock::now();
            const double cpuStart = threadSeconds();
            if (!side())
                state.SkipWithError("failed");
            cpu.push_back(threadSeconds() - cpuStart);
            wall.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        };
        if (baselineFirst) {
            run(baseline, baseWall, baseCpu);
            run(program, progWall, progCpu);
        } else {
            run(program, progWall, progCpu);
            run(baseline, baseWall, baseCpu);
        }
        baselineFirst = !baselineFirst;
        state.SetIterationTime(progWall.back());
    }
    const auto ratio = [](const std::vector<double>& program, const std::vector<double>& base) {
        return median(base) > 0 ? median(program) / median(base) : 0;
    };
    state.counters["sheets"] = double(state.range(0));
    state.counters["texts"] = double(doc.spans.size());
    state.counters["baseline_ms"] = median(baseWall) * 1000;
    state.counters["program_ms"] = median(progWall) * 1000;
    state.counters["ratio"] = ratio(progWall, baseWall);
    state.counters["baseline_cpu_ms"] = median(baseCpu) * 1000;
    state.counters["program_cpu_ms"] = median(progCpu) * 1000;
    state.counters["cpu_ratio"] = ratio(progCpu, baseCpu);
    state.counters["goal_ratio"] = 1.5;
    state.SetBytesProcessed(state.iterations() * doc.bytes.size());
}

// The attributes and the checksum a program keeps to notice when someone else writes the file.
struct Stamp {
    struct stat st {};
    XXH64_hash_t checksum = 0;
};

bool baselineOpen(const SavedDocument& doc)
{
    QFile file(doc.path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    Stamp stamp;
    if (::fstat(file.handle(), &stamp.st) != 0)
        return false;
    const QByteArray bytes = file.readAll();
    stamp.checksum = XXH3_64bits(bytes.constData(), size_t(bytes.size()));
    QStringList texts;
    texts.reserve(qsizetype(doc.spans.size()));
    for (const TextSpan& span : doc.spans) {
        QString text(span.length, Qt::Uninitialized);
        std::memcpy(text.data(), bytes.constData() + span.offset, size_t(2 * span.length));
        texts.append(std::move(text));
    }
    benchmark::DoNotOptimize(texts.data());
    benchmark::DoNotOptimize(stamp);
    return bytes.size() == doc.bytes.size();
}

void BM_Open(benchmark::State& state)
{
    const int sheets = int(state.range(0));
    SavedDocument& doc = saved(sheets);
    CEinheitspapierDoc reader{noSettings()};
    compare(
        state, doc, [&doc] { return baselineOpen(doc); },
        [&] { return reader.OnOpenDocument(doc.path) && reader.SheetCount == sheets; });
}
BENCHMARK(BM_Open)->Arg(1)->Arg(CEinheitspapierDoc::MaxSheetCount)->UseManualTime()->Unit(benchmark::kMillisecond);

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    ::fsync(fd);
    ::close(fd);
}

bool baselineSave(const SavedDocument& doc)
{
    const QByteArray temp = QFile::encodeName(doc.dir.path() + QStringLiteral("/basis.tmp"));
    const QByteArray target = QFile::encodeName(doc.dir.path() + QStringLiteral("/basis.aef"));
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    Stamp stamp;
    const bool ok = fd >= 0 && ::write(fd, doc.bytes.constData(), size_t(doc.bytes.size())) == doc.bytes.size() &&
                    ::fdatasync(fd) == 0 && ::fstat(fd, &stamp.st) == 0;
    stamp.checksum = XXH3_64bits(doc.bytes.constData(), size_t(doc.bytes.size()));
    benchmark::DoNotOptimize(stamp);
    if (fd < 0 || ::close(fd) != 0 || !ok || ::rename(temp.constData(), target.constData()) != 0)
        return false;
    syncFolder(doc.dir.path());
    return true;
}

void BM_Save(benchmark::State& state)
{
    SavedDocument& doc = saved(int(state.range(0)));
    CEinheitspapierDoc writer{noSettings()};
    writer.OnOpenDocument(doc.path);
    const QString target = doc.dir.path() + QStringLiteral("/kopie.aef");
    compare(
        state, doc, [&doc] { return baselineSave(doc); }, [&] { return writer.OnSaveDocument(target); });
    QFile written(target);
    written.open(QIODevice::ReadOnly);
    if (written.readAll() != doc.bytes)
        state.SkipWithError("saved bytes differ");
}
BENCHMARK(BM_Save)->Arg(1)->Arg(CEinheitspapierDoc::MaxSheetCount)->UseManualTime()->Unit(benchmark::kMillisecond);

// A save in place of the largest document into a hard-linked file (as a colleague's shared
// declaration is saved), beside the same baseline: the old bytes that change are copied to
// a journal and synced with its folder before the file is overwritten. Second argument 0:
// the document saved as it is; 1: the first box's text grows and shrinks by turns, so that
// every byte after it moves and the whole file is copied and rewritten.
void BM_SaveInPlace(benchmark::State& state)
{
    SavedDocument& doc = saved(int(state.range(0)));
    const bool shifting = state.range(1) == 1;
    CEinheitspapierDoc writer{noSettings()};
    writer.OnOpenDocument(doc.path);
    const QString target = doc.dir.path() + QStringLiteral("/geteilt.aef");
    const QString other = doc.dir.path() + QStringLiteral("/verweis.aef");
    QFile::remove(target);
    QFile::remove(other);
    if (!writer.OnSaveDocument(target) ||
        ::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()) != 0) {
        state.SkipWithError("cannot make the hard-linked file");
        return;
    }
    bool longer = false;
    compare(
        state, doc, [&doc] { return baselineSave(doc); },
        [&] {
            if (shifting) {
                longer = !longer;
                writer.FieldStore().SetFieldText(0, longer ? boxText(0, 1) + QStringLiteral("länger") : boxText(0, 1),
                                                 1);
            }
            return writer.OnSaveDocument(target);
        });
    struct stat a {
    }, b{};
    if (::stat(QFile::encodeName(target).constData(), &a) != 0 ||
        ::stat(QFile::encodeName(other).constData(), &b) != 0 || a.st_ino != b.st_ino)
        state.SkipWithError("the save did not keep the link");
    if (!shifting) {
        QFile written(target);
        written.open(QIODevice::ReadOnly);
        if (written.readAll() != doc.bytes)
            state.SkipWithError("saved bytes differ");
    }
}
BENCHMARK(BM_SaveInPlace)
    ->Args({CEinheitspapierDoc::MaxSheetCount, 0})
    ->Args({CEinheitspapierDoc::MaxSheetCount, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
