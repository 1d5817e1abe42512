#include "entry/model/CdBaseDocument.h"

#include "entry/model/EntryMessages.h"
#include "platform/model/Cp1252.h"
#include "platform/model/MessageBox.h"
#include "platform/model/RegularFile.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr char kTerminator = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr char kActive = ' ';
constexpr char kDeleted = '*';
// The smallest header that holds one field: header, one descriptor, terminator.
constexpr int kSmallestHeader = kHeaderSize + kDescriptorSize + 1;
constexpr int kMaxNameLength = 10;
// How long a write waits for another program's write to end; a write holds the lock for
// a record and a header, so only a hung peer keeps it this long.
constexpr qint64 kLockWaitMs = 10000;

uint16_t readU16(const char* p)
{
    return uint16_t(uint8_t(p[0]) | (uint8_t(p[1]) << 8));
}

uint32_t readU32(const char* p)
{
    return uint32_t(uint8_t(p[0])) | (uint32_t(uint8_t(p[1])) << 8) | (uint32_t(uint8_t(p[2])) << 16) |
           (uint32_t(uint8_t(p[3])) << 24);
}

void writeU16(char* p, uint16_t v)
{
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}

void writeU32(char* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = char((v >> (8 * i)) & 0xFF);
}

bool isTrailingSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

bool isTrailingSpaceByte(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool writeAll(QFile& file, qint64 offset, const char* data, qint64 size)
{
    return file.seek(offset) && file.write(data, size) == size;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString vanishedText(const QString& path)
{
    return EntryMessages::tableVanished().arg(nativePath(path));
}

QString replacedText(const QString& path)
{
    return EntryMessages::tableReplaced().arg(nativePath(path));
}

}  // namespace

// What one header read finds; committed to the table only when it is sound.
struct CdBaseDocument::Header {
    uint8_t version = 0;
    Date date;
    uint32_t recordCount = 0;
    uint16_t headerLength = 0;
    uint16_t recordLength = 0;
    QStringList names;
    std::vector<char> types;
    std::vector<uint16_t> lengths;
    std::vector<int16_t> decimals;
};

CdBaseDocument::CdBaseDocument() = default;

CdBaseDocument::~CdBaseDocument()
{
    if (m_file.isOpen())
        m_file.close();
}

void CdBaseDocument::DeleteContents()
{
    m_fieldNames.clear();
    m_fieldTypes.clear();
    m_fieldLengths.clear();
    m_fieldDecimals.clear();
    m_fieldCount = 0;
    m_recordCount = 0;
    m_currentRecord = 0;
    m_modified = false;
    m_newRecord = false;
}

int16_t CdBaseDocument::AddField(const QString& name, char type, uint16_t length, int16_t decimals)
{
    m_fieldNames.append(name.toUpper());
    m_fieldTypes.push_back(type);
    m_fieldLengths.push_back(length);
    m_fieldDecimals.push_back(decimals);
    m_fieldCount = int16_t(m_fieldNames.size());
    return m_fieldCount;
}

void CdBaseDocument::CloseTable()
{
    if (m_file.isOpen())
        m_file.close();
    DeleteContents();
    m_version = 0;
    m_headerLength = 0;
    m_recordLength = MaxRecordLength;
    m_ownHeader = false;
    m_readOnly = false;
    m_lockDepth = 0;
}

void CdBaseDocument::reportOpenError(const QString& path, int defaultMessageId, bool fileRefused) const
{
    QString text;
    if (fileRefused) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            text = EntryMessages::tableNotFound().arg(nativePath(path));
        else if (info.isDir() || !info.isReadable() || !info.isWritable())
            text = EntryMessages::tableAccessDenied().arg(nativePath(path));
    }
    if (text.isEmpty()) {
        text = defaultMessageId == MessageBadFormat ? EntryMessages::unexpectedFileFormat().arg(nativePath(path))
                                                    : EntryMessages::errorOpeningDocument();
    }
    MessageBox::show(text, MessageBox::Ok | MessageBox::IconWarning);
}

