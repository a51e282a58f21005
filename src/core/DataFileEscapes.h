#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The two escape rules of stored lines.
//
// The format's own: a CR LF pair is stored as "~~", and every "~~" reads as
// CR LF; nothing else changes. Every file is read this way unless its
// checksum says otherwise, so files written by others read as the format
// defines them.
//
// The program's added escapes carry what the format cannot: a literal "~~",
// a lone CR, a line that would pass for the marker or the checksum line. A
// coded file stores such a line behind a leading "~:" with the added escapes
// ("~^" for a "~" that would run into an escape, "~|" for a lone CR); its
// checksum then matches only when those lines are read with them. Plain files
// carry no checksum, so they are written and read by the format's rule alone.
namespace DataFileEscapes {

// Which rule a coded file's lines are read with, as its checksum tells.
enum class Rule {
    Format,  // every line by the format's rule
    Marked,  // lines behind "~:" with the added escapes, the others by the format's rule
    Added,   // every line with the added escapes (files of earlier versions of the program)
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
QByteArray logicalLine(const QByteArray &stored, Rule rule);

} // namespace DataFileEscapes
