#include "SubmissionReports.h"

#include "reports/ReportHtml.h"

#include "catalogue/EngineCatalogue.h"
#include "core/clsInifile.h"


#include <array>
#include <vector>

namespace {

constexpr QStringView kTableStart = u"<table border=\"0\" width=\"100%\">";

QStringView statusText(qint16 status)
{
    switch (status) {
    case clsSearchEngine::StatusUnknown: return u"<font color=\"gray\">Unknown</font>";
    case clsSearchEngine::StatusOK: return u"<font color=\"green\"><b>OK</b></font>";
    case clsSearchEngine::StatusLater: return u"<font color=\"blue\"><b>Later</b></font>";
    case clsSearchEngine::StatusFailed: return u"<font color=\"red\"><b>Failed</b></font>";
    default: return {};
    }
}

QStringView loginTypeText(bool commonLogin)
{
    return commonLogin ? QStringView(u"<font color=\"gray\">Common</font>")
                       : QStringView(u"<font color=\"navy\">Individual</font>");
}

// Writes the lines of one report; every text from outside is escaped on the
// way, into buffers reused from engine to engine.
class ReportLines
{
public:
    explicit ReportLines(clsInifile &ini) : m_ini(ini) {}

    void head(QStringView title, const QString &projectName, bool table)
    {
        m_ini.WriteLine({u"<html><head><meta charset=\"utf-8\"><title>", title, u"</title></head><body>"});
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

void writeSubmission(ReportLines &out, const EngineCatalogue &catalogue, const QString &projectName)
{
    out.head(u"Submission report", projectName, true);
    out.submissionHeader();
    // The same rows again, grouped by status, so the page reads sorted
    // without any script: Unknown, OK, Later, Failed, then any other status.
    std::array<std::vector<const clsSearchEngine *>, 5> groups;
    for (auto &group : groups)
        group.reserve(size_t(catalogue.count()));
    catalogue.forEachEngine([&](const clsSearchEngine &engine) {
        out.submissionRow(engine);
        const qint16 status = engine.SubmitStatus();
        groups[status >= 0 && status < 4 ? size_t(status) : 4].push_back(&engine);
    });
    out.line(u"</table>");
    out.line(u"<h2 id=\"by-status\">By status</h2><table border=\"0\" width=\"100%\">");
    out.submissionHeader();
    for (const auto &group : groups)
        for (const clsSearchEngine *engine : group)
            out.submissionRow(*engine);
    out.line(u"</table></body></html>");
}

void writeLogins(ReportLines &out, const EngineCatalogue &catalogue, const QString &projectName)
{
    out.head(u"User names and passwords", projectName, true);
    out.loginsHeader();
    catalogue.forEachEngine([&](const clsSearchEngine &engine) { out.loginsRow(engine); });
    out.line(u"</table></body></html>");
}

// The four shares as bars: plain SVG inside the page, no script, nothing fetched.
void writeShareBars(clsInifile &ini, const std::array<int, 4> &shares)
{
    static constexpr std::array<QStringView, 4> labels{u"None", u"OK", u"Later", u"Failed"};
    static constexpr std::array<QStringView, 4> colors{u"gray", u"green", u"blue", u"red"};
    constexpr int kRow = 28;
    constexpr int kBarX = 60;
    constexpr int kScale = 3; // pixels per percent
    ini.WriteLine({u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"420\" height=\"",
                   clsInifile::Number(4 * kRow), u"\" role=\"img\" aria-label=\"Share of engines by status\">"});
    for (size_t i = 0; i < shares.size(); ++i) {
        const int top = int(i) * kRow;
        const int width = shares[i] * kScale;
        ini.WriteLine({u"<text x=\"0\" y=\"", clsInifile::Number(top + 18),
                       u"\" font-family=\"sans-serif\" font-size=\"14\">", labels[i], u"</text>"
                       u"<rect x=\"", clsInifile::Number(kBarX), u"\" y=\"", clsInifile::Number(top + 4),
                       u"\" width=\"", clsInifile::Number(width), u"\" height=\"20\" fill=\"", colors[i], u"\"/>"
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
    static constexpr std::array<QStringView, 4> labels{u"None : ", u"OK : ", u"Later : ", u"Failed : "};
    const std::array<qint64, 4> values{counts.unknown, counts.ok, counts.later, counts.failed};
    std::array<int, 4> shares{};
    for (size_t i = 0; i < values.size(); ++i) {
        shares[i] = sharePercent(values[i], counts.total);
        ini.WriteLine({labels[i], clsInifile::Number(values[i]), u" engine(s) - ", clsInifile::Number(shares[i]),
                       u"%<br>"});
    }
    // An empty catalogue has no whole to be 100% of.
    ini.WriteLine({u"<br><b>Total : ", clsInifile::Number(counts.total), u" engine(s) - ",
                   counts.total > 0 ? QStringView(u"100") : QStringView(u"0"), u"%</b><br>"});
    writeShareBars(ini, shares);
    out.line(u"</p></body></html>");
}

} // namespace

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
    if (created)
        *created = true;
    // The login report holds passwords; a file that cannot be kept private is
    // dropped unwritten (a file never closed is never committed).
    if (kind == ReportKind::Logins && !ini.RestrictToOwner())
        return false;
    ReportLines out(ini);
    switch (kind) {
    case ReportKind::Submission: writeSubmission(out, catalogue, projectName); break;
    case ReportKind::Statistics: writeStatistics(ini, out, catalogue, projectName); break;
    case ReportKind::Logins: writeLogins(out, catalogue, projectName); break;
    }
    return ini.CloseFile();
}
