#pragma once

#include <QByteArrayView>
#include <QString>
#include <memory>

class QSaveFile;

// The one way the program replaces a file: the new content goes to a copy
// that takes the file's place only once every byte of it was written, so a
// full disk, a crash or a read-only file leaves the old file as it was.

// A file with no write permission for anybody counts as read-only even for a
// user (such as root) whom the system would let write it: the mark is the
// user's wish that the file stays as it is.
bool isReadOnlyFile(const QString &path);

// Opened for replacing `path`, unbuffered so that every failed write shows at
// once (a failed flush inside commit() can go unreported for small files);
// null for a read-only file or when the copy cannot be made.
std::unique_ptr<QSaveFile> openReplacement(const QString &path);
// Puts the copy in the file's place unless a write failed; otherwise drops it.
bool finishReplacement(QSaveFile &file, bool writeFailed);
// The whole new content of `path` in one call, by the same path.
bool replaceFileContents(const QString &path, QByteArrayView bytes);

// Why `path` could not be written, in words for the user.
QString saveFailureReason(const QString &path);
