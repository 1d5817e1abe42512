// Opening the goods and the address picker as the clerk does (the dialog started, its table
// read, both lists filled and sorted, the first record shown and the window painted), at
// 10,000 and at 100,000 records, against a tight loop that does the same essential work on
// the same file: read it, decode code page 1252, trim, and sort the listed texts by the
// same German collation, one sort key per text. The two sides alternate in each iteration.
// Times are the thread's processor time (on a shared machine the waits for a processor
// belong to neither side); the counters give both medians, their ratio, and the wall times.
// Goal: ratio under 2 at either size, so the cost grows as the baseline's does, linearly.
//
// The type-ahead benchmark types into the description list of the open goods picker, one
// key at a time, each one answered (search, selection, record shown, list repainted).
// Goal: well under one frame (16 ms) at 100,000 records, in processor and in wall time.
#include "bench/baseline/BenchTable.h"
#include "entry/model/GoodsListTexts.h"
#include "entry/widgets/CDlgEH_Default08.h"
#include "entry/widgets/CDlgStammDatenEingabe.h"
#include "entry/widgets/EntryListView.h"
#include "platform/model/Cp1252.h"
#include "platform/model/Profile.h"
#include "platform/widgets/ModalRunner.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/TarvolaEntryEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCollator>
#include <QFile>
#include <QKeyEvent>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

const QStringList kWords = {QStringLiteral("Äpfel"),  QStringLiteral("Schrauben"), QStringLiteral("Übertöpfe"),
                            QStringLiteral("bohrer"), QStringLiteral("Zangen"),    QStringLiteral("Ölfilter"),
                            QStringLiteral("Kabel"),  QStringLiteral("Muttern"),   QStringLiteral("écrous")};

// Descriptions of varied first letters, umlauts and several lines, as a clerk's data has.
QStringList goodsTexts(int i, int records)
{
    return {QStringLiteral("%1 Nr. %2\r\nKarton à %3 Stück\r\nUrsprung China")
                .arg(kWords[i % kWords.size()])
                .arg((i * 7919) % records)
                .arg(i % 50),
            QStringLiteral("%1").arg(84000000 + (i * 104729) % 1000000, 8, 10, QLatin1Char('0')),
            QStringLiteral("%1").arg(i % 100, 2, 10, QLatin1Char('0')),
            QStringLiteral("0000"),
            QStringLiteral("0000"),
            QStringLiteral("0"),
            QStringLiteral("CN"),
            QString()};
}

QStringList addressTexts(int i, int records)
{
    return {QStringLiteral("%1 GmbH & Co. KG %2").arg(kWords[(i * 5) % kWords.size()]).arg((i * 7919) % records),
            QStringLiteral("Hauptstraße %1").arg(i % 300), QStringLiteral("%1 Düsseldorf").arg(40000 + i % 999),
            QStringLiteral("Deutschland"), QStringLiteral("DE%1").arg(i, 12, 10, QLatin1Char('0'))};
}

QString tablePath(const char* kind, int records)
{
    return folder().path() + QStringLiteral("/%1%2.dbf").arg(QLatin1String(kind)).arg(records);
}

QString goodsTable(int records)
{
    static std::map<int, QString> written;
    if (!written.count(records)) {
        written[records] = tablePath("ARTIKEL", records);
        BenchTable::write(written[records], BenchTable::GoodsFields, records,
                          [records](int i) { return goodsTexts(i, records); });
    }
    return written[records];
}

QString addressTable(int records)
{
    static std::map<int, QString> written;
    if (!written.count(records)) {
        written[records] = tablePath("ADRESS", records);
        BenchTable::write(written[records], BenchTable::AddressFields, records,
                          [records](int i) { return addressTexts(i, records); });
    }
    return written[records];
}

// ---- The baseline: the essential work, as a tight loop. ----