int CdBaseDocument::OnOpenDocument(const QString& path)
{
    DeleteContents();
    if (m_file.isOpen())
        m_file.close();
    m_ownHeader = false;
    m_readOnly = false;
    m_lockDepth = 0;
    m_file.setFileName(path);
    // Unbuffered: each record is one read or write, and writes reach the file at once,
    // so other programs see them. A table the clerk may only read is still read; one
    // marked read-only for everyone is left unwritten even by the administrator. Only a
    // regular file is a table, and it is opened without waiting: a FIFO at the path would
    // otherwise hold the program until some writer came.
    const QIODevice::OpenMode mode = QIODevice::Unbuffered;
    const bool markedReadOnly =
        !(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
    const bool folder = QFileInfo(path).isDir();
    bool notRegular = false;
    bool opened =
        !folder && !markedReadOnly && RegularFile::Open(m_file, path, QIODevice::ReadWrite | mode, &notRegular);
    if (!opened && !folder && !notRegular && RegularFile::Open(m_file, path, QIODevice::ReadOnly | mode, &notRegular)) {
        opened = true;
        m_readOnly = true;
    }
    if (notRegular) {
        reportOpenError(path, MessageBadFormat, false);
        return 0;
    }
    if (!opened) {
        reportOpenError(path, MessageOpenFailed, true);
        return 0;
    }
    if (ReadHeader() < 1) {
        m_file.close();
        DeleteContents();
        m_recordLength = MaxRecordLength;
        reportOpenError(path, MessageBadFormat, false);
        return 0;
    }
    m_modified = false;
    m_path = path;
    return 1;
}

bool CdBaseDocument::readHeaderInto(QFile& file, Header& header, QString* problem)
{
    auto fail = [problem](const char* why) {
        if (problem)
            *problem = QString::fromLatin1(why);
        return false;
    };
    const qint64 size = file.size();
    if (size < kHeaderSize)
        return fail("shorter than a header");
    char fixed[kHeaderSize];
    if (!file.seek(0) || file.read(fixed, kHeaderSize) != kHeaderSize)
        return fail("header unreadable");
    header.version = uint8_t(fixed[0]);
    if (header.version != 0x03 && header.version != 0x83)
        return fail("version");
    header.date = {uint8_t(fixed[1]), uint8_t(fixed[2]), uint8_t(fixed[3])};
    header.recordCount = readU32(fixed + 4);
    header.headerLength = readU16(fixed + 8);
    header.recordLength = readU16(fixed + 10);
    if (header.headerLength < kSmallestHeader || header.headerLength > size)
        return fail("header length");
    if (header.recordLength == 0 || header.recordLength > MaxRecordLength)
        return fail("record length");

    QByteArray descriptors(header.headerLength - kHeaderSize, '\0');
    if (file.read(descriptors.data(), descriptors.size()) != descriptors.size())
        return fail("descriptors unreadable");
    // Descriptors end at the terminator; some writers pad the header after it.
    uint32_t fieldsEnd = 1;
    for (qsizetype at = 0; at + kDescriptorSize <= descriptors.size(); at += kDescriptorSize) {
        const char* d = descriptors.constData() + at;
        if (d[0] == kTerminator)
            break;
        const char* nameEnd = static_cast<const char*>(std::memchr(d, '\0', 11));
        header.names.append(Cp1252::decode(QByteArray(d, nameEnd ? int(nameEnd - d) : 11)));
        header.types.push_back(d[11]);
        header.lengths.push_back(uint8_t(d[16]));
        header.decimals.push_back(int16_t(uint8_t(d[17])));
        fieldsEnd += uint8_t(d[16]);
    }
    if (header.names.isEmpty())
        return fail("no fields");
    if (fieldsEnd > header.recordLength)
        return fail("fields longer than the record");
    // Only whole records that the file holds can be read.
    const uint32_t present = uint32_t((size - header.headerLength) / header.recordLength);
    header.recordCount = std::min(header.recordCount, present);
    return true;
}

int CdBaseDocument::ReadHeader()
{
    Header header;
    if (!readHeaderInto(m_file, header, nullptr))
        return 0;
    m_version = header.version;
    m_headerDate = header.date;
    m_recordCount = header.recordCount;
    m_headerLength = header.headerLength;
    m_recordLength = header.recordLength;
    m_fieldNames = header.names;
    m_fieldTypes = header.types;
    m_fieldLengths = header.lengths;
    m_fieldDecimals = header.decimals;
    m_fieldCount = int16_t(m_fieldNames.size());
    return m_version;
}

int CdBaseDocument::CreateTable(const QString& path, int overwrite)
{
    if (m_file.isOpen())
        m_file.close();
    m_currentRecord = 0;
    m_modified = false;
    m_newRecord = false;
    m_readOnly = false;
    m_lockDepth = 0;
    m_writeProblem.clear();
    const QFileInfo info(path);
    if ((info.exists() || info.isSymLink()) && overwrite != 1)
        return 0;

    uint32_t recordLength = 1;
    bool fieldsFit = m_fieldCount > 0 && kHeaderSize * (m_fieldCount + 1) + 1 <= 0xFFFF;
    for (int i = 0; i < m_fieldCount && fieldsFit; ++i) {
        fieldsFit = m_fieldLengths[size_t(i)] >= 1 && m_fieldLengths[size_t(i)] <= 255 && !m_fieldNames[i].isEmpty() &&
                    m_fieldNames[i].size() <= kMaxNameLength;
        recordLength += m_fieldLengths[size_t(i)];
    }
    if (!fieldsFit || recordLength > MaxRecordLength) {
        MessageBox::show(EntryMessages::tableCannotBeCreated().arg(nativePath(path)),
                         MessageBox::Ok | MessageBox::IconWarning);
        return 0;
    }

    m_version = 3;
    m_recordCount = 0;
    m_ownHeader = true;
    m_headerLength = uint16_t(kHeaderSize * m_fieldCount + kHeaderSize + 1);
    m_recordLength = uint16_t(recordLength);
    Made made = Made::Failed;
    if (overwrite == 1) {
        m_file.setFileName(path);
        made = m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::Truncate) ? Made::Created
                                                                                               : Made::Failed;
        if (made == Made::Created && !WriteHeader()) {
            m_file.close();
            QFile::remove(path);
            made = Made::Failed;
        }
    } else {
        made = createNameless(path);
        if (made == Made::Unsupported)
            made = createNamed(path);
        if (made == Made::Unsupported)
            made = createInPlace(path);
    }
    // Another program created the table since we looked (a colleague's first use at the same
    // moment): it is the table asked for.
    if (made == Made::Existed)
        return OnOpenDocument(path);
    if (made != Made::Created) {
        m_version = 0;
        reportOpenError(path, MessageOpenFailed, !info.dir().exists());
        return 0;
    }
    m_path = path;
    return 1;
}

