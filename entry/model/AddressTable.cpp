/*
 * Keeps the address book in a table of five character fields, four address lines and a customs
 * number, with entries numbered as its records from 1. ConfiguredPath finds the file, Create makes
 * and seeds it, and Open keeps it only when its fields match that layout. Reads go through the
 * table's record buffer, which entryOfBuffer turns into an Entry. StoreEntry checks every length
 * first, then, under the table's write lock, either overwrites a record (optionally after
 * comparing it with what the caller saw) or appends one.
 */
#include "entry/model/AddressTable.h"

#include "entry/model/EntryEnvironment.h"
#include "entry/model/EntryMessages.h"
#include "platform/model/MessageBox.h"
#include "platform/model/Profile.h"
#include "platform/model/ShellFolders.h"

#include <QDir>

#include <algorithm>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kPathEntry = QStringLiteral("AdressdatenDatei");
const QString kCrLf = QStringLiteral("\r\n");
// How much of the table one read takes while listing it.
constexpr uint32_t kReadBlockBytes = 256 * 1024;

// Skips white space at the start only; a text of nothing but blanks gives an empty string.
QString withoutLeadingSpace(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start);
}

// Texts longer than MaxTextLength are refused before conversion, so the buffer stays bounded;
// otherwise the result of ToSingleByte into a buffer one byte longer than the text is compared
// with the field width.
bool fits(const QString& text, uint16_t width)
{
    if (text.size() > Calculate2::MaxTextLength)
        return false;
    QByteArray bytes(text.size() + 1, '\0');
    return Calculate2().ToSingleByte(text, bytes.data(), size_t(bytes.size())) <= width;
}

}  // namespace

QString AddressTable::ConfiguredPath(EntryEnvironment& environment)
{
    Profile& profile = environment.profile();
    const QString configured = profile.GetProfileString(kSettings, kPathEntry);
    // "@" counts as unset, just like an empty entry.
    if (!configured.isEmpty() && configured != QLatin1String("@"))
        return configured;
    const QString folder = environment.dataFolder();
    if (folder.isEmpty())
        return QString();
    // The path found is written back to the setting, so later calls take the early return; with no
    // data folder nothing is written and the result is empty.
    const QString path = ShellFolders::findFileIgnoringCase(folder, QStringLiteral("Adress1.dbf"));
    profile.WriteProfileString(kSettings, kPathEntry, path);
    return path;
}

bool AddressTable::hasAddressLayout() const
{
    const QStringList& names = m_table.GetFieldNames();
    // Exactly five fields are needed, named as FieldNames in that order (case ignored), each of
    // type 'C'.
    if (names.size() != LineCount + 1)
        return false;
    for (int k = 0; k <= LineCount; ++k) {
        if (names[k].compare(QLatin1String(FieldNames[k]), Qt::CaseInsensitive) != 0 || m_table.GetFieldType(k) != 'C')
            return false;
    }
    return true;
}

int AddressTable::Open(const QString& path)
{
    // Any table already open is closed first, so a failed Open leaves none open.
    m_table.CloseTable();
    if (path.isEmpty() || m_table.OnOpenDocument(path) != 1)
        return 0;
    if (hasAddressLayout())
        return 1;
    // A file with the wrong fields is closed again before the warning, so IsOpen stays false.
    m_table.CloseTable();
    MessageBox::show(EntryMessages::noAddressDataFields().arg(QDir::toNativeSeparators(path)),
                     MessageBox::Ok | MessageBox::IconWarning);
    return 0;
}

int AddressTable::Create(const QString& path)
{
    // The field list is rebuilt from nothing: four fields of LineWidth, then the customs number of
    // CustomsNumberWidth.
    m_table.DeleteContents();
    for (int k = 0; k < LineCount; ++k)
        m_table.AddField(QLatin1String(FieldNames[k]), 'C', LineWidth, 0);
    m_table.AddField(QLatin1String(FieldNames[LineCount]), 'C', CustomsNumberWidth, 0);
    m_table.CreateTable(path, 0);
    m_table.CloseTable();
    // Reopening through Open applies the layout check to the file on disk too.
    if (Open(path) != 1)
        return 0;
    // A table that existed already keeps its entries. Under the lock, so that of two
    // workstations making the table at once only one gives it its first entry.
    const CdBaseDocument::WriteLock lock(m_table);
    // The count is read while the lock is held, so the seeding entry is written only into a table
    // that is still empty.
    if (m_table.GetRecordCount() > 0)
        return 1;
    return StoreEntry(1, EntryMessages::firstAddressEntry(), QString()) == StoreResult::Stored ? 1 : 0;
}

void AddressTable::Close()
{
    m_table.CloseTable();
}

uint32_t AddressTable::EntryCount()
{
    return m_table.GetRecordCount();
}

AddressTable::Entry AddressTable::entryOfBuffer() const
{
    Entry entry;
    // A closed table or an empty buffer gives an Entry whose two texts are empty.
    if (!m_table.IsOpen() || m_table.GetCurrentRecord() == 0)
        return entry;
    QStringList lines;
    QString text;
    for (int k = 0; k < LineCount; ++k) {
        m_table.GetString(k, text);
        lines.append(text);
    }
    entry.addressText = lines.join(kCrLf);
    m_table.GetString(LineCount, entry.customsNumber);
    return entry;
}

