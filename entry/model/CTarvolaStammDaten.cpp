/*
 * Keeps the goods master data in memory as columns of texts, loads them from a DBF table and
 * writes changed entries back while other workstations may write the same file. SelectFile or
 * SelectConfiguredFile fixes the table path and layout kind, Load reads every record into Columns,
 * and AppendRecord or ReplaceRecord mark entries as changed and pending. Save stores each pending
 * entry under the table's write lock and compares the disk record with the hash noted when the
 * entry was loaded or last written. If another writer changed it, Save asks the user, and
 * afterwards it appends the records others added. The older layout spreads the description over
 * several fields, which are joined with CRLF in memory and split again on store.
 */
#include "entry/model/CTarvolaStammDaten.h"

#include "entry/model/EntryEnvironment.h"
#include "entry/model/EntryMessages.h"
#include "platform/model/MessageBox.h"
#include "platform/model/Profile.h"
#include "platform/model/ShellFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHashFunctions>

#include <algorithm>

namespace {

// Line separator used both to join the older layout's description fields and to split them again.
const QString kCrLf = QStringLiteral("\r\n");
// How much of the table one read takes while loading.
constexpr uint32_t kLoadBlockBytes = 256 * 1024;

QString firstLine(const QString& text)
{
    // Names a record in messages by its first description line; a text without a CR is returned
    // whole.
    const qsizetype cr = text.indexOf(u'\r');
    return cr < 0 ? text : text.left(cr);
}

// Splits a description into the lines of the older layout, as many as it has fields;
// what follows them is given back in rest.
QStringList splitIntoLines(const QString& description, int lines, QString& rest)
{
    // Nine line ends are appended so that each of up to nine requested lines finds a CR even when
    // the description has fewer. For example, a two-line description split into three gives its
    // two lines and an empty third. The padding left over ends up in rest and trims to empty, so
    // only real surplus lines make rest non-empty.
    QString text = description;
    for (int i = 0; i < 9; ++i)
        text += kCrLf;
    QStringList result;
    for (int i = 0; i < lines; ++i) {
        qsizetype cr = text.indexOf(u'\r');
        result.append(text.left(cr));
        qsizetype next = cr + 1;
        // A CR without an LF also ends a line; the LF is skipped only when it is present.
        if (next < text.size() && text[next] == u'\n')
            ++next;
        text = text.mid(next);
    }
    rest = text;
    return result;
}

}  // namespace

CTarvolaStammDaten::CTarvolaStammDaten() = default;

CTarvolaStammDaten::~CTarvolaStammDaten()
{
    Table.CloseTable();
}

void CTarvolaStammDaten::SetRecordCount(uint32_t count)
{
    // Keeps Columns, ChangeFlags and RecordNumbers the same length. New texts start empty, and new
    // flags and record numbers start at 0.
    for (QStringList& column : Columns) {
        column.resize(count);
    }
    ChangeFlags.resize(count, 0);
    RecordNumbers.resize(count, 0);
    // Pending and reported indexes at or beyond the new count are dropped, so no later save looks
    // at entries that are gone.
    m_pending.erase(m_pending.lower_bound(int(count)), m_pending.end());
    m_reported.erase(m_reported.lower_bound(int(count)), m_reported.end());
}

int CTarvolaStammDaten::SelectFile(const QString& folder, const QString& fileName, int kind)
{
    // Any other kind leaves path and kind as they were.
    if (kind != KindOlder && kind != KindCurrent)
        return -1;
    // Without a folder (the program has no data folder, already reported) no table.
    TablePath = folder.isEmpty() ? QString() : ShellFolders::findFileIgnoringCase(folder, fileName);
    Kind = uint8_t(kind);
    return 0;
}

void CTarvolaStammDaten::SelectConfiguredFile(EntryEnvironment& environment)
{
    const Profile& profile = environment.profile();
    const QString configured = profile.GetProfileString(QStringLiteral("Settings"), QStringLiteral("StammdatenDatei"));
    // Setting 2 picks the older layout; any other value, including the default 1 when the setting
    // is missing, picks the current one.
    const int kind = profile.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("Stammdaten"), 1) == 2
                         ? KindOlder
                         : KindCurrent;
    // A configured path of more than two characters names the file directly. A shorter one falls
    // back to the data folder and the default file name of the kind.
    if (configured.size() > 2) {
        SelectFile(ShellFolders::folderOf(configured), ShellFolders::fileNameOf(configured), kind);
        return;
    }
    SelectFile(environment.dataFolder(),
               kind == KindOlder ? QStringLiteral("ARTIKEL.DBF") : QStringLiteral("ARTIKEL1.DBF"), kind);
}

