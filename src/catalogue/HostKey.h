#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class EngineCatalogue;
class clsSearchEngine;

// The host key of an address for duplicate detection: the address without a
// leading scheme ("http://", "https://", any "name://") and without anything
// from the first "/" on. Case and "www." are kept: the comparison is exact.
QString GetURLHost(const QString &address);

// What a piece of pasted text gives: the cleaned address (the new engine's
// submit page), the engine name and the home page.
struct ImportURL {
    QString address;
    QString name;
    QString homePage;
    bool operator==(const ImportURL &other) const = default;
};

// Cleans one piece of pasted text; nothing when it holds no "http://",
// "https://" or "www.".
std::optional<ImportURL> ParseImportURL(const QString &piece);

// The first engine in catalogue order, other than the one with `id`, whose
// home page has the host key of `address`; null when there is none.
const clsSearchEngine *FindDuplicateEngine(const EngineCatalogue &catalogue, const QString &address, qint32 id);

// The same answers as FindDuplicateEngine for many look-ups in a row: the
// catalogue's engines by host key, kept in catalogue order. The owner tells
// it of every engine it appends and every home page it changes.
class HostKeyIndex
{
public:
    explicit HostKeyIndex(const EngineCatalogue &catalogue);

    const clsSearchEngine *FindDuplicateEngine(const QString &address, qint32 id) const;
    // An engine appended at the end of the catalogue.
    void appended(const clsSearchEngine &engine);
    // An engine of the catalogue whose home page was `oldBaseURL`.
    void baseURLChanged(const clsSearchEngine &engine, const QString &oldBaseURL);

private:
    struct Entry {
        int order; // position in the catalogue when indexed
        const clsSearchEngine *engine;
    };
    void insert(const QString &key, Entry entry);

    QHash<QString, QList<Entry>> m_byKey;
    QHash<const clsSearchEngine *, int> m_order;
    int m_next = 0;
};
