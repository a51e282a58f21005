#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The marker line that opens a coded data file and the checksum line that
// ends its data.
namespace datafile {

const QByteArray &marker();
const QByteArray &checksumPrefix();

// The sum wraps around at 32 bits (it is written as a signed 32-bit number);
// writer and reader use the same arithmetic, so large files still pass.
quint32 lineChecksum(const QByteArray &logical);

bool isChecksumLine(QByteArrayView line);

// The test of a coded file's checksum, fed its decoded stored lines in file
// order. Once a checksum line has matched the sum before it, later lines
// cannot undo the pass.
class ChecksumTest
{
public:
    enum class Step { Counted, Refused };
    // `stored` is a decoded line with its escapes; `hasTilde`: it holds a "~".
    // Refused: a checksum line whose number cannot be read, before any pass.
    Step add(QByteArrayView stored, bool hasTilde);
    bool passed() const { return m_passed; }

private:
    quint32 m_sum = 0;
    bool m_passed = false;
};

} // namespace datafile
