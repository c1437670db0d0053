#pragma once
// Page marks: the description of a kind of pre-cut business-card paper, a sheet
// with perforated card positions in a grid, read from a ".pmk" file of
// key=value lines:
//
//   PageMarksFormat  must be exactly "1.0", else the file is no page-marks file
//   Name, Producer   shown to the user (producer first)
//   Place            sub-folder of the page-marks folder the file is installed in
//   PaperSize        the paper's Windows number, set on the printer for this paper
//   Measure          unit of every length below: "mm", "in", "cm" or "pt"
//   PaperWidth, PaperHeight, CardWidth, CardHeight
//   Rows, Cols       the grid of card positions
//   SpaceRows, SpaceCols  gaps between rows and between columns
//   BaseX, BaseY     the first card's top-left corner, from the sheet's edges
//
// Missing numbers read as 0. The program only reads these files; they ship in
// the page-marks folder and arrive there by the command-line import.
//
// A page-marks file is outside input, so nothing in it is trusted: a Place that
// is not one plain folder name reads as empty (the page-marks folder itself), and
// a sheet whose counts or lengths cannot describe real paper (no rows, a
// negative or absurd count, a size of zero, a length no sheet has) offers no
// card position at all, so nothing that walks the positions can hang, overflow
// or divide by zero.
//
// GUI thread only.

#include "platform/Bitmap.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <memory>

class TPaperMark {
public:
    // The most card positions a sheet may have.
    static constexpr int kMaxCardCount = 10000;
    // The longest length (and the farthest position) a sheet may have, in its unit.
    static constexpr double kMaxLength = 10000;

    QString Name;
    QString Producer;
    int PaperSize = 0;
    QString Measure;
    double PaperWidth = 0;
    double PaperHeight = 0;
    double CardWidth = 0;
    double CardHeight = 0;
    int Rows = 0;
    int Cols = 0;
    double BaseX = 0;
    double BaseY = 0;
    double SpaceRows = 0;
    double SpaceCols = 0;
    QString FileName; // the path the file was loaded from
    QString Place;    // one plain folder name, or empty

    // Reads the file (one that cannot be read has no lines). When its
    // PageMarksFormat is "1.0" every field is read and FileName set: true.
    // Otherwise nothing changes: false. The extension is not checked.
    bool LoadFromFile(const QString& path);

    // Rows x Cols; 0 when the sheet cannot be real (see above).
    int CardCount() const;
    // The top-left corner of card position i (from 0), in Measure units.
    // Positions run row by row from the top, left to right within a row. Cols
    // must be above 0.
    QPointF CardOrigin(int i) const;

    // A new 32-bit picture of the sheet fitted into maxWidth x maxHeight pixels
    // (at least 1 x 1): white, with every card position outlined in black. None
    // when the sheet has no size (or the picture cannot be made).
    std::unique_ptr<TFastDIB> DrawPreview(int maxWidth, int maxHeight) const;

    // The folder the file is installed into: the page-marks folder, and inside
    // it the Place sub-folder when there is one; with a trailing "/".
    QString InstallFolder() const;

private:
    bool HasRealGeometry() const;
};

// True when a regular file exists at the path, its extension is ".pmk" in any
// letter case and its PageMarksFormat is "1.0". A pipe or a device of that
// name is never read.
bool IsPageMarksFile(const QString& path);

// A new page mark read from the file; none when it is no page-marks file.
std::unique_ptr<TPaperMark> LoadPaperMark(const QString& path);

// The name of the page-marks folder inside the shipped storage.
inline const QString kPageMarksFolderName = QStringLiteral("PageMarks");

// The page-marks folder, with a trailing "/". It reads "PageMarks/" until the
// program start completes it with SetPageMarksFolder(ShippedPageMarksFolder()).
QString PageMarksFolder();
void SetPageMarksFolder(const QString& folder);
// The "PageMarks" folder of the storage shipped beside the program, with a trailing "/".
QString ShippedPageMarksFolder();

// The current user's page-marks folder, with a trailing "/": "Quillon/Brindle/
// PageMarks" in the user's application data folder. Page-marks files the user
// imports are installed there when the program's own page-marks folder cannot
// be written.
QString UserPageMarksFolder();
// Both page-marks folders, each with a trailing "/": the program's own
// (PageMarksFolder) first, then the user's.
QStringList PageMarksFolders();
// The page-marks files of both folders: the ".pmk" files (extension in any
// letter case) in each folder and in its sub-folders one level deep, sorted by
// their path inside the folder without regard to case. A file of the user's
// folder stands in for the program's file at the same place.
QStringList ListPageMarksFiles();
// A page-marks file named by its path inside the page-marks folder (a Place
// sub-folder and the file name, or the name alone): the user's copy when there
// is one, else the program's; empty for a path that climbs out of the folder.
QString FindPageMarksFile(const QString& relativePath);