int CTarvolaStammDaten::CreateTable()
{
    // Starts from an empty field list so no field of an earlier definition remains. Every field is
    // a character field with its CurrentLayout width and no decimals.
    Table.DeleteContents();
    for (const FieldSpec& field : CurrentLayout)
        Table.AddField(QString::fromLatin1(field.name), 'C', field.width, 0);
    // The table is always created in the current layout, whatever kind was selected, so Kind
    // follows it.
    Kind = KindCurrent;
    return Table.CreateTable(TablePath, 0);
}

uint8_t CTarvolaStammDaten::layoutOfTable() const
{
    const QStringList& names = Table.GetFieldNames();
    // The current layout needs the exact field count, names equal to CurrentLayout in order
    // (ignoring case), and character fields only.
    bool current = names.size() == ColumnCount;
    for (int k = 0; current && k < ColumnCount; ++k)
        current = names[k].compare(QLatin1String(CurrentLayout[size_t(k)].name), Qt::CaseInsensitive) == 0 &&
                  Table.GetFieldType(k) == 'C';
    if (current)
        return KindCurrent;
    // The older layout is recognised by field count and character types alone; its names are not
    // compared.
    bool older = names.size() == OlderFieldCount;
    for (int k = 0; older && k < OlderFieldCount; ++k)
        older = Table.GetFieldType(k) == 'C';
    return older ? KindOlder : KindNone;
}

int CTarvolaStammDaten::Load()
{
    // Everything from an earlier load is discarded first, so a failed load leaves empty columns
    // rather than old data.
    SetRecordCount(0);
    m_pending.clear();
    m_reported.clear();
    m_loadedHashes.clear();
    m_ownAppended.clear();
    m_knownCount = 0;
    // With no valid kind selected, nothing is read and Load returns 0 with no entries.
    if (Kind == KindOlder || Kind == KindCurrent) {
        if (TablePath.isEmpty())
            return -1;
        const QFileInfo info(TablePath);
        // Only a missing file is created. A dangling symbolic link counts as present and is not
        // replaced.
        if (!info.exists() && !info.isSymLink()) {
            const int created = CreateTable();
            Table.CloseTable();
            // A table that cannot be made is reported already; opening it would say so again.
            // One that another workstation made meanwhile is opened as any other.
            if (created != 1 && !QFileInfo::exists(TablePath))
                return -1;
        }
        // Closes whatever the table had open before the file is opened again.
        Table.CloseTable();
        if (Table.OnOpenDocument(TablePath) != 1)
            return -1;
        const uint8_t layout = layoutOfTable();
        if (layout == KindNone) {
            Table.CloseTable();
            MessageBox::show(EntryMessages::noGoodsDataFields().arg(QDir::toNativeSeparators(TablePath)),
                             MessageBox::Ok | MessageBox::IconWarning);
            return -1;
        }
        // Kind follows the file's actual layout, so a selected kind that does not match the file
        // is corrected here.
        Kind = layout;
        const uint32_t count = Table.GetRecordCount();
        SetRecordCount(count);
        // Records another program appends meanwhile are not loaded; one that truncates the
        // file ends the load where its records end (the read fails). Read in large blocks:
        // a read per record costs more than the decoding.
        const uint32_t perBlock = std::max<uint32_t>(1, kLoadBlockBytes / Table.GetRecordLength());
        const uint16_t recordLength = Table.GetRecordLength();
        QByteArray block;
        int loaded = 0;
        while (uint32_t(loaded) < count) {
            const int64_t read =
                Table.ReadRecords(uint32_t(loaded) + 1, std::min(perBlock, count - uint32_t(loaded)), block);
            if (read <= 0)
                break;
            for (int64_t r = 0; r < read; ++r)
                loadRecord(loaded++, block.constData() + r * recordLength);
        }
        // Trims the columns to what was actually read when a read ended early.
        SetRecordCount(uint32_t(loaded));
        // Records beyond this number are left for takeForeignRecords to pick up.
        m_knownCount = uint32_t(loaded);
    }
    // Every flag is cleared, since nothing counts as changed right after loading.
    ChangeFlags.assign(size_t(Columns[0].size()), 0);
    // Entry i was loaded from record i + 1.
    for (size_t i = 0; i < RecordNumbers.size(); ++i)
        RecordNumbers[i] = uint32_t(i + 1);
    return 0;
}

