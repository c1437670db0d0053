/*
 * Builds the error messages of the file routines from the paths involved and, for creating,
 * opening and writing, a reason. Where two values are needed they go into a single arg call, since
 * paths may themselves contain "%2".
 */
#pragma once
// Texts of the file, folder and key=value file routines (the messages of the
// errors they raise).

#include "StringTable.h"

inline QString sCannotCopyFile(const QString& source) {
    return BR_TEXT("Cannot copy file %1").arg(source);
}
inline QString sCannotMoveFile(const QString& source, const QString& target) {
    return BR_TEXT("Cannot move \"%1\" to \"%2\"").arg(source, target);
}
// The reason follows a full stop, so it should read as a sentence of its own.
inline QString sCannotCreateFile(const QString& path, const QString& reason) {
    return BR_TEXT("Cannot create file \"%1\". %2").arg(path, reason);
}
inline QString sCannotOpenFile(const QString& path, const QString& reason) {
    return BR_TEXT("Cannot open file \"%1\". %2").arg(path, reason);
}
inline QString sCannotWriteFile(const QString& path, const QString& reason) {
    return BR_TEXT("Cannot write file \"%1\". %2").arg(path, reason);
}
// The path is the parent in which the folder was to be made, not the temporary folder itself.
inline QString sCannotCreateTempFolder(const QString& path) {
    return BR_TEXT("Cannot create the temporary folder in \"%1\".").arg(path);
}
