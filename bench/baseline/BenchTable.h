#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The tables the master-data benchmarks read and write: dBASE III files of character
// fields, written by hand in one go, so that neither side of a benchmark makes its own data.
namespace BenchTable {

struct Field {
    const char* name;
    int width;
};

extern const std::vector<Field> GoodsFields;
extern const std::vector<Field> AddressFields;

int recordLength(const std::vector<Field>& fields);
// One record (marked active): each text in code page 1252, cut to its field, blank-filled.
QByteArray record(const std::vector<Field>& fields, const QStringList& values);
// The table of so many records, texts(r) giving record r's fields.
void write(const QString& path, const std::vector<Field>& fields, int records,
           const std::function<QStringList(int)>& texts);

}  // namespace BenchTable