QString decodeTrimmed(const char* start, int width)
{
    int size = width;
    while (size > 0 && (start[size - 1] == ' ' || start[size - 1] == '\0'))
        --size;
    QString text(size, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(text.data());
    for (int i = 0; i < size; ++i)
        to[i] = Cp1252::toUnicode(uint8_t(start[i]));
    return text;
}

const QCollator& germanCollator()
{
    static const QCollator collator = [] {
        QCollator german{QLocale(QLocale::German, QLocale::Germany)};
        german.setCaseSensitivity(Qt::CaseInsensitive);
        german.setNumericMode(false);
        return german;
    }();
    return collator;
}

// Sorted by one sort key per text; what is returned is the record order of the list.
std::vector<int> sortedOrder(const std::vector<QString>& texts)
{
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString& text : texts)
        keys.push_back(germanCollator().sortKey(text));
    std::vector<int> order(texts.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    return order;
}

// Reads the table in blocks of whole records (a buffer used again and again, the quickest
// way here) and hands each record to the visitor; as many records as asked for.
template <typename Visit>
void forEachRecord(const QString& path, int records, Visit visit)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    char header[12];
    file.read(header, sizeof header);
    const auto* h = reinterpret_cast<const uint8_t*>(header);
    const int headerLength = h[8] | (h[9] << 8);
    const int recordLength = h[10] | (h[11] << 8);
    file.seek(headerLength);
    const int perBlock = std::max(1, (256 * 1024) / recordLength);
    std::vector<char> block(size_t(perBlock) * size_t(recordLength));
    for (int r = 0; r < records;) {
        const int wanted = std::min(perBlock, records - r);
        const qint64 got = file.read(block.data(), qint64(wanted) * recordLength) / recordLength;
        if (got <= 0)
            break;
        for (qint64 i = 0; i < got; ++i)
            visit(r++, block.data() + i * recordLength);
    }
}

// Every field of every record decoded (the store keeps them all), the description's first
// line and the joined commodity code listed, both lists sorted.
size_t goodsBaseline(const QString& path, int records)
{
    std::vector<std::vector<QString>> columns(BenchTable::GoodsFields.size(),
                                              std::vector<QString>(static_cast<size_t>(records)));
    forEachRecord(path, records, [&columns](int r, const char* record) {
        int at = 1;
        for (size_t k = 0; k < BenchTable::GoodsFields.size(); ++k) {
            columns[k][size_t(r)] = decodeTrimmed(record + at, BenchTable::GoodsFields[k].width);
            at += BenchTable::GoodsFields[k].width;
        }
    });
    std::vector<QString> descriptions(static_cast<size_t>(records));
    std::vector<QString> codes(static_cast<size_t>(records));
    for (size_t r = 0; r < size_t(records); ++r) {
        descriptions[r] = GoodsListTexts::description(columns[0][r]);
        codes[r] = GoodsListTexts::code({columns[1][r], columns[2][r], columns[3][r], columns[4][r], columns[5][r]});
    }
    return sortedOrder(descriptions).size() + sortedOrder(codes).size();
}

// The first address line of every record listed and sorted.
size_t addressBaseline(const QString& path, int records)
{
    std::vector<QString> lines(static_cast<size_t>(records));
    forEachRecord(path, records, [&lines](int r, const char* record) {
        lines[size_t(r)] = decodeTrimmed(record + 1, BenchTable::AddressFields[0].width);
    });
    return sortedOrder(lines).size();
}

// ---- The program: the pickers opened as the clerk opens them. ----

// The listed rows of the picker; the dialog is shown and painted before it is cancelled.
template <typename Dialog>
int openPicker(Dialog& dialog)
{
    int listed = 0;
    ModalRunner::Answering answering;
    answering.add([&listed](QDialog& open) {
        auto& picker = static_cast<Dialog&>(open);
        open.repaint();
        if constexpr (std::is_same_v<Dialog, CDlgStammDatenEingabe>)
            listed = picker.descriptionList()->count() + picker.codeList()->count();
        else
            listed = picker.list()->count();
        picker.reject();
    });
    dialog.DoModal();
    return listed;
}

int openGoodsPicker()
{
    TarvolaEntryEnvironment environment(theApp());
    CDlgStammDatenEingabe dialog(environment);
    dialog.SelectionMode = true;
    return openPicker(dialog);
}

int openAddressPicker()
{
    TarvolaEntryEnvironment environment(theApp());
    CDlgEH_Default08 dialog(environment);
    return openPicker(dialog);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Took {
    double wall = 0;
    // The thread's own processor time: on a shared machine the waits for a processor that
    // other programs take belong to neither side.
    double cpu = 0;
};

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Took timed(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = threadSeconds();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            threadSeconds() - cpuStart};
}