// A new table is written whole into a file without a name and then linked at its path, so
// that nobody opens it with its header half written, and of two programs creating it at
// once exactly one succeeds (the link of the other finds the file there).
CdBaseDocument::Made CdBaseDocument::createNameless(const QString& path)
{
#ifdef O_TMPFILE
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int handle = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (handle < 0)
        return Made::Unsupported;
    if (!m_file.open(handle, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return Made::Unsupported;
    }
    if (!WriteHeader() || ::fsync(handle) != 0) {
        m_file.close();
        return Made::Unsupported;
    }
    const QByteArray self = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(handle);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_FOLLOW) == 0)
        return Made::Created;
    const int error = errno;
    m_file.close();
    // Without /proc, or on a file system without links, another way.
    return error == EEXIST ? Made::Existed : Made::Unsupported;
#else
    Q_UNUSED(path);
    return Made::Unsupported;
#endif
}

// The same with a hidden file of its own name beside the table, removed at once.
CdBaseDocument::Made CdBaseDocument::createNamed(const QString& path)
{
    const QFileInfo info(path);
    const QByteArray target = QFile::encodeName(path);
    const QByteArray start = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName()) + '.';
    QByteArray temporary;
    int handle = -1;
    for (int attempt = 0; attempt < 16 && handle < 0; ++attempt) {
        temporary = start + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        handle = ::open(temporary.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0666);
        if (handle < 0 && errno != EEXIST)
            return Made::Unsupported;
    }
    if (handle < 0)
        return Made::Unsupported;
    if (!m_file.open(handle, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        ::unlink(temporary.constData());
        return Made::Unsupported;
    }
    const bool written = WriteHeader() && ::fsync(handle) == 0;
    const int linked = written ? ::link(temporary.constData(), target.constData()) : -1;
    const int error = errno;
    ::unlink(temporary.constData());
    if (linked == 0)
        return Made::Created;
    m_file.close();
    return written && error == EEXIST ? Made::Existed : Made::Unsupported;
}

