/*
 * Writes the three HTML report pages through a clsInifile opened for writing, one WriteLine per
 * line of markup. writeReport opens the file, restricts a login report to its owner, hands a
 * ReportLines writer to the chosen page writer and commits by closing the file. ReportLines
 * escapes every outside text through its own HtmlText buffers, and forEachEngineWithTexts walks
 * the catalogue while prefetching engines ahead. The submission page lists every engine twice: the
 * second time grouped by status, by capturing the first pass's written bytes and writing them
 * again in group order.
 */
#include "SubmissionReports.h"

#include "reports/ReportHtml.h"

#include "catalogue/EngineCatalogue.h"
#include "catalogue/SubmitStatuses.h"
#include "core/clsInifile.h"


#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr QStringView kTableStart = u"<table border=\"0\" width=\"100%\">";

// The status cell of each status, made once from the status table.
const std::array<QString, 4> &statusTexts()
{
    // Indexed by the status value, so every status in kSubmitStatuses must lie in 0 to 3. A bold
    // status has its name wrapped in <b> before the colour is put around it.
    static const std::array<QString, 4> texts = [] {
        std::array<QString, 4> made;
        for (const SubmitStatusInfo &info : kSubmitStatuses) {
            const QString name = info.boldInReports ? QStringLiteral("<b>%1</b>").arg(info.name) : info.name.toString();
            made[size_t(info.status)] = QStringLiteral("<font color=\"%1\">%2</font>").arg(info.htmlColour, name);
        }
        return made;
    }();
    return texts;
}

QStringView statusText(qint16 status)
{
    // A status with no entry in the table gives an empty cell.
    return submitStatusInfo(status) ? QStringView(statusTexts()[size_t(status)]) : QStringView();
}

QStringView loginTypeText(bool commonLogin)
{
    return commonLogin ? QStringView(u"<font color=\"gray\">Common</font>")
                       : QStringView(u"<font color=\"navy\">Individual</font>");
}

// Calls `visit` with every engine in catalogue order, fetching the name and
// home page of an engine a few places ahead: a large catalogue's texts are
// spread over memory that is not in the processor's cache.
template <typename Visit>
void forEachEngineWithTexts(const EngineCatalogue &catalogue, Visit &&visit)
{
    constexpr int kAhead = 16;
    const int count = catalogue.count();
    for (int i = 0; i < count; ++i) {
        // Engines two strides (32 places) ahead get their prefetch() call, and the name, address
        // and login texts of the engine one stride (16 places) ahead are fetched. At i = 0 that is
        // engine 32, then engine 16's texts. Near the end both checks keep the index inside the
        // catalogue.
        if (i + 2 * kAhead < count)
            catalogue.at(i + 2 * kAhead).prefetch();
        if (i + kAhead < count) {
            const clsSearchEngine &ahead = catalogue.at(i + kAhead);
            __builtin_prefetch(ahead.Name().constData());
            __builtin_prefetch(ahead.BaseURL().constData());
            __builtin_prefetch(ahead.Username().constData());
            __builtin_prefetch(ahead.Password().constData());
        }
        visit(catalogue.at(i));
    }
}

// Writes the lines of one report; every text from outside is escaped on the
// way, into buffers reused from engine to engine.
class ReportLines
{
public:
    // One HtmlText per column, since each returned view lasts only until that buffer's next use; a
    // name and a user name escaped for the same line must not share a buffer.
    explicit ReportLines(clsInifile &ini) : m_ini(ini) {}

    void head(QStringView title, const QString &projectName, bool table)
    {
        m_ini.WriteLine({u"<html><head><meta charset=\"utf-8\"><title>", title, u"</title></head><body>"});
        // The `table` flag opens either a table or a paragraph, and each page's closing line must
        // match it.
        m_ini.WriteLine({u"<h1>", title, u"</h1><h2>Project: ", m_name(projectName), u"</h2>",
                         table ? kTableStart : QStringView(u"<p>")});
    }

    void submissionHeader()
    {
        line(u"<tr bgcolor=\"silver\"><td>Search engine</td><td>Status</td><td>Submitted</td><td>URL</td></tr>");
    }

    void submissionRow(const clsSearchEngine &engine)
    {
        const QStringView name = m_name(engine.Name());
        const QStringView status = statusText(engine.SubmitStatus());
        // A year of 0 stands for no submission date and shows N/A; otherwise the date is written
        // month/day/year.
        if (engine.SubmitYear() != 0) {
            const clsInifile::Number month(engine.SubmitMonth());
            const clsInifile::Number day(engine.SubmitDay());
            const clsInifile::Number year(engine.SubmitYear());
            m_ini.WriteLine({u"<tr><td>", name, u"</td><td>", status, u"</td><td>", month, u"/", day, u"/", year,
                             u"</td>"});
        } else {
            m_ini.WriteLine({u"<tr><td>", name, u"</td><td>", status,
                             u"</td><td><font color=\"gray\">N/A</font></td>"});
        }
        // The address cell closes the row with </tr>, so each row writer leaves the row open for
        // it.
        addressCell(engine.BaseURL());
    }

