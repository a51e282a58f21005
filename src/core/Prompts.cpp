/*
 * Converts the pipe-separated filter form used by the Prompts interface into the ";;"-joined
 * filter string of Qt's file dialogs.
 */
#include "Prompts.h"

#include <QStringList>

QString fileDialogFilter(const QString &pipeFilter)
{
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read as description/pattern pairs, and an odd last part is dropped. Semicolons in
    // the patterns become spaces, and the patterns are appended in parentheses unless the
    // description already has one: "Text|*.txt;*.log" gives "Text (*.txt *.log)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts.at(i);
        const QString patterns = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << (description.contains(QLatin1Char('(')) ? description
                                                            : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    // Text with no '|' forms no pair, so it is passed through unchanged.
    if (filters.isEmpty() && !pipeFilter.isEmpty())
        filters << pipeFilter;
    return filters.join(QStringLiteral(";;"));
}
