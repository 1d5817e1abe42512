// Storing one goods record or one address while the dialog shows a table of 10,000 or
// 100,000 records: a new record, or a changed one, is written and put into the lists in
// their sorted places, without reading the table again. Each size runs beside a baseline
// doing the same essential work by hand: the write lock, the count read again, for a change
// the record read back and compared with what was loaded, the record (for a new one the end
// mark and count too) written, and both sorted lists (German collation) given the new line
// in its place, after a change without the record's old lines. The edited records lie all
// over the list, on both sides.
// Goal: under 1 ms at 100,000 records, and the same at 10,000, in processor and wall time.
#include "bench/baseline/BenchTable.h"
#include "entry/widgets/CDlgEH_Default08.h"
#include "entry/widgets/CDlgStammDatenEingabe.h"
#include "entry/widgets/EntryListView.h"
#include "platform/model/Profile.h"
#include "platform/widgets/ModalRunner.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/TarvolaEntryEnvironment.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCollator>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString description(int i)
{
    static const char* const words[] = {"Äpfel", "Schrauben", "Übertöpfe", "bohrer", "Zangen", "Ölfilter", "Kabel"};
    return QString::fromUtf8(words[i % 7]) + QStringLiteral(" Nr. %1").arg((i * 7919) % 100003);
}

QStringList goodsTexts(int i)
{
    return {description(i) + QStringLiteral("\r\nKarton"),
            QString::number(84000000 + i % 99999),
            "00",
            "0000",
            "0000",
            "0",
            "CN",
            ""};
}

QString joinedCode(const QStringList& texts)
{
    return QStringList(texts.begin() + 1, texts.begin() + 6).join(u'-');
}

// A fresh table of count records for each benchmark, so that appends of one do not grow
// another's.
QString writeTable(const char* name, const std::vector<BenchTable::Field>& fields, int count, bool goods)
{
    const QString path = folder().path() + QStringLiteral("/%1-%2.dbf").arg(QLatin1String(name)).arg(count);
    BenchTable::write(path, fields, count, [goods](int i) {
        return goods ? goodsTexts(i) : QStringList{description(i), "Straße 1", "80331 München", "", "DE 1"};
    });
    return path;
}

// The row of the description list the i-th edit takes: all over the list.
int editedRow(int i, int count)
{
    return int((int64_t(i) * 7919 + 13) % count);
}

// The baseline's store: the table file, the records as loaded, and the two sorted lists
// of (text, record) pairs.
struct HandStore {
    using Line = std::pair<QString, int>;
    int fd = -1;
    int headerLength = 0;
    int recordLength = 0;
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    std::vector<QByteArray> loaded;
    std::vector<QString> codeOf;
    std::vector<Line> descriptions;
    std::vector<Line> codes;

    bool less(const QString& a, const QString& b) const { return collator.compare(a, b) < 0; }
    void insertSorted(std::vector<Line>& list, const Line& line)
    {
        list.insert(std::upper_bound(list.begin(), list.end(), line,
                                     [this](const Line& a, const Line& b) { return less(a.first, b.first); }),
                    line);
    }
    // The record's line, found by its text among the equal ones.
    void eraseLine(std::vector<Line>& list, const QString& text, int record)
    {
        auto at = std::lower_bound(list.begin(), list.end(), text,
                                   [this](const Line& a, const QString& t) { return less(a.first, t); });
        while (at != list.end() && at->second != record)
            ++at;
        if (at != list.end())
            list.erase(at);
    }
    void sort(std::vector<Line>& list)
    {
        std::stable_sort(list.begin(), list.end(),
                         [this](const Line& a, const Line& b) { return less(a.first, b.first); });
    }

    // record -1 appends.
    void store(const QByteArray& bytes, const QString& description, const QString& code, int record)
    {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ::fcntl(fd, F_OFD_SETLKW, &lock);
        char header[12];
        ::pread(fd, header, sizeof header, 0);
        uint32_t count = 0;
        std::memcpy(&count, header + 4, 4);
        const bool append = record < 0;
        const off_t at = headerLength + off_t(append ? count : uint32_t(record)) * recordLength;
        bool same = true;
        if (!append) {
            QByteArray onDisk(recordLength, '\0');
            ::pread(fd, onDisk.data(), size_t(recordLength), at);
            same = onDisk == loaded[size_t(record)];
        }
        if (same)
            ::pwrite(fd, bytes.constData(), size_t(bytes.size()), at);
        if (append) {
            ::pwrite(fd, "\x1A", 1, at + recordLength);
            ++count;
            ::pwrite(fd, &count, 4, 4);
        }
        lock.l_type = F_UNLCK;
        ::fcntl(fd, F_OFD_SETLK, &lock);
        if (append) {
            record = int(loaded.size());
            loaded.push_back(bytes);
            codeOf.push_back(code);
        } else {
            loaded[size_t(record)] = bytes;
            eraseLine(codes, codeOf[size_t(record)], record);
            codeOf[size_t(record)] = code;
        }
        insertSorted(descriptions, {description, record});
        insertSorted(codes, {code, record});
    }
};

