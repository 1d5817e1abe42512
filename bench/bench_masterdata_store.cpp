// Storing one goods record or one address while the dialog shows a table of 10,000 or
// 100,000 records: a new record, or a changed one, is written and put into the lists in
// their sorted places, without reading the table again. Each size runs beside a baseline
// doing the same essential work by hand: the write lock, the count read again, the record,
// end mark and count written, and both sorted lists given the new line (German collation).
// Goal: under 1 ms at 100,000 records, and the same at 10,000.
#include "entry/model/AddressTable.h"
#include "entry/model/CTarvolaStammDaten.h"
#include "entry/widgets/CDlgEH_Default08.h"
#include "entry/widgets/CDlgStammDatenEingabe.h"
#include "entry/widgets/EntryListView.h"
#include "platform/model/Profile.h"
#include "platform/widgets/ModalRunner.h"
#include "shell/model/CTarvolaZadadeApp.h"
#include "shell/model/TarvolaEntryEnvironment.h"
#include "tests/entry/model/DbfBytes.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCollator>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <map>

#include <fcntl.h>
#include <unistd.h>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

DbfBytes::Layout goodsLayout()
{
    DbfBytes::Layout layout;
    for (const CTarvolaStammDaten::FieldSpec& field : CTarvolaStammDaten::CurrentLayout)
        layout.fields.push_back({field.name, 'C', uint8_t(field.width)});
    return layout;
}

DbfBytes::Layout addressLayout()
{
    DbfBytes::Layout layout;
    for (const char* name : AddressTable::FieldNames)
        layout.fields.push_back({name, 'C', uint8_t(QByteArray(name) == "ZOLLNR" ? 25 : 80)});
    return layout;
}

QByteArray description(int i)
{
    static const char* const words[] = {"Äpfel", "Schrauben", "Übertöpfe", "bohrer", "Zangen", "Ölfilter", "Kabel"};
    return QString::fromUtf8(words[i % 7]).toLatin1() + " Nr. " + QByteArray::number((i * 7919) % 100003);
}

// A fresh table of count records for each benchmark, so that appends of one do not grow
// another's.
QString writeTable(const char* name, const DbfBytes::Layout& layout, int count, bool goods)
{
    DbfBytes::Layout counted = layout;
    counted.count = uint32_t(count);
    QByteArray bytes = DbfBytes::header(counted);
    for (int i = 0; i < count; ++i) {
        if (goods)
            bytes += DbfBytes::record(layout, {description(i) + "\r\nKarton", QByteArray::number(84000000 + i % 99999),
                                               "00", "0000", "0000", "0", "CN", ""});
        else
            bytes += DbfBytes::record(layout, {description(i), "Straße 1", "80331 München", "", "DE 1"});
    }
    bytes += char(0x1A);
    const QString path = folder().path() + QStringLiteral("/%1-%2.dbf").arg(QLatin1String(name)).arg(count);
    DbfBytes::writeFile(path, bytes);
    return path;
}

// The baseline's store: the table file and two sorted lists.
struct HandStore {
    int fd = -1;
    int headerLength = 0;
    int recordLength = 0;
    QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
    std::vector<QString> descriptions;
    std::vector<QString> codes;

    void insertSorted(std::vector<QString>& list, const QString& text)
    {
        list.insert(std::upper_bound(list.begin(), list.end(), text,
                                     [this](const QString& a, const QString& b) { return collator.compare(a, b) < 0; }),
                    text);
    }

    void store(const QByteArray& record, const QString& description, const QString& code, bool append)
    {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        ::fcntl(fd, F_OFD_SETLKW, &lock);
        char header[12];
        ::pread(fd, header, sizeof header, 0);
        uint32_t count = uint32_t(DbfBytes::get32(QByteArray(header, 12), 4));
        const off_t at = headerLength + off_t(append ? count : 0) * recordLength;
        ::pwrite(fd, record.constData(), size_t(record.size()), at);
        if (append) {
            ::pwrite(fd, "\x1A", 1, at + recordLength);
            ++count;
            ::pwrite(fd, &count, 4, 4);
        }
        lock.l_type = F_UNLCK;
        ::fcntl(fd, F_OFD_SETLK, &lock);
        if (!append) {
            descriptions.erase(descriptions.begin());
            codes.erase(codes.begin());
        }
        insertSorted(descriptions, description);
        insertSorted(codes, code);
    }
};

void handBaseline(benchmark::State& state, bool append)
{
    const int count = int(state.range(0));
    const QString path = writeTable(append ? "hand-append" : "hand-edit", goodsLayout(), count, true);
    HandStore hand;
    hand.collator.setCaseSensitivity(Qt::CaseInsensitive);
    hand.fd = ::open(path.toLocal8Bit().constData(), O_RDWR);
    const QByteArray bytes = DbfBytes::readFile(path);
    hand.headerLength = DbfBytes::get16(bytes, 8);
    hand.recordLength = DbfBytes::get16(bytes, 10);
    for (int i = 0; i < count; ++i) {
        hand.descriptions.push_back(QString::fromLatin1(description(i)));
        hand.codes.push_back(QString::number(84000000 + i % 99999) + QStringLiteral("-00-0000-0000-0"));
    }
    std::sort(hand.descriptions.begin(), hand.descriptions.end(),
              [&](const QString& a, const QString& b) { return hand.collator.compare(a, b) < 0; });
    std::sort(hand.codes.begin(), hand.codes.end(),
              [&](const QString& a, const QString& b) { return hand.collator.compare(a, b) < 0; });
    const DbfBytes::Layout layout = goodsLayout();
    int i = 0;
    for (auto _ : state) {
        const QByteArray text = "Neu " + QByteArray::number(i++);
        hand.store(DbfBytes::record(layout, {text, "84713000", "00", "1234", "5678", "9", "CN", "09"}),
                   QString::fromLatin1(text), QStringLiteral("84713000-00-1234-5678-9"), append);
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
    writeTable(append ? "goods-append" : "goods-edit", goodsLayout(), count, true);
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
            dialog.descriptionList()->setCurrentIndex(dialog.descriptionList()->model()->index(0, 0));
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
    const QString path = writeTable("address", addressLayout(), count, false);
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
