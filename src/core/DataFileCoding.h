#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QRandomGenerator;

// The value coding of data files: each byte as two base-16 digits written
// 'A'..'P', followed by a short ('x' + one filler symbol) or long ('z' + two
// filler symbols) tail chosen at random.
namespace datafile {

// `filler` draws the random filler symbols; a seeded one makes the output repeatable.
QByteArray codeBytes(const QByteArray &plain, QRandomGenerator *filler = nullptr);
QByteArray decodeBytes(const QByteArray &coded);

// Text forms: the text's file bytes coded, and coded symbols read back as text.
QString codeText(const QString &text);
QString decodeText(QStringView coded);
QString decodeText(QByteArrayView coded);

// For readers and writers that code in their own buffers.
// The coded form of `n` bytes at `out` (room for 5 symbols each); returns its end.
char *codeInto(char *out, const char *in, qsizetype n, QRandomGenerator &filler);
// The decoded form of `n` coded symbols at `out` (room for n / 4 + 1); returns
// its end. Notes in `seen` whether a "~" (1) or a CR (2) was decoded.
char *decodeInto(char *out, const char *coded, qsizetype n, unsigned &seen);
// The generator that draws filler symbols unless one is given.
QRandomGenerator &fillerRandom();

} // namespace datafile
