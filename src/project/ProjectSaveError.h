#pragma once

#include <QString>

// Why a project file could not be written, in words for the user.
// `created` tells whether the file was opened for writing before it failed.
QString projectSaveFailureReason(const QString &path, bool created);

// A file with no write permission for anybody counts as read-only even for a
// user (such as root) whom the system would let write it: the mark is the
// user's wish that the file stays as it is.
bool isReadOnlyFile(const QString &path);
