/*
 * Answers a lookup from the loopback names, then the listed names, then the single suffix kept by
 * addSuffix (a later call replaces it); anything else is not found.
 */
#include "HostLookup.h"

HostLookup::Answer TableHostLookup::lookup(const QString &host) const
{
    // Lowercased because add and addSuffix store their keys lowercased, so "Example.TEST" still
    // finds "example.test".
    const QString name = host.toLower();
    if (name == QLatin1String("127.0.0.1") || name == QLatin1String("localhost"))
        return {Answer::Address, QStringLiteral("127.0.0.1")};
    const auto it = m_table.constFind(name);
    if (it != m_table.constEnd())
        return {Answer::Address, it.value()};
    if (!m_suffix.isEmpty() && name.endsWith(m_suffix))
        return {Answer::Address, m_suffixAddress};
    return {Answer::NotFound, QString()};
}
