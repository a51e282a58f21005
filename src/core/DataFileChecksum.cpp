/*
 * Keeps the marker and checksum prefix as function-local statics and computes a position-weighted
 * byte sum. ChecksumTest adds up each fed line and compares the sum with each checksum line.
 */
#include "DataFileChecksum.h"

#include "core/DataFileEscape.h"

namespace datafile {

const QByteArray &marker()
{
    static const QByteArray value("INI$##p-01");
    return value;
}

const QByteArray &checksumPrefix()
{
    static const QByteArray value("INI$##p-01Checksum=");
    return value;
}

quint32 lineChecksum(const QByteArray &logical)
{
    // Each byte is weighted by its 1-based position: "AB" gives 1*65 + 2*66 = 197, and overflow
    // wraps.
    quint32 sum = 0;
    quint32 position = 1;
    for (const char ch : logical)
        sum += position++ * static_cast<unsigned char>(ch);
    return sum;
}

bool isChecksumLine(QByteArrayView line)
{
    return line.startsWith(checksumPrefix());
}

ChecksumTest::Step ChecksumTest::add(QByteArrayView stored, bool hasTilde)
{
    if (!isChecksumLine(stored)) {
        // Most lines hold no escape: the plain sum, which the compiler vectorises.
        m_sum += hasTilde ? storedLineChecksum(stored.data(), stored.size())
                          : lineChecksum(QByteArray::fromRawData(stored.data(), stored.size()));
        return Step::Counted;
    }
    // A checksum line adds nothing to the sum. An unreadable number is refused only before a pass,
    // and a mismatch just leaves the test unpassed.
    bool ok = false;
    const qlonglong number = stored.sliced(checksumPrefix().size()).toLongLong(&ok);
    if (!ok && !m_passed)
        return Step::Refused;
    if (ok && static_cast<quint32>(number) == m_sum)
        m_passed = true;
    return Step::Counted;
}

} // namespace datafile
