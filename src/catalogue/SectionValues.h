#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

class clsInifile;

// The keys of one section of a data file, as the record loaders ask for them:
// a value, or nothing when the key is not there at all (the catalogue formats
// treat a missing key differently from an empty value).
class SectionValues
{
public:
    virtual ~SectionValues() = default;
    // `key` is ASCII and found without regard to case, like clsInifile::ReadValue.
    virtual std::optional<QString> value(QStringView key) = 0;
    // The key `prefix` + `suffix` ("M_1_" + "Name"), without building it where that can be avoided.
    virtual std::optional<QString> value(QStringView prefix, QStringView suffix);
    // The value of a key written with clsInifile::CodeStr, decoded.
    virtual std::optional<QString> decodedValue(QStringView prefix, QStringView suffix = {});

    // Every key of the section as stored, in file order.
    virtual void visitKeys(const std::function<void(QByteArrayView key)> &visit) const = 0;

    QString valueOr(QStringView key, const QString &fallback)
    {
        std::optional<QString> found = value(key);
        return found ? std::move(*found) : fallback;
    }
};

// A section whose lines were read in one pass (loading the whole catalogue):
// the keys are looked up in memory, in the order they were written first.
// Lines are kept as the file's bytes (see clsInifile::ReadSectionLine); only
// the values asked for become text.
class SectionLines : public SectionValues
{
public:
    void clear();
    void append(const QByteArray &line) { m_lines.append(line); }
    std::optional<QString> value(QStringView key) override;
    std::optional<QString> value(QStringView prefix, QStringView suffix) override;
    std::optional<QString> decodedValue(QStringView prefix, QStringView suffix = {}) override;
    void visitKeys(const std::function<void(QByteArrayView key)> &visit) const override;
    // The rest of the section `ini` has just reached (see clsInifile::ReadSectionLine).
    void readFrom(clsInifile &ini);

private:
    // The line holding the key `prefix` + `suffix`, or -1.
    qsizetype find(QStringView prefix, QStringView suffix);
    qsizetype findIndexed(QStringView prefix, QStringView suffix);
    // The bytes after "key=" on that line.
    std::optional<QByteArrayView> storedValue(QStringView prefix, QStringView suffix);
    bool holdsKey(qsizetype index, QStringView prefix, QStringView suffix) const;

    QList<QByteArray> m_lines;
    QHash<QByteArray, QList<qsizetype>> m_byKey; // lower-case key: its lines, for long sections
    qsizetype m_next = 0; // the line after the last one found
};