    void loginsHeader()
    {
        line(u"<tr bgcolor=\"silver\"><td>Search engine</td><td>User name</td><td>Password</td>"
             u"<td>Login type</td><td>URL</td></tr>");
    }

    void loginsRow(const clsSearchEngine &engine)
    {
        m_ini.WriteLine({u"<tr><td>", m_name(engine.Name()), u"</td><td>", m_user(engine.Username()), u"</td><td>",
                         m_password(engine.Password()), u"</td><td>", loginTypeText(engine.CommonLogin()),
                         u"</td>"});
        addressCell(engine.BaseURL());
    }

    void line(QStringView text) { m_ini.WriteLine({text}); }

private:
    // Only a web address becomes a link; anything else is shown as text.
    void addressCell(const QString &address)
    {
        const QStringView shown = m_address(address);
        // The test is made on the raw address; the escaped form goes into both the href and the
        // shown text.
        if (isWebAddress(address))
            m_ini.WriteLine({u"<td><a href=\"", shown, u"\" target=\"_blank\">", shown, u"</a></td></tr>"});
        else
            m_ini.WriteLine({u"<td>", shown, u"</td></tr>"});
    }

    clsInifile &m_ini;
    HtmlText m_name;
    HtmlText m_user;
    HtmlText m_password;
    HtmlText m_address;
};

void writeSubmission(clsInifile &ini, ReportLines &out, const EngineCatalogue &catalogue,
                     const QString &projectName)
{
    out.head(u"Submission report", projectName, true);
    out.submissionHeader();
    // The same rows again, grouped by status, so the page reads sorted
    // without any script: Unknown, OK, Later, Failed, then any other status.
    // Each row is formed once and its stored bytes written again; they are
    // kept in chunks of rows.
    constexpr int kChunkRows = 128;
    std::array<std::vector<int>, 5> groups;
    std::vector<StoredLines> chunks;
    std::vector<qsizetype> starts; // of each row in its chunk
    starts.reserve(size_t(catalogue.count()));
    int rows = 0;
    forEachEngineWithTexts(catalogue, [&](const clsSearchEngine &engine) {
        // Capture starts at rows 0, 128, 256 and so on and ends after every 128th row, so each
        // StoredLines holds at most 128 rows. starts records each row's offset within its chunk.
        if (rows % kChunkRows == 0)
            ini.BeginCapture();
        starts.push_back(ini.CapturedSize());
        out.submissionRow(engine);
        const qint16 status = engine.SubmitStatus();
        // Statuses 0 to 3 go to their own group, in the order of the status values; any other
        // value goes to group 4, listed last.
        groups[status >= 0 && status < 4 ? size_t(status) : 4].push_back(rows);
        if (++rows % kChunkRows == 0)
            chunks.push_back(ini.EndCapture());
    });
    // A final partial chunk is closed here: with 300 rows, the chunks hold rows 0-127, 128-255 and
    // 256-299.
    if (rows % kChunkRows != 0)
        chunks.push_back(ini.EndCapture());
    // A failed write keeps nothing; the rows are then formed again, for a file that fails anyway.
    const bool kept = std::none_of(chunks.cbegin(), chunks.cend(), [](const StoredLines &c) { return c.isNull(); });

    out.line(u"</table>");
    out.line(u"<h2 id=\"by-status\">By status</h2><table border=\"0\" width=\"100%\">");
    out.submissionHeader();
    for (const auto &group : groups) {
        for (const int at : group) {
            if (!kept) {
                out.submissionRow(catalogue.at(at));
                continue;
            }
            const StoredLines &chunk = chunks[size_t(at / kChunkRows)];
            const qsizetype start = starts[size_t(at)];
            // A row ends where the next row of its chunk starts, unless it is the last of a chunk
            // or of all rows. With 300 rows, rows 127 and 299 run to the end of their chunk's
            // bytes.
            const bool lastInChunk = (at + 1) % kChunkRows == 0 || at + 1 == rows;
            const qsizetype end = lastInChunk ? chunk.bytes.size() : starts[size_t(at) + 1];
            // The row's stored bytes are viewed in place by fromRawData, not copied, and written
            // out again as captured.
            ini.WriteCaptured({QByteArray::fromRawData(chunk.bytes.constData() + start, end - start), 0, chunk.coded});
        }
    }
    out.line(u"</table></body></html>");
}

void writeLogins(ReportLines &out, const EngineCatalogue &catalogue, const QString &projectName)
{
    out.head(u"User names and passwords", projectName, true);
    out.loginsHeader();
    forEachEngineWithTexts(catalogue, [&](const clsSearchEngine &engine) { out.loginsRow(engine); });
    out.line(u"</table></body></html>");
}