// Decodes the table's current record buffer, as left by a read or a write, and arranges the fields
// into columns the same way loadRecord does.
CTarvolaStammDaten::Texts CTarvolaStammDaten::textsOfBuffer() const
{
    Texts texts;
    if (Kind == KindCurrent) {
        for (int k = 0; k < ColumnCount; ++k)
            Table.GetString(k, texts[size_t(k)]);
        return texts;
    }
    QStringList lines;
    QString text;
    for (int k = 0; k < OlderDescriptionLines; ++k) {
        Table.GetString(k, text);
        lines.append(text);
    }
    // In the older layout, the description fields are joined with CRLF into column 0, and from
    // column 1 on, field OlderDescriptionLines + k - 1 fills column k.
    texts[0] = lines.join(kCrLf);
    for (int k = 1; k < ColumnCount; ++k)
        Table.GetString(OlderDescriptionLines + k - 1, texts[size_t(k)]);
    return texts;
}

// One hash over all column texts in order; it only serves to tell whether a record differs from
// the version noted in m_loadedHashes.
size_t CTarvolaStammDaten::hashOf(const Texts& texts)
{
    return qHashRange(texts.begin(), texts.end());
}

// Decodes raw record bytes from a block read rather than the table buffer, so a load needs no read
// per record.
void CTarvolaStammDaten::loadRecord(int index, const char* record)
{
    if (Kind == KindCurrent) {
        for (int k = 0; k < ColumnCount; ++k)
            Columns[size_t(k)][index] = Table.FieldText(record, k);
        return;
    }
    QStringList lines;
    for (int k = 0; k < OlderDescriptionLines; ++k)
        lines.append(Table.FieldText(record, k));
    Columns[0][index] = lines.join(kCrLf);
    for (int k = 1; k < ColumnCount; ++k)
        Columns[size_t(k)][index] = Table.FieldText(record, OlderDescriptionLines + k - 1);
}

// Column 0 always gets DescriptionLimit, whatever the table's fields are.
int CTarvolaStammDaten::ColumnLimit(int column) const
{
    if (column == 0)
        return DescriptionLimit;
    // An open table whose field count fits its layout gives its real field width; otherwise the
    // width the current layout would create applies.
    if (Table.IsOpen() && Kind == KindOlder && Table.GetFieldCount() == OlderFieldCount)
        return Table.GetFieldLength(OlderDescriptionLines + column - 1);
    if (Table.IsOpen() && Kind == KindCurrent && Table.GetFieldCount() == ColumnCount)
        return Table.GetFieldLength(column);
    return CurrentLayout[size_t(column)].width;
}

QString CTarvolaStammDaten::checkWidths(const std::vector<std::pair<int, QString>>& fields) const
{
    // Widths are compared in the single-byte length that Calculate2 produces, not in QString
    // characters.
    Calculate2 converter;
    for (const auto& [position, text] : fields) {
        QByteArray bytes(text.size() + 1, '\0');
        // Texts longer than MaxTextLength are not converted but counted as 0xFFFF bytes, so they
        // fail against any narrower field.
        const uint16_t length = text.size() > Calculate2::MaxTextLength
                                    ? uint16_t(0xFFFF)
                                    : converter.ToSingleByte(text, bytes.data(), size_t(bytes.size()));
        const uint16_t width = Table.GetFieldLength(position);
        if (length > width)
            return EntryMessages::goodsTextTooLong().arg(Table.GetFieldNames()[position]).arg(width);
    }
    return QString();
}