// Where no file can be linked: created at its path, the header written at once.
CdBaseDocument::Made CdBaseDocument::createInPlace(const QString& path)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered | QIODevice::NewOnly)) {
        const QFileInfo info(path);
        return info.exists() || info.isSymLink() ? Made::Existed : Made::Failed;
    }
    if (WriteHeader())
        return Made::Created;
    m_file.close();
    QFile::remove(path);
    return Made::Failed;
}

void CdBaseDocument::UpdateHeader()
{
    if (m_version != 0x03 && m_version != 0x83)
        return;
    // The count written is the one on disk now, never an older one of ours.
    const WriteLock lock(*this);
    if (!lock.isLocked() || !refreshRecordCount())
        return;
    if (m_ownHeader)
        WriteHeader();
    else
        writeCountAndDate();
}

bool CdBaseDocument::WriteHeader()
{
    if (!m_file.flush())
        return false;
    StampHeaderDate();
    QByteArray header(kHeaderSize, '\0');
    header[0] = char(0x03);
    header[1] = char(m_headerDate.yearSince1900);
    header[2] = char(m_headerDate.month);
    header[3] = char(m_headerDate.day);
    writeU32(header.data() + 4, m_recordCount);
    m_headerLength = uint16_t(kHeaderSize * m_fieldCount + kHeaderSize + 1);
    uint32_t recordLength = 1;
    for (uint16_t length : m_fieldLengths)
        recordLength += length;
    m_recordLength = uint16_t(recordLength);
    writeU16(header.data() + 8, m_headerLength);
    writeU16(header.data() + 10, m_recordLength);
    if (!writeAll(m_file, 0, header.constData(), header.size()))
        return false;
    m_version = 3;
    return WriteFieldDescriptors() && m_file.flush();
}

bool CdBaseDocument::WriteFieldDescriptors()
{
    QByteArray descriptors(kDescriptorSize * m_fieldCount + 1, '\0');
    for (int i = 0; i < m_fieldCount; ++i) {
        char* d = descriptors.data() + kDescriptorSize * i;
        const QByteArray name = Cp1252::encode(m_fieldNames[i]).left(kMaxNameLength);
        std::memcpy(d, name.constData(), size_t(name.size()));
        d[11] = m_fieldTypes[size_t(i)];
        d[16] = char(m_fieldLengths[size_t(i)] & 0xFF);
        d[17] = char(m_fieldDecimals[size_t(i)] & 0xFF);
    }
    descriptors[descriptors.size() - 1] = kTerminator;
    return writeAll(m_file, kHeaderSize, descriptors.constData(), descriptors.size());
}