AddressTable::Entry AddressTable::ReadEntry(uint32_t number)
{
    // The result of ReadRecord is ignored: whatever the buffer holds afterwards is returned.
    if (m_table.IsOpen())
        m_table.ReadRecord(number);
    return entryOfBuffer();
}

QString AddressTable::FirstLine(uint32_t number)
{
    QString text;
    // Only a read with a result of 0 or more fills the text; otherwise it stays empty.
    if (m_table.IsOpen() && m_table.ReadRecord(number) >= 0)
        m_table.GetString(0, text);
    return text;
}

std::vector<QString> AddressTable::FirstLines()
{
    std::vector<QString> lines;
    if (!m_table.IsOpen())
        return lines;
    const uint32_t count = EntryCount();
    const uint16_t recordLength = m_table.GetRecordLength();
    // Records per block read: 256 KiB divided by the record length, at least 1; a record of 346
    // bytes gives 262144 / 346 = 757 per read.
    const uint32_t perBlock = std::max<uint32_t>(1, kReadBlockBytes / recordLength);
    lines.reserve(count);
    QByteArray block;
    // Each read starts at the record after the lines collected so far; a read that returns 0 or
    // less ends the list early.
    while (lines.size() < count) {
        const uint32_t next = uint32_t(lines.size()) + 1;
        const int64_t read = m_table.ReadRecords(next, std::min(perBlock, count - uint32_t(lines.size())), block);
        if (read <= 0)
            break;
        for (int64_t r = 0; r < read; ++r)
            lines.push_back(m_table.FieldText(block.constData() + r * recordLength, 0));
    }
    return lines;
}

std::array<QString, AddressTable::LineCount> AddressTable::SplitLines(const QString& addressText)
{
    std::array<QString, LineCount> lines;
    QString text = addressText;
    // Four CR LF pairs are appended so each search below finds one: "A\r\nB" yields "A", "B", "",
    // "", and anything past the fourth line is never looked at.
    for (int k = 0; k < LineCount; ++k)
        text += kCrLf;
    for (int k = 0; k < LineCount; ++k) {
        const qsizetype end = text.indexOf(kCrLf);
        lines[size_t(k)] = withoutLeadingSpace(text.left(end));
        text = text.mid(end + 2);
    }
    return lines;
}

bool AddressTable::HasMoreLines(const QString& addressText)
{
    const QStringList lines = addressText.split(kCrLf);
    // Only lines from the fifth on count, and lines of nothing but white space do not.
    for (qsizetype k = LineCount; k < lines.size(); ++k) {
        if (!lines[k].trimmed().isEmpty())
            return true;
    }
    return false;
}

AddressTable::StoreResult AddressTable::StoreEntry(uint32_t number, const QString& addressText,
                                                   const QString& customsNumber, int* tooLongLine,
                                                   const Entry* expected)
{
    const std::array<QString, LineCount> lines = SplitLines(addressText);
    // Checked before the record buffer changes, so a refused entry leaves every record as it was.
    for (int k = 0; k < LineCount; ++k) {
        // The first line that does not fit is reported from 1, as in *tooLongLine = 2 for the
        // second line.
        if (!fits(lines[size_t(k)], LineWidth)) {
            if (tooLongLine)
                *tooLongLine = k + 1;
            return StoreResult::LineTooLong;
        }
    }
    if (!fits(customsNumber, CustomsNumberWidth))
        return StoreResult::CustomsNumberTooLong;
    if (!m_table.IsOpen())
        return StoreResult::NotWritten;
    if (m_table.IsReadOnly())
        return StoreResult::WriteProtected;
    // The number after the last entry the caller saw adds one, even when others added
    // entries since: it goes after theirs.
    const bool append = number == m_table.GetKnownRecordCount() + 1;
    // The check of the entry on disk and the write are one step for other writers.
    const CdBaseDocument::WriteLock lock(m_table);
    if (!lock.isLocked())
        return StoreResult::NotWritten;
    const uint32_t known = m_table.GetRecordCount();
    // Only numbers 1 to the count on disk are overwritten; any other number that is not the append
    // number ends with NotWritten.
    if (!append && number >= 1 && number <= known) {
        if (m_table.ReadRecord(number) != number)
            return StoreResult::NotWritten;
        if (expected) {
            const Entry onDisk = entryOfBuffer();
            // Without expected, the record is overwritten unchecked.
            if (onDisk.addressText != expected->addressText || onDisk.customsNumber != expected->customsNumber)
                return StoreResult::ChangedElsewhere;
        }
    } else if (append) {
        m_table.NewRecord();
    } else {
        return StoreResult::NotWritten;
    }
    for (int k = 0; k < LineCount; ++k)
        m_table.SetString(k, lines[size_t(k)]);
    m_table.SetString(LineCount, customsNumber);
    // An appended record is written at the number NewRecord left in the buffer; an overwrite must
    // be written back at exactly the requested number to count as Stored.
    const int64_t written = m_table.WriteRecord(append ? m_table.GetCurrentRecord() : number);
    return written > 0 && (append || written == number) ? StoreResult::Stored : StoreResult::NotWritten;
}
