#pragma once

#include <QHash>
#include <QString>

// How the health check finds the machine behind a host name. The program
// leaves it to the system; tests and benchmarks put a table in its place, so
// no name is ever looked up outside and every request goes to 127.0.0.1.
class HostLookup
{
public:
    struct Answer {
        enum Kind { System, Address, NotFound } kind = System;
        QString address; // with Address: connect here instead
    };
    virtual ~HostLookup() = default;
    virtual Answer lookup(const QString &host) const = 0;
};

// The system resolves every name when the request is made.
class SystemHostLookup : public HostLookup
{
public:
    Answer lookup(const QString &) const override { return {}; }
};

// A fixed table: a listed name goes to its address, "127.0.0.1" and
// "localhost" go to the loopback, and any other name is not found.
class TableHostLookup : public HostLookup
{
public:
    void add(const QString &host, const QString &address = QStringLiteral("127.0.0.1"))
    {
        m_table.insert(host.toLower(), address);
    }
    // Every name ending in `suffix` (".test") goes to `address`.
    void addSuffix(const QString &suffix, const QString &address = QStringLiteral("127.0.0.1"))
    {
        m_suffix = suffix.toLower();
        m_suffixAddress = address;
    }
    Answer lookup(const QString &host) const override;

private:
    QHash<QString, QString> m_table;
    QString m_suffix;
    QString m_suffixAddress;
};