// A table written elsewhere keeps every header byte but the date and the count.
bool CdBaseDocument::writeCountAndDate()
{
    StampHeaderDate();
    char bytes[7];
    bytes[0] = char(m_headerDate.yearSince1900);
    bytes[1] = char(m_headerDate.month);
    bytes[2] = char(m_headerDate.day);
    writeU32(bytes + 3, m_recordCount);
    return writeAll(m_file, 1, bytes, sizeof bytes) && m_file.flush();
}

void CdBaseDocument::SetHeaderDate(const Date& date)
{
    m_headerDate = date;
}

void CdBaseDocument::StampHeaderDate()
{
    const QDate today = QDate::currentDate();
    SetHeaderDate({uint16_t(today.year() - 1900), uint16_t(today.month()), uint16_t(today.day())});
}

int64_t CdBaseDocument::ReadRecord(uint32_t n)
{
    if (!m_file.isOpen() || n == 0 || n > m_recordCount)
        return -1;
    if (m_currentRecord != 0 && m_modified) {
        // A new record that was never appended is dropped, not written over another one.
        if (m_currentRecord <= m_recordCount)
            WriteRecord(m_currentRecord);
        m_modified = false;
    }
    const qint64 offset = qint64(m_headerLength) + qint64(n - 1) * m_recordLength;
    if (!m_file.seek(offset))
        return -1;
    m_currentRecord = 0;
    m_newRecord = false;
    std::fill_n(m_buffer.begin(), m_recordLength + 1, '\0');
    if (m_file.read(m_buffer.data(), m_recordLength) != m_recordLength)
        return -1;
    m_currentRecord = n;
    m_modified = false;
    return n;
}

int64_t CdBaseDocument::WriteRecord(uint32_t n)
{
    // The buffer holds texts meant for record n: after a failure it must never be written
    // back into the record it was read from.
    auto fail = [this, n]() -> int64_t {
        if (n != m_currentRecord) {
            m_currentRecord = 0;
            m_modified = false;
            m_newRecord = false;
        }
        return -1;
    };
    if (!m_file.isOpen() || m_readOnly || n == 0 || n > m_recordCount + 1)
        return fail();
    const bool append = n == m_recordCount + 1 || (m_newRecord && n == m_currentRecord);
    const WriteLock lock(*this);
    // Under the lock the count is the file's own: an append goes after records other
    // programs added since we last looked, and a record they removed is not written.
    if (!lock.isLocked() || !refreshRecordCount())
        return fail();
    // The file the path names is the one written, even where the lock was taken earlier.
    if (const PathState state = pathState(); state != PathState::Same) {
        if (state == PathState::Vanished)
            m_writeProblem = vanishedText(m_path);
        return fail();
    }
    // Whole records another program left past the count are kept, and counted.
    if (append)
        m_recordCount += wholeRecordsPastCount();
    const uint32_t target = append ? m_recordCount + 1 : n;
    if (!append && target > m_recordCount)
        return fail();
    if (m_currentRecord == 0)
        blankBuffer();
    m_buffer[0] = kActive;
    const qint64 offset = qint64(m_headerLength) + qint64(target - 1) * m_recordLength;
    const qint64 sizeBefore = m_file.size();
    if (!writeAll(m_file, offset, m_buffer.data(), m_recordLength)) {
        if (target > m_recordCount)
            cutBackAfterFailedAppend(offset, sizeBefore);
        return fail();
    }
    if (target > m_recordCount) {
        const char end = kEndOfFile;
        const uint32_t countBefore = m_recordCount;
        m_recordCount = target;
        if (!writeAll(m_file, offset + m_recordLength, &end, 1) ||
            !(m_ownHeader ? WriteHeader() : writeCountAndDate())) {
            m_recordCount = countBefore;
            cutBackAfterFailedAppend(offset, sizeBefore);
            // The count on disk stays the one before, should the header have been written.
            if (m_ownHeader)
                WriteHeader();
            else
                writeCountAndDate();
            return fail();
        }
    }
    if (!m_file.flush())
        return fail();
    m_modified = false;
    m_newRecord = false;
    m_currentRecord = target;
    return target;
}

