#pragma once

#include "platform/model/Calculate2.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// One dBASE III table file (".dbf"), read and written one record at a time through an
// in-memory record buffer. Only character fields are read and written; other field types
// are carried in the field list but never accessed. Failures of record operations are small
// negative numbers; failures to open or create a table are shown to the user.
//
// A table read from disk is checked before use: a header that is too short, points past
// the end of the file, or declares records that cannot hold its fields is refused, and a
// header count larger than the records present reads only what is there. A table written
// by another program keeps its own header and record length: only the date and the count
// are rewritten, so its records never move.
//
// Several programs may share a table. Every write runs under an advisory write lock on the
// whole table file (fcntl, which network shares honour too), and an append re-reads the
// record count under that lock, so it always lands after the last record on disk. Reads
// take no lock. A table that may only be read is opened read-only; writes then fail.
//
// Other programs may also replace the file (a sync client or a restore renames another file
// over it) or leave whole records past the header count. Under the lock, a write first looks
// whether the path still names the open file and otherwise goes on in the file the path
// names now; an append takes whole records past the count into it instead of overwriting
// them; and a record that could not be written whole leaves nothing past the count. A table
// appears at its path only with its header complete.
class CdBaseDocument {
public:
    // The record buffer; no record may be longer.
    static constexpr uint16_t MaxRecordLength = 4000;
    static constexpr int ResultNoRecord = -2;
    static constexpr int ResultNotCharacter = -3;
    static constexpr int ResultTooLong = -8;
    // Message ids of the open and create failures, as the framework numbers them.
    static constexpr int MessageOpenFailed = 0xF101;
    static constexpr int MessageBadFormat = 0xF120;

    struct Date {
        uint16_t yearSince1900 = 0;
        uint16_t month = 0;
        uint16_t day = 0;
    };

    CdBaseDocument();
    virtual ~CdBaseDocument();
    CdBaseDocument(const CdBaseDocument&) = delete;
    CdBaseDocument& operator=(const CdBaseDocument&) = delete;

    // n, or -1 when no file is open, n is 0 or past the last record, or reading failed.
    // A modified record in the buffer is written back first.
    virtual int64_t ReadRecord(uint32_t n);
    // Writes the buffer as record n (marking it active); n = record count + 1, or the number
    // NewRecord gave, appends after the last record the file holds now, whatever other
    // programs appended meanwhile. The number written (for an append, perhaps larger than
    // n), or -1 (nothing written, and the buffer then belongs to no record unless it was
    // record n's own).
    virtual int64_t WriteRecord(uint32_t n);
    // The new field count. Fields are declared before CreateTable.
    virtual int16_t AddField(const QString& name, char type, uint16_t length, int16_t decimals);
    // Closes the file and clears the field list.
    virtual void CloseTable();
    // 1: created and open; 0: not created (an existing file is replaced only with overwrite 1).
    // A table another program created at the same moment counts as created and is opened.
    virtual int CreateTable(const QString& path, int overwrite);
    // 0, ResultNoRecord, ResultNotCharacter. Trailing white space is removed.
    virtual int GetString(int position, QString& out) const;
    // SetString for text already in code page 1252.
    virtual int SetStringBytes(int position, const QByteArray& bytes);
    // 0, ResultNoRecord, ResultNotCharacter, ResultTooLong (the buffer is then unchanged).
    virtual int SetString(int position, const QString& text);
    // The record count, freshly read from the file.
    virtual uint32_t GetRecordCount();
    // The record count as last read, without reading the file.
    uint32_t GetKnownRecordCount() const { return m_recordCount; }
    // The number of the record in the buffer; 0 = none.
    virtual uint32_t GetCurrentRecord() const;

    // Reads up to count records from record first on into out, record after record as
    // stored, in one read: the number of whole records read (fewer at the end of the
    // file), or -1. The record buffer keeps its record; a modified one is written back
    // first, as ReadRecord does. For reading a whole table without a read per record.
    int64_t ReadRecords(uint32_t first, uint32_t count, QByteArray& out);
    // The text of field position in a record as ReadRecords gives it, as GetString reads
    // it from the buffer (code page 1252, without trailing white space); empty for a
    // field that is not a character field. Decoded straight from the record's bytes.
    QString FieldText(const char* record, int position) const;

    // Starts a new record after the last one: the buffer is filled with blanks and
    // belongs to record count + 1 until WriteRecord appends it. A modified record in the
    // buffer is written back first. The number of the new record, or -1 without a table.
    virtual int64_t NewRecord();

    virtual void DeleteContents();
    // 1: open; 0: failed (already shown to the user).
    virtual int OnOpenDocument(const QString& path);

