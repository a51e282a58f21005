#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include "core/DataFileEscape.h"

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
// order. The sum is taken under each escape rule at once (lines without a "~"
// read the same under all of them); the first rule whose sum a checksum line
// matches is the file's. Once a checksum line has matched, later lines cannot
// undo the pass. A number that does not read matches nothing.
class ChecksumTest
{
public:
    // `stored` is a decoded line with its escapes; `hasTilde`: it holds a "~".
    void add(QByteArrayView stored, bool hasTilde);
    bool passed() const { return m_rule >= 0; }
    // The rule the sum passed with; the format's own when it did not pass.
    EscapeRule rule() const { return m_rule > 0 ? EscapeRule(m_rule) : EscapeRule::Format; }

private:
    quint32 m_sums[3] = {0, 0, 0}; // by EscapeRule
    int m_rule = -1;
};

} // namespace datafile
