#pragma once

#include "TestHome.h"

#include <QStringList>

class clsProject;
class clsSearchEngine;

// Helpers shared by the project tests: engines in the catalogue, the
// template fixture in place, and data files written or read line by line.
namespace ProjectTest {

// Appends an engine with a name and a submit page to the context's catalogue.
clsSearchEngine &addEngine(AppContext &context, qint32 id, bool commonLogin = true);

// Puts the template fixture in place and opens a fresh project built from it.
clsProject &projectWithTemplate(TestHome &home, const QString &fixture = QStringLiteral("project-template.ini"));

// Writes `lines` as a data file (coded: marker, coded lines, checksum).
bool writeDataFile(const QString &path, const QStringList &lines, bool coded = true);
// The logical lines of a data file; {"<not opened>"} when it cannot be opened.
QStringList readDataFile(const QString &path);

// Full path of a file in the program folder's projects/.
QString projectPath(TestHome &home, const QString &name);

} // namespace ProjectTest
