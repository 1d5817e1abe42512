#include "platform/model/ChecksummingReader.h"

#include <QFile>

ChecksummingReader::ChecksummingReader(QFile& file) : m_file(file), m_size(file.size())
{
    // Unbuffered: the reader's own read-ahead is all the buffering there is.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

ChecksummingReader::~ChecksummingReader() = default;

qint64 ChecksummingReader::size() const
{
    return m_size;
}

bool ChecksummingReader::seek(qint64 position)
{
    if (position < 0)
        return false;
    // The file follows at the next read: the reader's last seek, back behind the last byte
    // it took, mostly has no read after it.
    m_position = position;
    m_seekPending = true;
    return QIODevice::seek(position);
}

qint64 ChecksummingReader::readData(char* data, qint64 maxSize)
{
    if (m_seekPending) {
        if (!m_file.seek(m_position))
            return -1;
        m_seekPending = false;
    }
    const qint64 got = m_file.read(data, maxSize);
    if (got <= 0)
        return got;
    const qint64 start = m_position;
    m_position += got;
    if (start <= m_taken && m_position > m_taken) {
        m_checksum.add(data + (m_taken - start), m_position - m_taken);
        m_taken = m_position;
    }
    return got;
}

qint64 ChecksummingReader::writeData(const char*, qint64)
{
    return -1;
}

std::optional<uint64_t> ChecksummingReader::finish() const
{
    if (m_taken != m_size)
        return std::nullopt;
    return m_checksum.value();
}
