/*
 * Builds the window title from the project's short file name, adding "*" while unsaved, e.g.
 * "Quillmark - [site]*".
 */
#include "MainCaption.h"

#include "project/clsProject.h"

QString mainWindowCaption(const clsProject &project)
{
    QString caption = QStringLiteral("Quillmark - [") + project.FilenameShort() + QLatin1Char(']');
    if (!project.IsSaved())
        caption += QLatin1Char('*');
    return caption;
}