    bool IsOpen() const { return m_file.isOpen(); }
    // Opened read-only because writing was refused (a write-protected file or share).
    bool IsReadOnly() const { return m_readOnly; }
    // Takes the table's write lock, waiting a few seconds at most for another writer; the
    // calls nest. False without a writable table or when the lock stayed taken.
    bool LockForWriting();
    void UnlockAfterWriting();

    // Holds the write lock for a sequence of reads and writes that belong together.
    class WriteLock {
    public:
        explicit WriteLock(CdBaseDocument& table) : m_table(table), m_locked(table.LockForWriting()) {}
        ~WriteLock()
        {
            if (m_locked)
                m_table.UnlockAfterWriting();
        }
        WriteLock(const WriteLock&) = delete;
        WriteLock& operator=(const WriteLock&) = delete;
        bool isLocked() const { return m_locked; }

    private:
        CdBaseDocument& m_table;
        bool m_locked;
    };

    // Why the last write or lock failed, in words for the clerk, where the cause is more than
    // a failed write (the table vanished from its path, or was replaced by an unusable file);
    // empty otherwise.
    QString GetWriteProblem() const { return m_writeProblem; }

    QString GetPathName() const { return m_path; }
    uint8_t GetVersion() const { return m_version; }
    Date GetHeaderDate() const { return m_headerDate; }
    uint16_t GetHeaderLength() const { return m_headerLength; }
    uint16_t GetRecordLength() const { return m_recordLength; }
    int16_t GetFieldCount() const { return m_fieldCount; }
    const QStringList& GetFieldNames() const { return m_fieldNames; }
    char GetFieldType(int position) const;
    uint16_t GetFieldLength(int position) const;
    bool IsModified() const { return m_modified; }
    // The bytes of field position of the buffer's record, as stored.
    QByteArray GetStringBytes(int position) const;
    // Offset of a field inside a record (the delete mark is at 0).
    uint16_t GetFieldOffset(int position) const;

protected:
    // The version byte (3 or 0x83), or 0 when the header cannot be used.
    virtual int ReadHeader();
    virtual void UpdateHeader();
    virtual bool WriteHeader();
    virtual void SetHeaderDate(const Date& date);
    virtual void StampHeaderDate();
    virtual bool WriteFieldDescriptors();

private:
    struct Header;
    enum class PathState { Same, Replaced, Vanished };
    enum class Made { Created, Existed, Failed, Unsupported };

    bool readHeaderInto(QFile& file, Header& header, QString* problem);
    bool hasLayoutOf(const Header& header) const;
    // Whether the path still names the open file.
    PathState pathState() const;
    // Under the lock of the open file: opens and locks the file the path names now in its
    // place. False when it cannot be used (the old file stays open, m_writeProblem says why).
    bool reopenReplaced();
    // Whole records another program left past the header count, from record count + 1 on.
    uint32_t wholeRecordsPastCount();
    // After a failed append at offset: the file ends where it ended before, at the end mark.
    void cutBackAfterFailedAppend(qint64 offset, qint64 sizeBefore);
    // Creates the missing table with its header, in one of three ways, from the best.
    Made createNameless(const QString& path);
    Made createNamed(const QString& path);
    Made createInPlace(const QString& path);
    static bool lockHandle(int handle, int& command);
    static void unlockHandle(int handle, int command);
    bool writeCountAndDate();
    // Re-reads the record count; false when the header cannot be read or changed its layout.
    bool refreshRecordCount();
    void checkPosition(int position) const;
    void reportOpenError(const QString& path, int defaultMessageId, bool fileRefused) const;
    void blankBuffer();

    QString m_path;
    mutable QFile m_file;
    uint8_t m_version = 0;
    Date m_headerDate;
    uint32_t m_recordCount = 0;
    uint16_t m_headerLength = 0;
    uint16_t m_recordLength = MaxRecordLength;
    int16_t m_fieldCount = 0;
    QStringList m_fieldNames;
    std::vector<char> m_fieldTypes;
    std::vector<uint16_t> m_fieldLengths;
    std::vector<int16_t> m_fieldDecimals;
    std::array<char, MaxRecordLength + 1> m_buffer{};
    uint32_t m_currentRecord = 0;
    bool m_modified = false;
    // The buffer holds a record NewRecord started that is not on disk yet.
    bool m_newRecord = false;
    bool m_readOnly = false;
    int m_lockDepth = 0;
    // The fcntl command that took the lock, to release it the same way.
    int m_lockCommand = 0;
    // A table this object created has its header written in full; a table read from disk
    // keeps the header its writer gave it.
    bool m_ownHeader = false;
    QString m_writeProblem;
    Calculate2 m_converter;
};
