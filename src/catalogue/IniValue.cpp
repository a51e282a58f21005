#include "IniValue.h"

#include "core/clsInifile.h"

std::optional<QString> ReadPresentValue(clsInifile &ini, const QString &key)
{
    // ReadValue hands back a copy of the default when the key is missing; a
    // copy shares its data, so identity tells it apart from any stored text.
    static const QString missing = QStringLiteral("\x01<missing>");
    const QString value = ini.ReadValue(key, missing);
    if (value.constData() == missing.constData())
        return std::nullopt;
    return value;
}

qint16 ParseInt16(const QString &field, qint16 fallback)
{
    bool ok = false;
    const short value = field.trimmed().toShort(&ok);
    return ok ? value : fallback;
}

qint32 ParseInt32(const QString &field, qint32 fallback)
{
    bool ok = false;
    const int value = field.trimmed().toInt(&ok);
    return ok ? value : fallback;
}
