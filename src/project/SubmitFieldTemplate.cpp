#include "SubmitFieldTemplate.h"

#include "core/clsInifile.h"
#include "core/AppEnvironment.h"

#include <QSet>

QList<clsSubmitField> loadSubmitFieldTemplate(const AppEnvironment &environment, const QString &fileName)
{
    QList<clsSubmitField> fields;
    clsInifile ini(environment.programFolder(), &environment.prompts());
    if (!ini.OpenFile(fileName, true))
        return fields;

    QSet<QString> seen;
    QString category;
    QString line;
    while (ini.ReadNextHeader(category)) {
        // The section runs until "-sectionend-", read line by line: a section
        // left open swallows the ones after it, as the format has always said.
        while (ini.ReadLine(line) && line != QLatin1String("-sectionend-")) {
            const qsizetype semicolon = line.indexOf(QLatin1Char(';'));
            if (semicolon < 0)
                continue;
            clsSubmitField field;
            field.id = line.left(semicolon);
            if (seen.contains(field.id))
                continue;
            seen.insert(field.id);
            field.Name = line.mid(semicolon + 1);
            field.Category = category;
            fields.append(field);
        }
    }
    ini.CloseFile();
    return fields;
}
