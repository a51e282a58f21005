/*
 * Inspects the raw bytes of engines.ini line by line, without the ini reader, to tell whether the
 * file stops inside its last section. It counts bracketed headers. For the current section it
 * collects the lowercase m_ keys, the Macros value and the data of the macro that value names. At
 * the end, endsWhole checks the keys that end a section. dataFileIsSound instead lets clsInifile
 * open the file and reports only whether opening succeeded.
 */
#include "CatalogueFileCheck.h"

#include "catalogue/StoredFields.h"
#include "core/clsInifile.h"

#include <QFile>
#include <QSet>

namespace {
// Returns the lowercase text before the first '=', or empty when there is none or it is empty;
// "M_2_Data=x" gives "m_2_data".
QByteArray lowerKey(QByteArrayView line)
{
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.first(equals).toByteArray().toLower();
}

// The last section of the file, gathered for the check at the end.
struct LastSection {
    bool hasMacrosKey = false;
    QByteArray macrosValue;
    QSet<QByteArray> keys;
    QByteArray lastGroupData; // the coded "M_n_Data" of the declared last macro, once n is known

    void clear() { *this = LastSection(); }

    // The key that ends a section as the program writes it is there.
    bool endsWhole() const
    {
        // With Macros=2 the section needs m_2_data. If that data decodes to comma fields whose
        // third is 3, it also needs m_2_3. A missing, unparsable or non-positive count needs
        // nothing.
        const int macros = ParseInt32(QString::fromLatin1(macrosValue).trimmed(), 0);
        if (macros <= 0)
            return true;
        const QByteArray group = "m_" + QByteArray::number(macros) + '_';
        if (!keys.contains(group + "data"))
            return false;
        const QString data = clsInifile::DecodeStr(QByteArrayView(lastGroupData));
        const CommaFields fields(data);
        const int pairs = fields.size() > 2 ? ParseInt16(fields.at(2), 0) : 0;
        return pairs <= 0 || keys.contains(group + QByteArray::number(pairs));
    }
};
} // namespace

EnginesFileShape inspectEnginesBytes(const QByteArray &bytes)
{
    EnginesFileShape shape;
    shape.readable = true;
    LastSection section;
    bool inSection = false;
    bool earlierHadMacros = false;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line = QByteArrayView(bytes).sliced(pos, end - pos);
        if (line.endsWith('\r'))
            line.chop(1);
        pos = end + 1;
        if (line.startsWith('[')) {
            // Before clearing, note whether any earlier section had a Macros key; a last section
            // lacking one then counts as cut.
            if (inSection)
                earlierHadMacros = earlierHadMacros || section.hasMacrosKey;
            section.clear();
            inSection = true;
            ++shape.sections;
            continue;
        }
        if (!inSection)
            continue;
        const QByteArray key = lowerKey(line);
        if (key.isEmpty())
            continue;
        if (key == "macros") {
            section.hasMacrosKey = true;
            section.macrosValue = line.sliced(key.size() + 1).toByteArray();
        }
        if (key.startsWith("m_")) {
            section.keys.insert(key);
            // Only the data of the macro that Macros names is kept, so Macros must appear before
            // that key to be matched.
            if (key.endsWith("_data"))
                section.lastGroupData = key == "m_" + section.macrosValue.trimmed() + "_data"
                                            ? line.sliced(key.size() + 1).toByteArray()
                                            : section.lastGroupData;
        }
    }
    // Non-empty bytes without a final newline mean the last line was cut. When no header was seen,
    // keysMissing stays false.
    const bool lineCut = !bytes.isEmpty() && !bytes.endsWith('\n');
    const bool keysMissing = inSection && ((earlierHadMacros && !section.hasMacrosKey) || !section.endsWhole());
    shape.cutInsideSection = lineCut || keysMissing;
    return shape;
}

EnginesFileShape inspectEnginesFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return inspectEnginesBytes(bytes);
}

bool dataFileIsSound(const QString &path)
{
    clsInifile ini(QString(), nullptr);
    if (!ini.OpenFile(path, true))
        return false;
    ini.CloseFile();
    return true;
}
