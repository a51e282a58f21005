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

// The escapes above are the program's own, added to the format's: the format
// stores a CR LF pair as "~~", reads every "~~" as CR LF and changes nothing
// else. Every file reads by the format's rule unless its checksum says
// otherwise, so files written by others read as the format defines them. A
// coded file stores a line the format cannot carry (a literal "~~", a lone
// CR, a line that would pass for the marker or the checksum line) behind a
// leading "~:" with the added escapes; its sum then matches only when those
// lines are read with them. A plain file has no sum to tell by: it is written
// and read by the format's rule alone.
enum class EscapeRule {
    Format, // every line by the format's rule
    Marked, // lines behind "~:" with the added escapes, the others by the format's rule
    Added,  // every line with the added escapes (files of earlier versions of the program)
};

QByteArray formatEscape(const QByteArray &logical);
QByteArray formatUnescape(const QByteArray &stored);
// The format's rule stores `logical` so that it reads back exactly.
bool formatCarries(const QByteArray &logical);
// How a line is stored: in a coded file with the added escapes only where the
// format cannot carry it; in a plain file by the format's rule, a lone CR
// becoming a line break (the format has no other way to keep the line whole).
QByteArray storedLine(const QByteArray &logical, bool coded);
// The logical line of a stored (decoded) line under `rule`.
QByteArray logicalLine(const QByteArray &stored, EscapeRule rule);

} // namespace datafile
