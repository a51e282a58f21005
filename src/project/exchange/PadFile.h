#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// A PAD file (the XML in which software authors describe a program) read for
// the text of its elements. The reader is tolerant of the hand-made files
// found in the wild, and never fetches anything: no DTD, no external entity.
class PadFile
{
public:
    explicit PadFile(QString text);

    // The text of the first element of this name (letter case aside), with
    // the predefined entities, character references and CDATA decoded, line
    // breaks as "\n" and outer blanks trimmed; empty for an empty element;
    // nullopt when the file has no such element.
    std::optional<QString> element(const QString &name) const;

private:
    struct Range {
        qsizetype start;
        qsizetype size;
    };
    QString m_text;
    QHash<QString, Range> m_first; // lower-case name -> its content, decoded when asked for
};

// One row of the PAD import: a PAD element and the submit field it fills.
struct PadElement {
    QString element;
    QString fieldId;
};

// The 71 elements the PAD import reads, in the order it applies them.
const QList<PadElement> &padElementTable();
