#pragma once
// Paths that files keep of other documents, written so that they still work
// after the whole storage folder was moved: a path inside the main storage
// folder is written as ">" + the path relative to it, any other path as "<" +
// the path itself.

#include <QString>

// ">" + the rest of the path when it begins with the main storage folder + "/"
// (letter case included); "<" + the path otherwise, and while no storage exists.
QString EncodeStoragePath(const QString& path);

// The path an encoded path stands for: after ">" the rest is taken inside the
// main storage folder, after any other first character the rest is the path.
// A "\" in the stored text is read as "/". Empty text decodes to empty text.
QString DecodeStoragePath(const QString& encoded);
