#include "platform/model/ChecksummingReader.h"

#include <QByteArray>
#include <QFile>

ChecksummingReader::ChecksummingReader(QFile& file) : m_file(file)
{
    // Unbuffered: the reader's own read-ahead is all the buffering there is.
    QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

ChecksummingReader::~ChecksummingReader() = default;

qint64 ChecksummingReader::size() const
{
    return m_file.size();
}

bool ChecksummingReader::seek(qint64 position)
{
    if (!m_file.seek(position))
        return false;
    m_position = position;
    return QIODevice::seek(position);
}

qint64 ChecksummingReader::readData(char* data, qint64 maxSize)
{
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

std::optional<uint64_t> ChecksummingReader::finish()
{
    if (!m_file.seek(m_taken))
        return std::nullopt;
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = m_file.read(piece.data(), piece.size());
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        m_checksum.add(piece.constData(), got);
        m_taken += got;
    }
    m_position = m_taken;
    return m_checksum.value();
}