// One iteration: the baseline and the program in turn (which goes first alternates). The
// time reported is the program's processor time; the counters give both sides' medians of
// processor and wall time, and the ratio of the processor times.
void compare(benchmark::State& state, const std::function<size_t(int)>& baseline, const std::function<int()>& program,
             int listsShown)
{
    // As many records as the program lists, so both sides handle the same records.
    const int listed = program() / listsShown;
    std::vector<double> baseCpu, progCpu, baseWall, progWall;
    bool baselineFirst = true;
    for (auto _ : state) {
        Took b, p;
        auto runBaseline = [&] { b = timed([&] { benchmark::DoNotOptimize(baseline(listed)); }); };
        auto runProgram = [&] { p = timed([&] { benchmark::DoNotOptimize(program()); }); };
        if (baselineFirst) {
            runBaseline();
            runProgram();
        } else {
            runProgram();
            runBaseline();
        }
        baselineFirst = !baselineFirst;
        baseCpu.push_back(b.cpu);
        progCpu.push_back(p.cpu);
        baseWall.push_back(b.wall);
        progWall.push_back(p.wall);
        state.SetIterationTime(p.cpu);
    }
    state.counters["records"] = double(state.range(0));
    state.counters["listed"] = listed;
    state.counters["baseline_ms"] = median(baseCpu) * 1000;
    state.counters["program_ms"] = median(progCpu) * 1000;
    state.counters["ratio"] = median(baseCpu) > 0 ? median(progCpu) / median(baseCpu) : 0;
    state.counters["baseline_wall_ms"] = median(baseWall) * 1000;
    state.counters["program_wall_ms"] = median(progWall) * 1000;
    state.counters["goal_ratio"] = 2;
}

void configure(const char* entry, const QString& path)
{
    theApp().RegistryHelper.AppName = QStringLiteral("Tarvola-Dozave");
    Profile::instance().WriteProfileString(QStringLiteral("Settings"), QLatin1String(entry), path);
}

void BM_OpenGoodsPicker(benchmark::State& state)
{
    const int records = int(state.range(0));
    const QString path = goodsTable(records);
    configure("StammdatenDatei", path);
    compare(
        state, [&path](int listed) { return goodsBaseline(path, listed); }, openGoodsPicker, 2);
}
BENCHMARK(BM_OpenGoodsPicker)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenAddressPicker(benchmark::State& state)
{
    const int records = int(state.range(0));
    const QString path = addressTable(records);
    configure("AdressdatenDatei", path);
    compare(
        state, [&path](int listed) { return addressBaseline(path, listed); }, openAddressPicker, 1);
}
BENCHMARK(BM_OpenAddressPicker)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

void sendKey(QWidget* to, const QString& text)
{
    const int key = text.at(0).toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

// Each iteration types one word into the description list, a key at a time, each key
// answered and the list repainted. The words' records lie all over the list, and "x"
// matches nothing, so that search runs through the whole list.
void BM_GoodsPickerTypeAhead(benchmark::State& state)
{
    const int records = int(state.range(0));
    configure("StammdatenDatei", goodsTable(records));
    const QStringList words = {QStringLiteral("zange"), QStringLiteral("öl"),  QStringLiteral("x"),
                               QStringLiteral("schr"),  QStringLiteral("äpf"), QStringLiteral("kab")};
    TarvolaEntryEnvironment environment(theApp());
    CDlgStammDatenEingabe dialog(environment);
    dialog.SelectionMode = true;
    std::vector<double> perKey;
    std::vector<double> perKeyWall;
    int listed = 0;
    QString shown;
    ModalRunner::Answering answering;
    answering.add([&](QDialog&) {
        EntryListView* list = dialog.descriptionList();
        listed = list->count();
        list->setFocus();
        // Opened as the clerk sees it: laid out and painted before the first key.
        dialog.repaint();
        int word = 0;
        for (auto _ : state) {
            // A fresh search for every word, as after a pause in typing.
            list->keyboardSearch(QString());
            const QString& typed = words[word++ % words.size()];
            for (const QChar c : typed) {
                const Took took = timed([&] {
                    sendKey(list, QString(c));
                    list->viewport()->repaint();
                });
                perKey.push_back(took.cpu);
                perKeyWall.push_back(took.wall);
            }
            if (typed == QLatin1String("kab"))
                shown = dialog.GetDlgItemText(CDlgStammDatenEingabe::DescriptionEditId);
        }
        dialog.reject();
    });
    // Keys typed in one word belong to one search.
    QApplication::setKeyboardInputInterval(10000);
    dialog.DoModal();
    state.counters["records"] = records;
    state.counters["listed"] = listed;
    state.counters["ms_per_key"] = median(perKey) * 1000;
    state.counters["wall_ms_per_key"] = median(perKeyWall) * 1000;
    state.counters["max_ms_per_key"] = perKey.empty() ? 0 : *std::max_element(perKey.begin(), perKey.end()) * 1000;
    state.counters["goal_ms_per_key"] = 16;
    if (state.iterations() >= 6 && !shown.startsWith(QLatin1String("Kabel")))
        state.SkipWithError("typing \"kab\" did not show a cable record");
}
BENCHMARK(BM_GoodsPickerTypeAhead)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // The dialogs are real windows, shown and painted offscreen.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir registry;
    ::setenv("KWB_REGISTRY_DIR", registry.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
