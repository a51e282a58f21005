#pragma once

#include <QString>

class clsProject;

// "Quillmark - [name]", with "*" while the project has unsaved changes.
QString mainWindowCaption(const clsProject &project);
