#pragma once
// The picture files a picture element keeps in its own folder, replaced all
// or nothing: a new file is first copied in under a temporary name (staged),
// and only when every copy of a change has arrived are the old files deleted
// and the staged copies given their final names (committed).

#include <QString>

// A picture file copied into the element's folder under a temporary name,
// waiting for its final name.
struct TStagedFile {
    QString path; // empty: nothing staged
    QString base; // the final name's base and extension
    QString extension;
};

// Folder + "/" + the file name, or empty when there is no file name.
QString PictureFilePath(const QString& folder, const QString& name);
// True when the path names an existing file that is not the present one
// (compared with ASCII letters folded, as the file names were made). A pipe
// or a device counts as a file, so that copying it fails aloud.
bool IsNewPictureFile(const QString& path, const QString& presentPath);
// Copies the file into the folder under a temporary name; raises EStreamError
// when it cannot.
TStagedFile StagePictureFile(const QString& folder, const QString& path);
// Deletes the present file (when there is one), gives the staged copy its
// final name (its own, or with a " 01" counter when that is taken) and returns
// that name. A copy that cannot be renamed stays usable under its temporary name.
QString CommitPictureFile(const QString& folder, const QString& presentPath, TStagedFile& staged);
// Deletes a staged copy that will not be committed.
void DiscardPictureFile(TStagedFile& staged);
