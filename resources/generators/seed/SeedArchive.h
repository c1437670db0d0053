#pragma once
// The seed archives: each storage kind's content packed as one ZIP archive
// whose files are encrypted with AES-256 under the archive password. The
// extraction module reads archives by their content, so the ".rar" name the
// storage looks for does not matter to it.

#include <QString>

// Packs the folder's whole tree (folders and files, paths relative to the
// folder, "/" separated) into the archive. An empty folder gives an archive
// without entries. The archive is written beside its final place first and
// then moved there, so an archive is always whole. Raises std::runtime_error
// when the folder cannot be read or the archive cannot be written.
void PackFolder(const QString& folder, const QString& archivePath, const QString& password);
