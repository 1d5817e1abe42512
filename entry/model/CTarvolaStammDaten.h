#pragma once

#include "entry/model/CdBaseDocument.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

class EntryEnvironment;

// The goods master data in memory: eight text columns with one change flag per record,
// loaded from the goods table and saved back record by record. Two table layouts are read
// and written: the current one of eight fields, and an older one of fourteen fields whose
// first seven hold the lines of the description (never created here). Which one a file has
// is taken from the file itself.
//
// Other programs and clerks may share the table. Every record of the file is loaded, and
// each entry remembers the record it came from: a new entry is appended after whatever
// the file holds when it is saved, a changed one is written back only while the record on
// disk is still what was loaded (otherwise the clerk chooses between overwriting and
// reloading it), and records others appended meanwhile join the store after each save.
class CTarvolaStammDaten {
public:
    enum : uint8_t { KindNone = 0, KindOlder = 2, KindCurrent = 3 };
    static constexpr int ColumnCount = 8;
    static constexpr int OlderFieldCount = 14;
    static constexpr int OlderDescriptionLines = 7;
    // The description edit takes one character less than its field.
    static constexpr int DescriptionLimit = 253;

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
    virtual void SetRecordCount(uint32_t count);
    // The name is found in the folder whatever its case; an empty folder selects no table.
    // 0, or -1 for a kind other than 2 or 3.
    virtual int SelectFile(const QString& folder, const QString& fileName, int kind);
    // 0; -1 when the table cannot be opened or has neither layout (reported, store empty).
    // A missing table is created empty in the current layout first.
    virtual int Load();
    // Writes the changed records: 0 when all were written (or nothing had changed, which
    // writes nothing); -1 when some could not be, which keeps their flags. Each record that
    // could not be written is named in the first save it failed in; later saves try it
    // again and only count it, until it is changed again.
    // A record a colleague changed since it was loaded is either overwritten or reloaded,
    // as the clerk answers. Records appended by others are then added at the end.
    virtual int Save();
    // 1 created, 0 not (an existing file is never replaced).
    virtual int CreateTable();

    // Chooses the goods file from Settings\StammdatenDatei and Settings\Stammdaten; without
    // a path there, the file of that layout in the program's data folder.
    void SelectConfiguredFile(EntryEnvironment& environment);
    // How many characters the input of a column may have.
    int ColumnLimit(int column) const;
    int RecordCount() const { return int(Columns[0].size()); }
    // Appends a record (flagged as changed) and returns its index.
    int AppendRecord(const std::array<QString, ColumnCount>& texts);
    // Replaces the texts of a record and flags it; false for an index outside the store.
    bool ReplaceRecord(int index, const std::array<QString, ColumnCount>& texts);
    std::array<QString, ColumnCount> RecordTexts(int index) const;

    std::array<QStringList, ColumnCount> Columns;
    // 1 for an entry changed and not yet saved; AppendRecord and ReplaceRecord set it and
    // note the entry for Save, which looks at the noted entries only.
    std::vector<uint8_t> ChangeFlags;
    // The record number of each entry in the table; 0 for an entry not yet written.
    std::vector<uint32_t> RecordNumbers;
    QString TablePath;
    CdBaseDocument Table;
    uint8_t Kind = KindNone;

private:
    using Texts = std::array<QString, ColumnCount>;
    enum class Outcome { Stored, ChangedElsewhere, Failed };

    // Which layout the open table has; KindNone for neither.
    uint8_t layoutOfTable() const;
    // Fills index from one record of the table as ReadRecords gives it.
    void loadRecord(int index, const char* record);
    // The texts of the record in the table's buffer, as loadRecord takes them.
    Texts textsOfBuffer() const;
    // Writes entry index; ChangedElsewhere (nothing written, the record's texts on disk in
    // onDisk) when its record is no longer what was loaded, unless overwrite is set.
    // problem says why a write failed.
    Outcome storeRecord(int index, bool overwrite, QString& problem, Texts& onDisk);
    QString checkWidths(const std::vector<std::pair<int, QString>>& fields) const;
    // Adds the records others appended since the last look.
    void takeForeignRecords();
    static size_t hashOf(const Texts& texts);

    // For entries changed but not saved: what their record held when it was loaded or
    // last written, to tell a colleague's change from none.
    std::unordered_map<int, size_t> m_loadedHashes;
    // The entries AppendRecord and ReplaceRecord flagged that Save has not yet written.
    std::set<int> m_pending;
    // The pending entries whose failure a save has named already.
    std::set<int> m_reported;
    // Records up to this number are in the store; ours above it are in m_ownAppended.
    uint32_t m_knownCount = 0;
    std::vector<uint32_t> m_ownAppended;
};
