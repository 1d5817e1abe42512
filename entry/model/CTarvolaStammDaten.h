#pragma once

#include "entry/model/CdBaseDocument.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// The goods master data in memory: eight text columns with one change flag per record,
// loaded from the goods table and saved back record by record. Two table layouts are read
// and written: the current one of eight fields, and an older one of fourteen fields whose
// first seven hold the lines of the description (never created here). Which one a file has
// is taken from the file itself.
class CTarvolaStammDaten {
public:
    enum : uint8_t { KindNone = 0, KindOlder = 2, KindCurrent = 3 };
    static constexpr int ColumnCount = 8;
    static constexpr int OlderFieldCount = 14;
    static constexpr int OlderDescriptionLines = 7;
    // The description edit takes one character less than its field.
    static constexpr int DescriptionLimit = 253;
    static constexpr uint16_t MaxRecords = 0xFFFF;

    struct FieldSpec {
        const char* name;
        uint16_t width;
    };
    // The fields of the current layout; field k holds column k.
    static constexpr std::array<FieldSpec, ColumnCount> CurrentLayout = {{
        {"WBESCH1", 254},
        {"WNR1", 8},
        {"WNR2", 2},
        {"WNR3", 4},
        {"WNR4", 4},
        {"WNR5", 1},
        {"LAND1", 3},
        {"LAND2", 3},
    }};

    CTarvolaStammDaten();
    virtual ~CTarvolaStammDaten();
    CTarvolaStammDaten(const CTarvolaStammDaten&) = delete;
    CTarvolaStammDaten& operator=(const CTarvolaStammDaten&) = delete;

    // All columns and flags get that length; new entries are empty and unchanged.
    virtual void SetRecordCount(uint16_t count);
    // An empty folder is the program's data folder (created when missing); the name is
    // found in the folder whatever its case. 0, or -1 for a kind other than 2 or 3.
    virtual int SelectFile(const QString& folder, const QString& fileName, int kind);
    // 0; -1 when the table cannot be opened or has neither layout (reported, store empty).
    // A missing table is created empty in the current layout first.
    virtual int Load();
    // Writes the changed records: 0 when all were written (or nothing had changed, which
    // writes nothing); -1 when some could not be, which is reported and keeps their flags.
    virtual int Save();
    // 1 created, 0 not (an existing file is never replaced).
    virtual int CreateTable();

    // Chooses the goods file from Settings\StammdatenDatei and Settings\Stammdaten.
    void SelectConfiguredFile();
    // How many characters the input of a column may have.
    int ColumnLimit(int column) const;
    int RecordCount() const { return int(Columns[0].size()); }
    // Appends a record (flagged as changed) and returns its index.
    int AppendRecord(const std::array<QString, ColumnCount>& texts);
    // Replaces the texts of a record and flags it; false for an index outside the store.
    bool ReplaceRecord(int index, const std::array<QString, ColumnCount>& texts);
    std::array<QString, ColumnCount> RecordTexts(int index) const;

    std::array<QStringList, ColumnCount> Columns;
    std::vector<uint8_t> ChangeFlags;
    QString TablePath;
    CdBaseDocument Table;
    uint8_t Kind = KindNone;

private:
    // Which layout the open table has; KindNone for neither.
    uint8_t layoutOfTable() const;
    // Fills index from one record of the table as ReadRecords gives it.
    void loadRecord(int index, const char* record);
    // Empty when the record can be written; otherwise why not.
    QString storeRecord(int index);
    QString checkWidths(const std::vector<std::pair<int, QString>>& fields) const;
};
