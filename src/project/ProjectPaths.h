#pragma once

#include <QString>

class AppEnvironment;

// The filter of the project file dialogs.
inline const QString kProjectFileFilter = QStringLiteral("Projects (*.qkp)|*.qkp");

// Where the project file dialogs start: the program folder's projects/.
QString projectsFolder(const AppEnvironment &environment);

// A path names a folder when it holds a separator; "\" counts as well as "/".
bool hasPathSeparator(const QString &path);

// The name shown in the title bar and prompts: the part after the last
// separator without its extension ("/home/u/projects/site.qkp" -> "site").
QString projectShortName(const QString &path);

// A name chosen in the save dialog without any extension gets ".qkp", so the
// open dialog's filter finds it again.
QString withProjectExtension(const QString &path);
