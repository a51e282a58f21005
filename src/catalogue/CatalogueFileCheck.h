#pragma once

#include <QByteArray>
#include <QString>

// What a quick pass over engines.ini tells about its state, without loading it.
struct EnginesFileShape {
    bool readable = false;
    int sections = 0;
    // The file stops inside its last section: a line cut off, or a section
    // that lacks keys the program always writes at its end (the macros
    // count, the last macro's last pair), where the sections before have them.
    bool cutInsideSection = false;

    bool sound() const { return readable && !cutInsideSection; }
};

EnginesFileShape inspectEnginesBytes(const QByteArray &bytes);
EnginesFileShape inspectEnginesFile(const QString &path);

// A coded data file whose checksum holds (a plain file that can be read).
bool dataFileIsSound(const QString &path);