void handBaseline(benchmark::State& state, bool append)
{
    const int count = int(state.range(0));
    const QString path = writeTable(append ? "hand-append" : "hand-edit", BenchTable::GoodsFields, count, true);
    HandStore hand;
    hand.collator.setCaseSensitivity(Qt::CaseInsensitive);
    hand.fd = ::open(path.toLocal8Bit().constData(), O_RDWR);
    char header[12];
    ::pread(hand.fd, header, sizeof header, 0);
    hand.headerLength = uint8_t(header[8]) | (uint8_t(header[9]) << 8);
    hand.recordLength = uint8_t(header[10]) | (uint8_t(header[11]) << 8);
    for (int i = 0; i < count; ++i) {
        const QStringList texts = goodsTexts(i);
        hand.loaded.push_back(BenchTable::record(BenchTable::GoodsFields, texts));
        hand.codeOf.push_back(joinedCode(texts));
        hand.descriptions.push_back({description(i), i});
        hand.codes.push_back({hand.codeOf.back(), i});
    }
    hand.sort(hand.descriptions);
    hand.sort(hand.codes);
    int i = 0;
    for (auto _ : state) {
        const QStringList texts = {QStringLiteral("Neu %1").arg(i), "84713000", "00", "1234", "5678", "9", "CN", "09"};
        const QByteArray bytes = BenchTable::record(BenchTable::GoodsFields, texts);
        int record = -1;
        if (!append) {
            // The chosen line leaves the description list before the store, as in the dialog.
            const auto row = hand.descriptions.begin() + editedRow(i, count);
            record = row->second;
            hand.descriptions.erase(row);
        }
        hand.store(bytes, texts[0], joinedCode(texts), record);
        ++i;
    }
    ::close(hand.fd);
    state.counters["records"] = count;
}

void BM_BaselineAppendGoodsRecord(benchmark::State& state)
{
    handBaseline(state, true);
}

void BM_BaselineEditGoodsRecord(benchmark::State& state)
{
    handBaseline(state, false);
}

void typeGoods(CDlgStammDatenEingabe& dialog, const QString& text)
{
    const QStringList values = {text, "84713000", "00", "1234", "5678", "9", "CN", "09"};
    for (int k = 0; k < values.size(); ++k)
        KwbDialog::setTextOf(dialog.control(CDlgStammDatenEingabe::DescriptionEditId + k), values[k]);
}

void goodsDialog(benchmark::State& state, bool append)
{
    const int count = int(state.range(0));
    writeTable(append ? "goods-append" : "goods-edit", BenchTable::GoodsFields, count, true);
    TarvolaEntryEnvironment environment(theApp());
    CDlgStammDatenEingabe dialog(environment);
    dialog.Store.SelectFile(folder().path(),
                            QStringLiteral("%1-%2.dbf").arg(append ? "goods-append" : "goods-edit").arg(count),
                            CTarvolaStammDaten::KindCurrent);
    dialog.Store.Load();
    dialog.FillLists();
    int i = 0;
    for (auto _ : state) {
        if (append) {
            dialog.control<QPushButton>(CDlgStammDatenEingabe::NewRecordButtonId)->click();
        } else {
            const QAbstractItemModel* rows = dialog.descriptionList()->model();
            dialog.descriptionList()->setCurrentIndex(rows->index(editedRow(i, count), 0));
            dialog.OnEditSave();
        }
        typeGoods(dialog, QStringLiteral("Neu %1").arg(i++));
        dialog.OnEditSave();
    }
    if (dialog.Store.RecordCount() != count + (append ? int(state.iterations()) : 0) ||
        dialog.descriptionItems().count() != dialog.Store.RecordCount())
        state.SkipWithError("the lists do not show the table");
    state.counters["records"] = count;
    state.counters["goal_ms"] = 1;
}

void BM_AppendGoodsRecord(benchmark::State& state)
{
    goodsDialog(state, true);
}

void BM_EditGoodsRecord(benchmark::State& state)
{
    goodsDialog(state, false);
}

void BM_AppendAddress(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString path = writeTable("address", BenchTable::AddressFields, count, false);
    Profile::instance().WriteProfileString(QStringLiteral("Settings"), QStringLiteral("AdressdatenDatei"), path);
    TarvolaEntryEnvironment environment(theApp());
    CDlgEH_Default08 dialog(environment);
    ModalRunner::Answering answering;
    answering.add([&](QDialog& open) {
        auto& address = static_cast<CDlgEH_Default08&>(open);
        int i = 0;
        for (auto _ : state) {
            address.control<QPushButton>(CDlgEH_Default08::NewEntryButtonId)->click();
            KwbDialog::setTextOf(address.control(CDlgEH_Default08::AddressEditId),
                                 QStringLiteral("Neu %1\r\nStraße").arg(i++));
            address.control<QPushButton>(KwbDialog::IdOk)->click();
        }
        if (address.listItems().count() != count + int(state.iterations()))
            state.SkipWithError("the list does not show the table");
        address.control<QPushButton>(KwbDialog::IdCancel)->click();
    });
    dialog.DoModal();
    state.counters["records"] = count;
    state.counters["goal_ms"] = 1;
}

// Baseline and program alternate, size by size.
void registerAll()
{
    for (const int64_t size : {10000, 100000}) {
        benchmark::RegisterBenchmark("BM_BaselineAppendGoodsRecord", BM_BaselineAppendGoodsRecord)->Arg(size);
        benchmark::RegisterBenchmark("BM_AppendGoodsRecord", BM_AppendGoodsRecord)->Arg(size);
        benchmark::RegisterBenchmark("BM_BaselineEditGoodsRecord", BM_BaselineEditGoodsRecord)->Arg(size);
        benchmark::RegisterBenchmark("BM_EditGoodsRecord", BM_EditGoodsRecord)->Arg(size);
        benchmark::RegisterBenchmark("BM_AppendAddress", BM_AppendAddress)->Arg(size);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // The lists are real widgets; no display is needed to fill them.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QTemporaryDir registry;
    ::setenv("KWB_REGISTRY_DIR", registry.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    theApp().RegistryHelper.AppName = QStringLiteral("Tarvola-Dozave");
    registerAll();
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