CTarvolaStammDaten::Outcome CTarvolaStammDaten::storeRecord(int index, bool overwrite, QString& problem, Texts& onDisk)
{
    // Set first so that every failure below carries at least this message.
    problem = EntryMessages::goodsRecordNotWritten();
    const int expectedFields = Kind == KindOlder ? OlderFieldCount : ColumnCount;
    // The open table must still have the field count of the kind, or the field positions would
    // address the wrong fields.
    if (!Table.IsOpen() || Table.GetFieldCount() != expectedFields)
        return Outcome::Failed;

    std::vector<std::pair<int, QString>> fields;
    if (Kind == KindCurrent) {
        for (int k = 0; k < ColumnCount; ++k)
            fields.emplace_back(k, Columns[size_t(k)][index]);
    } else {
        QString rest;
        // A description with more lines than the older layout has fields is refused rather than
        // cut; blank surplus lines are ignored.
        const QStringList lines = splitIntoLines(Columns[0][index], OlderDescriptionLines, rest);
        if (!rest.trimmed().isEmpty()) {
            problem = EntryMessages::goodsDescriptionTooManyLines().arg(OlderDescriptionLines);
            return Outcome::Failed;
        }
        for (int k = 0; k < OlderDescriptionLines; ++k)
            fields.emplace_back(k, lines[k]);
        for (int k = 1; k < ColumnCount; ++k)
            fields.emplace_back(OlderDescriptionLines + k - 1, Columns[size_t(k)][index]);
    }
    // Checked before the buffer is touched, so a refused record changes nothing.
    if (const QString tooLong = checkWidths(fields); !tooLong.isEmpty()) {
        problem = tooLong;
        return Outcome::Failed;
    }

    // The table says why, where it knows more than that the write failed.
    auto failed = [this, &problem]() {
        if (!Table.GetWriteProblem().isEmpty())
            problem = Table.GetWriteProblem();
        return Outcome::Failed;
    };
    // The comparison with the disk and the write are one step for other writers.
    const CdBaseDocument::WriteLock lock(Table);
    if (!lock.isLocked())
        return failed();
    const uint32_t number = RecordNumbers[size_t(index)];
    if (number != 0) {
        // A record number beyond the table's current count, or a record that cannot be read, fails
        // the store.
        if (Table.GetRecordCount() < number || Table.ReadRecord(number) != number)
            return failed();
        const auto loaded = m_loadedHashes.find(index);
        // The comparison happens only when a hash was noted for the entry, and overwrite skips it.
        // For example, an entry loaded as A and edited to B, while the disk now holds C: C's hash
        // differs from A's, so the disk texts go back to the caller for the question.
        if (!overwrite && loaded != m_loadedHashes.end() && hashOf(textsOfBuffer()) != loaded->second) {
            onDisk = textsOfBuffer();
            return Outcome::ChangedElsewhere;
        }
    } else {
        Table.GetRecordCount();
        // Record number 0 means the entry was never on disk, so a new record is appended and its
        // number is taken from GetCurrentRecord.
        Table.NewRecord();
    }
    for (const auto& [position, text] : fields)
        Table.SetString(position, text);
    const int64_t written = Table.WriteRecord(number != 0 ? number : Table.GetCurrentRecord());
    // An existing record must be written back to its own number.
    if (written < 0 || (number != 0 && written != number))
        return failed();
    RecordNumbers[size_t(index)] = uint32_t(written);
    // Own appends are remembered so that takeForeignRecords does not load them a second time.
    if (number == 0)
        m_ownAppended.push_back(uint32_t(written));
    // The written texts become the baseline for the next save's comparison.
    m_loadedHashes[index] = hashOf(textsOfBuffer());
    return Outcome::Stored;
}

int CTarvolaStammDaten::Save()
{
    // Without a valid kind there is no table to write, and Save returns 0.
    if (Kind != KindOlder && Kind != KindCurrent)
        return 0;
    // Only the entries flagged since the last save are looked at, not every flag.
    auto flagged = [this](int i) {
        // An index beyond the columns or the flags counts as not flagged.
        return size_t(i) < ChangeFlags.size() && i < Columns[0].size() && ChangeFlags[size_t(i)] == 1;
    };
    // Write protection is reported only when there is something to write.
    if (std::any_of(m_pending.begin(), m_pending.end(), flagged) && Table.IsReadOnly()) {
        MessageBox::show(EntryMessages::goodsDataWriteProtected().arg(QDir::toNativeSeparators(TablePath)),
                         MessageBox::Ok | MessageBox::IconWarning);
        return -1;
    }
    // Entries added to the columns directly count as new.
    RecordNumbers.resize(size_t(RecordCount()), 0);
    QStringList failures;
    int stillFailing = 0;
    // Iterates over a copy, because m_pending is erased from inside the loop.
    const std::vector<int> pending(m_pending.begin(), m_pending.end());
    for (const int entry : pending) {
        // An index that is pending but no longer flagged is dropped without a write.
        if (!flagged(entry)) {
            m_pending.erase(entry);
            continue;
        }
        const size_t i = size_t(entry);
        QString problem;
        Texts onDisk;
        Outcome outcome = storeRecord(int(i), false, problem, onDisk);
        if (outcome == Outcome::ChangedElsewhere) {
            // Yes keeps the user's texts and overwrites the disk. No takes the disk texts into the
            // columns and counts as stored, so the entry stops being pending.
            const int answer = MessageBox::show(EntryMessages::goodsRecordChangedElsewhere().arg(firstLine(onDisk[0])),
                                                MessageBox::YesNo | MessageBox::IconQuestion);
            if (answer == MessageBox::IdYes) {
                outcome = storeRecord(int(i), true, problem, onDisk);
            } else {
                for (int k = 0; k < ColumnCount; ++k)
                    Columns[size_t(k)][qsizetype(i)] = onDisk[size_t(k)];
                // The disk version becomes the baseline, so the next change is compared against
                // it.
                m_loadedHashes[int(i)] = hashOf(onDisk);
                outcome = Outcome::Stored;
            }
        }
        if (outcome == Outcome::Stored) {
            ChangeFlags[i] = 0;
            m_pending.erase(entry);
            m_reported.erase(entry);
            continue;
        }
        // An entry is tried again at every save, but named only in the first save it failed in.
        if (!m_reported.insert(entry).second) {
            ++stillFailing;
            continue;
        }
        failures.append(
            EntryMessages::goodsRecordProblem().arg(i + 1).arg(firstLine(Columns[0][qsizetype(i)]), problem));
    }
    // Runs after the stores, so the records this save appended are already in m_ownAppended.
    takeForeignRecords();
    if (failures.isEmpty())
        return stillFailing == 0 ? 0 : -1;
    if (stillFailing == 1)
        failures.append(EntryMessages::oneReportedRecordStillUnsaved());
    else if (stillFailing > 1)
        failures.append(EntryMessages::reportedRecordsStillUnsaved().arg(stillFailing));
    MessageBox::show(
        EntryMessages::goodsDataNotAllSaved().arg(QDir::toNativeSeparators(TablePath), failures.join(u'\n')),
        MessageBox::Ok | MessageBox::IconWarning);
    return -1;
}