uint32_t CdBaseDocument::wholeRecordsPastCount()
{
    // A record begins with its delete mark; the end mark or anything else ends the records.
    const qint64 size = m_file.size();
    uint32_t found = 0;
    for (qint64 at = qint64(m_headerLength) + qint64(m_recordCount) * m_recordLength; at + m_recordLength <= size;
         at += m_recordLength) {
        char mark = 0;
        if (!m_file.seek(at) || m_file.read(&mark, 1) != 1 || (mark != kActive && mark != kDeleted))
            break;
        ++found;
    }
    return found;
}

void CdBaseDocument::cutBackAfterFailedAppend(qint64 offset, qint64 sizeBefore)
{
    // Readers that read to the end of the file would take what stayed of the record for one
    // more. The end mark goes back where it was, in space the file held before.
    const bool endMark = sizeBefore > offset;
    if (::ftruncate(m_file.handle(), offset + (endMark ? 1 : 0)) == 0 && endMark) {
        const char end = kEndOfFile;
        writeAll(m_file, offset, &end, 1);
    }
}

int64_t CdBaseDocument::NewRecord()
{
    if (!m_file.isOpen())
        return -1;
    if (m_currentRecord != 0 && m_modified && !m_newRecord && m_currentRecord <= m_recordCount)
        WriteRecord(m_currentRecord);
    blankBuffer();
    m_currentRecord = m_recordCount + 1;
    m_modified = false;
    m_newRecord = true;
    return m_currentRecord;
}

void CdBaseDocument::blankBuffer()
{
    std::fill_n(m_buffer.begin(), m_recordLength, kActive);
    m_buffer[m_recordLength] = '\0';
}

void CdBaseDocument::checkPosition(int position) const
{
    if (position < 0 || position >= m_fieldCount)
        throw std::invalid_argument("CdBaseDocument: field position outside the table");
}

uint16_t CdBaseDocument::GetFieldOffset(int position) const
{
    uint32_t offset = 1;
    for (int i = 0; i < position && i < m_fieldCount; ++i)
        offset += m_fieldLengths[size_t(i)];
    return uint16_t(offset);
}

char CdBaseDocument::GetFieldType(int position) const
{
    checkPosition(position);
    return m_fieldTypes[size_t(position)];
}

uint16_t CdBaseDocument::GetFieldLength(int position) const
{
    checkPosition(position);
    return m_fieldLengths[size_t(position)];
}

QByteArray CdBaseDocument::GetStringBytes(int position) const
{
    checkPosition(position);
    if (m_currentRecord == 0)
        return {};
    const char* start = m_buffer.data() + GetFieldOffset(position);
    const uint16_t length = m_fieldLengths[size_t(position)];
    const char* end = static_cast<const char*>(std::memchr(start, '\0', length));
    return QByteArray(start, end ? int(end - start) : int(length));
}

int CdBaseDocument::GetString(int position, QString& out) const
{
    checkPosition(position);
    out.clear();
    if (m_currentRecord == 0)
        return ResultNoRecord;
    if (m_fieldTypes[size_t(position)] != 'C')
        return ResultNotCharacter;
    out = Cp1252::decode(GetStringBytes(position));
    qsizetype end = out.size();
    while (end > 0 && isTrailingSpace(out[end - 1]))
        --end;
    out.truncate(end);
    return 0;
}

