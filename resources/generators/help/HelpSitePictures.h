#pragma once
// The pictures the help site's pages are made of: the title band, the link
// buttons' faces, the paper wallpaper, and the pictures of the program kept
// in the generator's "pictures" folder.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The band at the top of a page with its title over a soft gradient.
QImage TitlePicture(int width, int height, const QString& title, bool banner);
// The face of a link button: its caption on a rounded steel-blue plate whose
// corners are transparent.
QImage LinkButtonFace(const QString& caption);
// A quiet paper texture for the wallpaper.
QImage WallpaperTile();

// A picture of the program as a page carries it: the file's bytes, its
// extension (dot included) and its size.
struct THelpPicture {
    QByteArray Bytes;
    QString Extension;
    QSize Size;
};
// Reads a file of the "pictures" folder; a picture wider than the width is
// made that wide. False (with a word on standard error) when it cannot be read.
bool ReadHelpPicture(const QString& file, int maxWidth, THelpPicture& picture);
