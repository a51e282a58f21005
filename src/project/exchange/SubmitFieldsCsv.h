#pragma once

#include <QString>
#include <QStringView>

class clsInifile;

// The program's own CSV form of submit fields: a header, then one line per
// field holding its id, value and "1"/"0" for visible, each in double quotes,
// with nothing inside a value escaped.
namespace SubmitFieldsCsv {

inline QString header()
{
    return QStringLiteral("\"Name\",\"Value\",\"Visible\"");
}

// Writes the line of one field; false when the write failed.
bool writeField(clsInifile &out, QStringView id, QStringView value, bool visible);

// One line read back: id, value, and the visibility mark ("1" is visible).
struct Line {
    QString id;
    QString value;
    QString mark;
};

// Splits a line. A line as the export writes it ("id","value","0|1") is read
// back exactly, commas and quotes inside the value included. Any other line
// is cut at its first two commas (at semicolons in a line without a comma),
// and a part that begins with a double quote loses its first and last
// character.
Line splitLine(QStringView line);

} // namespace SubmitFieldsCsv
