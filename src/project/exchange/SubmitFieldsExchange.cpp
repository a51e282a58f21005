/*
 * Moves submit fields between the context's project and CSV or PAD files. Each menu command asks
 * the prompts for a path and hands it to the matching method that takes one. Imports pass
 * readImportFile first, then parse the file and set fields through FieldChanges, which skips the
 * per-field save and saves once at the end. Outcomes are reported through the prompts, and the
 * imports return true only when some field was set.
 */
#include "SubmitFieldsExchange.h"

#include "project/exchange/PadFile.h"
#include "project/exchange/SubmitFieldsCsv.h"

#include "project/AppContext.h"
#include "project/ProjectPaths.h"
#include "core/FileReplace.h"
#include "project/clsProject.h"
#include "core/TextEncoding.h"
#include "core/clsInifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kCsvFilter = QStringLiteral("CSV files (*.csv)|*.csv");
const QString kPadFilter = QStringLiteral("PAD files (*.xml)|*.xml");

// Paths in messages use the platform's separators.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Changes of an import made without a save each, then saved once: a named
// project is written once at the end instead of once per field, with the
// same file as the result; an unnamed one counts as changed.
class FieldChanges
{
public:
    explicit FieldChanges(clsProject &project) : m_project(project) {}

    // m_any is set even when the new value equals the old one, so any() means fields were set, not
    // that they differ.
    void setValue(int index, const QString &value)
    {
        m_project.SetSubmitFieldValue(index, value, true);
        m_any = true;
    }
    void setVisible(int index, bool visible)
    {
        m_project.SetSubmitFieldVisible(index, visible, true);
        m_any = true;
    }
    bool any() const { return m_any; }
    void save()
    {
        if (m_any)
            m_project.EnsureSave(false);
    }

private:
    clsProject &m_project;
    bool m_any = false;
};

} // namespace

SubmitFieldsExchange::SubmitFieldsExchange(AppContext &context) : m_context(context) {}

void SubmitFieldsExchange::tellDone(const QString &text)
{
    m_context.prompts().message(text, QStringLiteral("Done"), Prompts::Icon::Information);
}

void SubmitFieldsExchange::tellProblem(const QString &text)
{
    m_context.prompts().message(text, QString(), Prompts::Icon::Warning);
}

// ---- CSV export ------------------------------------------------------------------

void SubmitFieldsExchange::exportCsv()
{
    // The dialog opens in the projects folder; an empty path ends the command without a message.
    const QString path =
        m_context.prompts().saveFile(QStringLiteral("Save As"), projectsFolder(m_context), kCsvFilter);
    if (!path.isEmpty())
        exportCsvTo(path);
}

bool SubmitFieldsExchange::exportCsvTo(const QString &path)
{
    const clsProject &project = m_context.project();
    clsInifile out(m_context.programFolder(), nullptr);
    const bool created = out.OpenFileWrite(path, false);
    // Each step runs only while all earlier ones succeeded, so writing stops at the first failure.
    bool written = created && out.WriteLine(SubmitFieldsCsv::header());
    for (const clsSubmitField &field : project.SubmitFields())
        written = written && SubmitFieldsCsv::writeField(out, field.id, field.Value, field.Visible);
    written = written && out.CloseFile();
    if (!written) {
        // Never "complete" for a file that was not written.
        tellProblem(QStringLiteral("The submit fields could not be exported to \"%1\".\n\n%2")
                        .arg(shown(path), saveFailureReason(path)));
        return false;
    }
    tellDone(QStringLiteral("CSV export complete."));
    return true;
}

// ---- imports ---------------------------------------------------------------------

bool SubmitFieldsExchange::readImportFile(const QString &path, const QString &kind, QByteArray &bytes)
{
    // Refusal causes, in order: not a regular file, size over the limit by metadata, open failure,
    // read error, more bytes read than the limit, or a NUL byte, which is taken as binary data.
    const QFileInfo info(path);
    const QString unreadable = QStringLiteral("\"%1\" could not be read.").arg(shown(path));
    const QString tooLarge = QStringLiteral("\"%1\" is too large to be a %2 file of submit fields.").arg(shown(path), kind);
    QString problem;
    QFile file(path);
    if (!info.isFile())
        problem = QStringLiteral("\"%1\" is not a file that can be read.").arg(shown(path));
    else if (info.size() > kMaxImportBytes)
        problem = tooLarge;
    else if (!file.open(QIODevice::ReadOnly))
        problem = unreadable;
    else {
        // Reading one byte past the limit catches a file that grew after the size check, without
        // reading all of it: 16,777,217 bytes read means too large.
        bytes = file.read(kMaxImportBytes + 1);
        if (file.error() != QFileDevice::NoError)
            problem = unreadable;
        else if (bytes.size() > kMaxImportBytes)
            problem = tooLarge;
        else if (bytes.contains('\0'))
            problem = QStringLiteral("\"%1\" is not a %2 file: it holds binary data.").arg(shown(path), kind);
    }
    if (problem.isEmpty())
        return true;
    tellProblem(problem + QStringLiteral("\n\nNo submit field was changed."));
    return false;
}

