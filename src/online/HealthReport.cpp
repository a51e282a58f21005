/*
 * Renders check results as one HTML page and writes it to disk. Html counts the verdicts for a
 * summary list, then writes one table row per result, with every text escaped and addresses passed
 * through addressCell. Write builds the page through Html and stores it through a QSaveFile, so
 * the target is replaced only when the whole page was written.
 */
#include "HealthReport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace HealthReport {

namespace {

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A link only for http and https; anything else stays text.
QString addressCell(const QString &address)
{
    // StrictMode rejects addresses with invalid characters, so they stay plain text. The href uses
    // the fully encoded form, and the link text shows the address as it was stored.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return QStringLiteral("<a href=\"") + escaped(url.toString(QUrl::FullyEncoded)) + QStringLiteral("\">")
            + escaped(address) + QStringLiteral("</a>");
    return escaped(address);
}

} // namespace

QString FileName()
{
    return QStringLiteral("\\reports\\health.htm");
}

QByteArray Html(const QList<Row> &rows, const QDate &day)
{
    // Six slots, one per HealthVerdict value, indexed by the enum's integer value.
    int counts[6] = {};
    for (const Row &row : rows)
        ++counts[int(row.result.verdict)];
    QString html;
    // The meta policy allows nothing but inline style, so the page loads no script or outside
    // resource.
    html += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
                           "<title>Address check</title>\n<style>body{font-family:sans-serif}"
                           "table{border-collapse:collapse}td,th{border:1px solid #999;padding:2px 6px;text-align:left}"
                           ".alive{color:#060}.moved{color:#a60}.gone,.broken{color:#a00}.parked,.login{color:#609}</style>\n"
                           "</head><body>\n<h1>Address check</h1>\n");
    html += QStringLiteral("<p>") + escaped(day.toString(QStringLiteral("dd.MM.yyyy"))) + QStringLiteral(": ")
        + QString::number(rows.size()) + QStringLiteral(" engines</p>\n<ul>\n");
    for (const HealthVerdict verdict : {HealthVerdict::Alive, HealthVerdict::Moved, HealthVerdict::Gone,
                                        HealthVerdict::Broken, HealthVerdict::Parked, HealthVerdict::LoginNeeded})
        html += QStringLiteral("<li>") + escaped(HealthVerdictText(verdict)) + QStringLiteral(": ")
            + QString::number(counts[int(verdict)]) + QStringLiteral("</li>\n");
    html += QStringLiteral("</ul>\n<table>\n<tr><th>Engine</th><th>Result</th><th>Reason</th><th>Address</th>"
                           "<th>New address</th><th>Checked</th></tr>\n");
    for (const Row &row : rows) {
        const HealthResult &r = row.result;
        // The row class is the verdict key, so LoginNeeded rows take the .login colour.
        html += QStringLiteral("<tr class=\"") + HealthVerdictKey(r.verdict) + QStringLiteral("\"><td>")
            + escaped(row.engineName) + QStringLiteral("</td><td>") + escaped(HealthVerdictText(r.verdict))
            + QStringLiteral("</td><td>") + escaped(r.reason) + QStringLiteral("</td><td>") + addressCell(r.url)
            + QStringLiteral("</td><td>") + addressCell(r.newUrl) + QStringLiteral("</td><td>")
            + escaped(r.checked.toString(QStringLiteral("dd.MM.yyyy"))) + QStringLiteral("</td></tr>\n");
    }
    html += QStringLiteral("</table>\n</body></html>\n");
    return html.toUtf8();
}

bool Write(const QString &path, const QList<Row> &rows, const QDate &day)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // With the fallback off, QSaveFile never writes straight into the target. A failed or short
    // write, or a failed commit, leaves any earlier page as it was.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Html(rows, day);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace HealthReport
