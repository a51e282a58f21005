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

void ChecksumTest::add(QByteArrayView stored, bool hasTilde)
{
    if (!isChecksumLine(stored)) {
        if (!hasTilde) {
            // Most lines hold no escape: the plain sum, which the compiler vectorises.
            const quint32 sum = lineChecksum(QByteArray::fromRawData(stored.data(), stored.size()));
            for (quint32 &total : m_sums)
                total += sum;
            return;
        }
        const QByteArray line = QByteArray::fromRawData(stored.data(), stored.size());
        const quint32 added = storedLineChecksum(stored.data(), stored.size());
        const quint32 format = lineChecksum(formatUnescape(line));
        m_sums[int(EscapeRule::Format)] += format;
        m_sums[int(EscapeRule::Marked)] += line.startsWith("~:") ? added : format;
        m_sums[int(EscapeRule::Added)] += added;
        return;
    }
    bool ok = false;
    const qlonglong number = stored.sliced(checksumPrefix().size()).toLongLong(&ok);
    if (!ok || passed())
        return;
    for (int rule = 0; rule < 3; ++rule) {
        if (static_cast<quint32>(number) == m_sums[rule]) {
            m_rule = rule;
            return;
        }
    }
}

} // namespace datafile