bool SubmitFieldsExchange::importCsv()
{
    const QString path =
        m_context.prompts().openFile(QStringLiteral("Open"), projectsFolder(m_context), kCsvFilter);
    return !path.isEmpty() && importCsvFrom(path);
}

bool SubmitFieldsExchange::importCsvFrom(const QString &path)
{
    QByteArray bytes;
    // For CSV the bytes only serve this check; clsInifile opens the file again below.
    if (!readImportFile(path, QStringLiteral("CSV"), bytes))
        return false;
    // Read as the data file engine reads: a line break stored as "~~" comes
    // back, a coded file is decoded.
    clsInifile in(m_context.programFolder(), nullptr);
    if (!in.OpenFile(path, true)) {
        tellProblem(QStringLiteral("\"%1\" could not be read.\n\nNo submit field was changed.").arg(shown(path)));
        return false;
    }
    QList<SubmitFieldsCsv::Line> lines;
    QString line;
    // The first line is the header and is skipped. Example: an empty or header-only file gives no
    // lines, so no problem is shown, the import is told complete and false is returned.
    const bool hasHeader = in.ReadLine(line);
    while (hasHeader && in.ReadLine(line))
        lines.append(SubmitFieldsCsv::splitLine(line));
    in.CloseFile();

    clsProject &project = m_context.project();
    FieldChanges changes(project);
    // Lines are applied in file order, so a later line for the same id wins.
    for (const SubmitFieldsCsv::Line &entry : std::as_const(lines)) {
        // Every field with this id, letter case counting.
        for (int k = 1; k <= project.SubmitFieldsCount(); ++k) {
            if (project.SubmitFieldID(k) != entry.id)
                continue;
            changes.setValue(k, entry.value);
            // Any mark but "1" hides the field, including the empty mark of a line with fewer than
            // three parts.
            changes.setVisible(k, entry.mark == QLatin1String("1"));
        }
    }
    changes.save();
    // Lines read but none matching a field id count as failure; a file without lines does not.
    if (!lines.isEmpty() && !changes.any()) {
        tellProblem(QStringLiteral("No line of \"%1\" names a submit field of this project.\n\n"
                                   "No submit field was changed.")
                        .arg(shown(path)));
        return false;
    }
    tellDone(QStringLiteral("CSV import complete."));
    return changes.any();
}

bool SubmitFieldsExchange::importPad()
{
    // This dialog opens in the program folder, not the projects folder.
    const QString path = m_context.prompts().openFile(QStringLiteral("Open"), m_context.programFolder(), kPadFilter);
    return !path.isEmpty() && importPadFrom(path);
}

bool SubmitFieldsExchange::importPadFrom(const QString &path)
{
    QByteArray bytes;
    if (!readImportFile(path, QStringLiteral("PAD"), bytes))
        return false;
    // A UTF-8 byte-order mark is dropped before the bytes are turned into text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const PadFile pad(decodeFileText(bytes));
    const QList<PadElement> &table = padElementTable();
    // A file counts as PAD when any table element is present, even an empty one, since element()
    // gives empty text rather than nullopt for it.
    const bool isPad = std::any_of(table.cbegin(), table.cend(),
                                   [&pad](const PadElement &row) { return pad.element(row.element).has_value(); });
    if (!isPad) {
        tellProblem(QStringLiteral("\"%1\" is not a PAD file: it holds none of the elements that fill submit "
                                   "fields.\n\nNo submit field was changed.")
                        .arg(shown(path)));
        return false;
    }

    clsProject &project = m_context.project();
    FieldChanges changes(project);
    for (const PadElement &row : table) {
        // The first field of this id, letter case aside.
        int k = 1;
        // Only the first matching field is changed, so other fields with the same id keep their
        // state.
        while (k <= project.SubmitFieldsCount() &&
               project.SubmitFieldID(k).compare(row.fieldId, Qt::CaseInsensitive) != 0)
            ++k;
        if (k > project.SubmitFieldsCount())
            continue;
        // value_or makes a missing element read the same as an empty one.
        const QString value = pad.element(row.element).value_or(QString());
        if (value.isEmpty()) {
            // A missing or empty element hides the field and keeps its value.
            changes.setVisible(k, false);
        } else {
            changes.setVisible(k, true);
            changes.setValue(k, value);
        }
    }
    // Told complete even when no table field id exists in the project; then nothing was set and
    // false is returned.
    changes.save();
    tellDone(QStringLiteral("PAD import complete."));
    return changes.any();
}