int CdBaseDocument::SetString(int position, const QString& text)
{
    checkPosition(position);
    if (m_currentRecord == 0)
        return ResultNoRecord;
    if (m_fieldTypes[size_t(position)] != 'C')
        return ResultNotCharacter;
    // No field holds more than 255 bytes, and the converter gives nothing for a text
    // beyond its limit: such a text is too long, never stored empty.
    if (text.size() > Calculate2::MaxTextLength)
        return ResultTooLong;
    // Each UTF-16 unit gives at most one byte, so the buffer never cuts the text.
    QByteArray bytes(text.size() + 1, '\0');
    const uint16_t length = m_converter.ToSingleByte(text, bytes.data(), size_t(bytes.size()));
    bytes.truncate(length);
    return SetStringBytes(position, bytes);
}

int CdBaseDocument::SetStringBytes(int position, const QByteArray& bytes)
{
    checkPosition(position);
    if (m_currentRecord == 0)
        return ResultNoRecord;
    if (m_fieldTypes[size_t(position)] != 'C')
        return ResultNotCharacter;
    const uint16_t length = m_fieldLengths[size_t(position)];
    if (bytes.size() > length)
        return ResultTooLong;
    char* start = m_buffer.data() + GetFieldOffset(position);
    std::fill_n(start, length, ' ');
    std::memcpy(start, bytes.constData(), size_t(bytes.size()));
    m_modified = true;
    return 0;
}

int64_t CdBaseDocument::ReadRecords(uint32_t first, uint32_t count, QByteArray& out)
{
    out.clear();
    if (!m_file.isOpen() || first == 0 || first > m_recordCount)
        return -1;
    if (m_currentRecord != 0 && m_modified) {
        if (m_currentRecord <= m_recordCount)
            WriteRecord(m_currentRecord);
        m_modified = false;
    }
    count = std::min(count, m_recordCount - first + 1);
    const qint64 offset = qint64(m_headerLength) + qint64(first - 1) * m_recordLength;
    out.resize(qsizetype(count) * m_recordLength);
    if (!m_file.seek(offset)) {
        out.clear();
        return -1;
    }
    const qint64 got = m_file.read(out.data(), out.size());
    if (got < 0) {
        out.clear();
        return -1;
    }
    const int64_t records = got / m_recordLength;
    out.truncate(qsizetype(records) * m_recordLength);
    return records;
}

QString CdBaseDocument::FieldText(const char* record, int position) const
{
    checkPosition(position);
    if (m_fieldTypes[size_t(position)] != 'C')
        return QString();
    const char* start = record + GetFieldOffset(position);
    const uint16_t length = m_fieldLengths[size_t(position)];
    const char* zero = static_cast<const char*>(std::memchr(start, '\0', length));
    qsizetype size = zero ? qsizetype(zero - start) : qsizetype(length);
    // The white space the decoded text would lose is the same bytes in code page 1252.
    while (size > 0 && isTrailingSpaceByte(start[size - 1]))
        --size;
    if (size == 0)
        return QString();
    QString text(size, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i)
        to[i] = uint8_t(start[i]) < 0x80 ? char16_t(start[i]) : Cp1252::toUnicode(uint8_t(start[i]));
    return text;
}

uint32_t CdBaseDocument::GetRecordCount()
{
    if (m_file.isOpen())
        refreshRecordCount();
    return m_recordCount;
}

bool CdBaseDocument::refreshRecordCount()
{
    // Records appended by another program become visible; a header that changed its
    // layout under us, or cannot be read, leaves the count we had.
    Header header;
    if (!readHeaderInto(m_file, header, nullptr) || !hasLayoutOf(header))
        return false;
    // A new record in the buffer keeps the number after the last record.
    if (m_newRecord)
        m_currentRecord = header.recordCount + 1;
    m_recordCount = header.recordCount;
    return true;
}

bool CdBaseDocument::hasLayoutOf(const Header& header) const
{
    return header.headerLength == m_headerLength && header.recordLength == m_recordLength &&
           header.names == m_fieldNames && header.lengths == m_fieldLengths && header.types == m_fieldTypes;
}

bool CdBaseDocument::lockHandle(int handle, int& command)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    // Locks of the open file, not of the process, where the system has them: two tables
    // of one program on one file then keep each other out too.