// The four shares as bars: plain SVG inside the page, no script, nothing fetched.
void writeShareBars(clsInifile &ini, const std::array<int, 4> &shares)
{
    // At 3 pixels per percent a full 100% bar is 300 pixels wide from x = 60, and its label at 60
    // + 300 + 6 = 366 still fits in the 420-pixel width. The height is four rows of 28.
    constexpr int kRow = 28;
    constexpr int kBarX = 60;
    constexpr int kScale = 3; // pixels per percent
    ini.WriteLine({u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"420\" height=\"",
                   clsInifile::Number(4 * kRow), u"\" role=\"img\" aria-label=\"Share of engines by status\">"});
    for (size_t i = 0; i < shares.size(); ++i) {
        const int top = int(i) * kRow;
        const int width = shares[i] * kScale;
        ini.WriteLine({u"<text x=\"0\" y=\"", clsInifile::Number(top + 18),
                       u"\" font-family=\"sans-serif\" font-size=\"14\">", kSubmitStatuses[i].shortName, u"</text>"
                       u"<rect x=\"", clsInifile::Number(kBarX), u"\" y=\"", clsInifile::Number(top + 4),
                       u"\" width=\"", clsInifile::Number(width), u"\" height=\"20\" fill=\"", kSubmitStatuses[i].htmlColour, u"\"/>"
                       u"<text x=\"", clsInifile::Number(kBarX + width + 6), u"\" y=\"",
                       clsInifile::Number(top + 18), u"\" font-family=\"sans-serif\" font-size=\"14\">",
                       clsInifile::Number(shares[i]), u"%</text>"});
    }
    ini.WriteLine({u"</svg>"});
}

void writeStatistics(clsInifile &ini, ReportLines &out, const EngineCatalogue &catalogue,
                     const QString &projectName)
{
    const StatusCounts counts = countStatuses(catalogue);
    out.head(u"Submission statistics", projectName, false);
    // The order must match kSubmitStatuses, whose short names and colours label each line and bar.
    const std::array<qint64, 4> values{counts.unknown, counts.ok, counts.later, counts.failed};
    std::array<int, 4> shares{};
    for (size_t i = 0; i < values.size(); ++i) {
        // Each share is rounded on its own, so the four need not add up to 100. Engines with other
        // statuses count only in the total.
        shares[i] = sharePercent(values[i], counts.total);
        ini.WriteLine({kSubmitStatuses[i].shortName, u" : ", clsInifile::Number(values[i]), u" engine(s) - ", clsInifile::Number(shares[i]),
                       u"%<br>"});
    }
    // An empty catalogue has no whole to be 100% of.
    ini.WriteLine({u"<br><b>Total : ", clsInifile::Number(counts.total), u" engine(s) - ",
                   counts.total > 0 ? QStringView(u"100") : QStringView(u"0"), u"%</b><br>"});
    writeShareBars(ini, shares);
    out.line(u"</p></body></html>");
}

} // namespace

// Names match exactly, letter case included; anything else gives no kind.
std::optional<ReportKind> reportKindByName(QStringView name)
{
    if (name == u"submission")
        return ReportKind::Submission;
    if (name == u"statistics")
        return ReportKind::Statistics;
    if (name == u"logins")
        return ReportKind::Logins;
    return std::nullopt;
}

StatusCounts countStatuses(const EngineCatalogue &catalogue)
{
    StatusCounts counts;
    catalogue.forEachEngine([&counts](const clsSearchEngine &engine) {
        switch (engine.SubmitStatus()) {
        case clsSearchEngine::StatusUnknown: ++counts.unknown; break;
        case clsSearchEngine::StatusOK: ++counts.ok; break;
        case clsSearchEngine::StatusLater: ++counts.later; break;
        case clsSearchEngine::StatusFailed: ++counts.failed; break;
        default: break;
        }
        ++counts.total;
    });
    return counts;
}

bool writeReport(ReportKind kind, const EngineCatalogue &catalogue, const QString &projectName,
                 const QString &programFolder, const QString &path, bool *created)
{
    if (created)
        *created = false;
    clsInifile ini(programFolder, nullptr);
    if (!ini.OpenFileWrite(path, false))
        return false;
    // From here on `created` is true, even if the write later fails.
    if (created)
        *created = true;
    // The login report holds passwords; a file that cannot be kept private is
    // dropped unwritten (a file never closed is never committed).
    if (kind == ReportKind::Logins && !ini.RestrictToOwner())
        return false;
    ReportLines out(ini);
    switch (kind) {
    case ReportKind::Submission: writeSubmission(ini, out, catalogue, projectName); break;
    case ReportKind::Statistics: writeStatistics(ini, out, catalogue, projectName); break;
    case ReportKind::Logins: writeLogins(out, catalogue, projectName); break;
    }
    // Only a successful close commits the file, so its result is the report's result.
    return ini.CloseFile();
}
