#pragma once

#include <QByteArray>

// The escapes of data file lines. A stored line holds no CR LF; a logical
// line (what callers read and write) may hold any byte.
// Stored escapes: "~~" is a CR LF pair (as in every older file). A literal "~"
// that would otherwise run into an escape (before "~", "^", "|" or a CR) is
// stored as "~^", and a lone CR as "~|", so that every text reads back exactly
// and the checksum, taken over the text before escaping, always agrees.
// A line that would begin with the marker (and so pass for the marker or a
// checksum line) is stored behind a leading "~:", which reads as nothing; so is
// a line that itself begins with "~:".
namespace datafile {

QByteArray escapeLine(const QByteArray &logical);
QByteArray unescapeLine(const QByteArray &stored);

// Whether the way the logical line begins needs escaping (its "~" and CR
// elsewhere are found by the caller while copying it).
bool needsLeadGuard(const char *logical, qsizetype n);
// Whether the stored line can read as a section header: the others need not be unescaped to know.
bool mayBeHeader(const char *stored, qsizetype n);
// lineChecksum(unescapeLine(stored)), in one pass without making the line.
quint32 storedLineChecksum(const char *stored, qsizetype n);

} // namespace datafile
