#pragma once

#include <QString>
#include <QStringList>

// Writes a catalogue-shaped engines.ini for benchmarks: one section "[E<id>]"
// per engine (ids 1..engineCount) with the keys of a saved engine in the order
// the catalogue writes them: name, the five page addresses, a multi-line note,
// the coded data value, the macro count and one macro with five coded pairs.
// The same seed gives the same file byte for byte.
struct CatalogueFileOptions {
    int engineCount = 20000;
    quint32 seed = 20261213;
};

// Returns false when the file cannot be written.
bool writeCatalogueFile(const QString &path, const CatalogueFileOptions &options = {});

// The keys of every generated section, in file order.
const QStringList &catalogueSectionKeys();
