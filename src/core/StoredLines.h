#pragma once

#include <QByteArray>

// Lines exactly as a data file stores them, kept so that an unchanged record
// can be written again without forming its lines anew (see clsInifile's
// BeginCapture). Only a file of the same kind takes them.
struct StoredLines {
    QByteArray bytes;     // null: nothing kept
    quint32 checksum = 0; // their part of a coded file's checksum
    bool coded = false;

    bool isNull() const { return bytes.isNull(); }
    void clear() { *this = StoredLines(); }
};
