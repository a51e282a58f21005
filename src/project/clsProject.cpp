#include "clsProject.h"

QString clsProject::FilenameShort() const
{
    return m_filename.isEmpty() ? QStringLiteral("noname") : m_filename;
}

void clsProject::EnsureSave(bool fNotSaveIfNoname)
{
    if (m_filename.isEmpty()) {
        if (!fNotSaveIfNoname)
            m_saved = false;
        return;
    }
    m_saved = false;
}
