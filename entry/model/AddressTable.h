#pragma once

#include "entry/model/CdBaseDocument.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class EntryEnvironment;

// The address book of the boxes 2 and 8: a dBASE III table of four address lines and a
// customs number per entry. Entries are numbered as the table's records, from 1. Every
// record of the file is an entry; a new entry goes after the last record the file holds
// when it is stored, whatever other programs appended meanwhile.
class AddressTable {
public:
    static constexpr int LineCount = 4;
    static constexpr uint16_t LineWidth = 80;
    static constexpr uint16_t CustomsNumberWidth = 25;
    // The customs number edit takes one character less than its field.
    static constexpr int CustomsNumberLimit = 24;
    static constexpr const char* FieldNames[LineCount + 1] = {"ADRESS1", "ADRESS2", "ADRESS3", "ADRESS4", "ZOLLNR"};

    struct Entry {
        // The four lines joined by CR LF.
        QString addressText;
        QString customsNumber;
    };

    // Why StoreEntry did not store.
    // ChangedElsewhere: the entry on disk is no longer the one expected (nothing written).
    enum class StoreResult { Stored, LineTooLong, CustomsNumberTooLong, NotWritten, WriteProtected, ChangedElsewhere };

    // The table path: Settings\AdressdatenDatei, or, when that is empty or "@", the file
    // "Adress1.dbf" in the data folder (created when missing; the name is found whatever
    // its case), which is then written back to the setting.
    static QString ConfiguredPath(EntryEnvironment& environment);

    // 1 open; 0 not (the reason shown): the file cannot be opened, or it is no address table.
    int Open(const QString& path);
    // Creates a missing table (an existing file is left alone), opens it and gives it the
    // entry "Erster Eintrag". 1 or 0.
    int Create(const QString& path);
    void Close();
    bool IsOpen() const { return m_table.IsOpen(); }

    uint32_t EntryCount();
    // The entry; when it cannot be read, the entry read before (as the table's buffer holds it).
    Entry ReadEntry(uint32_t number);
    QString FirstLine(uint32_t number);
    // The first lines of entries 1 to EntryCount(), in entry order, read in large blocks;
    // a file cut short ends the list where its records end.
    std::vector<QString> FirstLines();
    // Stores the address (lines after the fourth are dropped, leading blanks of each line
    // too) and the customs number as entry number; number = EntryCount() + 1 adds one after
    // the table's last record (CurrentEntry() then tells its number). Nothing is stored
    // unless every text fits its field, nor over an entry that no longer reads as expected.
    StoreResult StoreEntry(uint32_t number, const QString& addressText, const QString& customsNumber,
                           int* tooLongLine = nullptr, const Entry* expected = nullptr);
    bool IsReadOnly() const { return m_table.IsReadOnly(); }
    // Whether an address text has lines after the fourth that are not empty.
    static bool HasMoreLines(const QString& addressText);
    // The record in the table's buffer, 0 = none.
    uint32_t CurrentEntry() const { return m_table.GetCurrentRecord(); }

    // The four lines of an address text, each without its leading white space.
    static std::array<QString, LineCount> SplitLines(const QString& addressText);

    CdBaseDocument& table() { return m_table; }

private:
    bool hasAddressLayout() const;
    Entry entryOfBuffer() const;

    CdBaseDocument m_table;
};