void CTarvolaStammDaten::takeForeignRecords()
{
    if (!Table.IsOpen())
        return;
    const uint32_t count = Table.GetRecordCount();
    std::sort(m_ownAppended.begin(), m_ownAppended.end());
    // Scans the record numbers after the last known one. For example, with a known count of 10, a
    // table count of 13 and an own append at 12, records 11 and 13 become new unflagged entries
    // and the known count becomes 13.
    uint32_t n = m_knownCount + 1;
    for (; n <= count; ++n) {
        if (std::binary_search(m_ownAppended.begin(), m_ownAppended.end(), n))
            continue;
        // A record that cannot be read ends the scan, and the next save starts again from it.
        if (Table.ReadRecord(n) != n)
            break;
        const Texts texts = textsOfBuffer();
        for (int k = 0; k < ColumnCount; ++k)
            Columns[size_t(k)].append(texts[size_t(k)]);
        ChangeFlags.push_back(0);
        RecordNumbers.push_back(n);
    }
    // n is one past the last record handled, whether the loop stopped at the count or at a failed
    // read.
    m_knownCount = n - 1;
    // Own appends up to the known count lie behind the scan and are dropped; those beyond it stay
    // for the next save.
    m_ownAppended.erase(m_ownAppended.begin(),
                        std::upper_bound(m_ownAppended.begin(), m_ownAppended.end(), m_knownCount));
}

int CTarvolaStammDaten::AppendRecord(const std::array<QString, ColumnCount>& texts)
{
    for (int k = 0; k < ColumnCount; ++k)
        Columns[size_t(k)].append(texts[size_t(k)]);
    // A new entry starts flagged and pending, with record number 0, so the next save appends it.
    ChangeFlags.push_back(1);
    RecordNumbers.push_back(0);
    m_pending.insert(RecordCount() - 1);
    // Cleared so that a failure of this entry is named at the next save.
    m_reported.erase(RecordCount() - 1);
    return RecordCount() - 1;
}

bool CTarvolaStammDaten::ReplaceRecord(int index, const std::array<QString, ColumnCount>& texts)
{
    if (index < 0 || index >= RecordCount())
        return false;
    // What the record held before this change, to notice a colleague's change on saving.
    RecordNumbers.resize(size_t(RecordCount()), 0);
    // Only entries that exist on disk get a baseline. emplace keeps a hash already noted, so
    // repeated edits are compared against the version loaded or last stored.
    if (RecordNumbers[size_t(index)] != 0)
        m_loadedHashes.emplace(index, hashOf(RecordTexts(index)));
    for (int k = 0; k < ColumnCount; ++k)
        Columns[size_t(k)][index] = texts[size_t(k)];
    ChangeFlags[size_t(index)] = 1;
    m_pending.insert(index);
    // Asked to be stored anew: a failure is worth telling again.
    m_reported.erase(index);
    return true;
}

std::array<QString, CTarvolaStammDaten::ColumnCount> CTarvolaStammDaten::RecordTexts(int index) const
{
    std::array<QString, ColumnCount> texts;
    // An index out of range gives all-empty texts.
    if (index < 0 || index >= RecordCount())
        return texts;
    for (int k = 0; k < ColumnCount; ++k)
        texts[size_t(k)] = Columns[size_t(k)][index];
    return texts;
}