#ifdef F_OFD_SETLK
    command = F_OFD_SETLK;
#else
    command = F_SETLK;
#endif
    QElapsedTimer waited;
    waited.start();
    unsigned long pause = 100;
    while (::fcntl(handle, command, &lock) != 0) {
        if (errno == EINTR)
            continue;
#ifdef F_OFD_SETLK
        if (errno == EINVAL && command == F_OFD_SETLK) {
            command = F_SETLK;
            continue;
        }
#endif
        if ((errno != EACCES && errno != EAGAIN) || waited.elapsed() > kLockWaitMs)
            return false;
        QThread::usleep(pause);
        pause = std::min<unsigned long>(pause * 2, 5000);
    }
    return true;
}

void CdBaseDocument::unlockHandle(int handle, int command)
{
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    ::fcntl(handle, command, &lock);
}

bool CdBaseDocument::LockForWriting()
{
    if (m_lockDepth > 0) {
        ++m_lockDepth;
        return true;
    }
    m_writeProblem.clear();
    if (!m_file.isOpen() || m_readOnly)
        return false;
    int command = 0;
    if (!lockHandle(m_file.handle(), command))
        return false;
    m_lockCommand = command;
    m_lockDepth = 1;
    // Sync clients and restores rename another file over the table: what is written must
    // reach the file the path names now, never the one they removed.
    for (int attempt = 0; attempt < 3; ++attempt) {
        switch (pathState()) {
        case PathState::Same: return true;
        case PathState::Vanished: m_writeProblem = vanishedText(m_path); break;
        case PathState::Replaced:
            if (reopenReplaced())
                continue;
            break;
        }
        break;
    }
    UnlockAfterWriting();
    return false;
}

void CdBaseDocument::UnlockAfterWriting()
{
    if (m_lockDepth == 0 || --m_lockDepth > 0)
        return;
    if (m_file.isOpen())
        unlockHandle(m_file.handle(), m_lockCommand);
}

CdBaseDocument::PathState CdBaseDocument::pathState() const
{
    struct stat atPath {};
    struct stat open {};
    if (::stat(QFile::encodeName(m_path).constData(), &atPath) != 0)
        return PathState::Vanished;
    if (::fstat(m_file.handle(), &open) != 0)
        return PathState::Same;
    return atPath.st_dev == open.st_dev && atPath.st_ino == open.st_ino ? PathState::Same : PathState::Replaced;
}

bool CdBaseDocument::reopenReplaced()
{
    // Without blocking: the path may now name a pipe.
    const int handle = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0) {
        m_writeProblem = errno == ENOENT ? vanishedText(m_path) : replacedText(m_path);
        return false;
    }
    struct stat status {};
    QFile candidate;
    Header header;
    int command = 0;
    const bool usable =
        ::fstat(handle, &status) == 0 && S_ISREG(status.st_mode) &&
        candidate.open(handle, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::DontCloseHandle) &&
        lockHandle(handle, command) && readHeaderInto(candidate, header, nullptr) && hasLayoutOf(header);
    candidate.close();
    if (!usable) {
        // Closing lets go of a lock taken on it.
        ::close(handle);
        m_writeProblem = replacedText(m_path);
        return false;
    }
    // The removed file is let go; the one at the path is the table from now on, locked. Its
    // header was written elsewhere: only its count and date are rewritten.
    unlockHandle(m_file.handle(), m_lockCommand);
    m_file.close();
    if (!m_file.open(handle, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        m_lockDepth = 0;
        m_writeProblem = replacedText(m_path);
        return false;
    }
    m_lockCommand = command;
    m_ownHeader = false;
    if (m_newRecord)
        m_currentRecord = header.recordCount + 1;
    m_recordCount = header.recordCount;
    return true;
}

uint32_t CdBaseDocument::GetCurrentRecord() const
{
    return m_currentRecord;
}
