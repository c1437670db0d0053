#pragma once
// A PDF document written as it is made: pages of pictures and filled
// rectangles, for print runs whose sheets are pictures.
//
// Pictures are encoded beforehand, on any thread (EncodePdfImage), and each
// is written once as an image object the moment it is added, so the writer
// holds no picture: a long document keeps only the positions of its objects.
// A page's drawing operators are kept until the page ends, then written with
// the page. Finish writes the page tree, the document's information, the
// cross-reference table and the trailer.
//
// Page coordinates are PDF points from the bottom-left corner of the sheet,
// unless changed by Transform.
//
// A write that fails raises EPdfWriteError; the document is then unusable,
// and the caller drops the device's file.

#include "platform/Bitmap.h"
#include "platform/Errors.h"

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <vector>

class QIODevice;

class EPdfWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// A picture as a PDF image stream: 8-bit RGB or grey samples, in baseline
// JPEG or, for a picture printed in shades of grey, compressed losslessly.
struct TPdfImage {
    enum TFilter { DCT, Flate };
    int Width = 0;
    int Height = 0;
    bool Grey = false;
    TFilter Filter = DCT;
    QByteArray Data;

    bool IsEmpty() const { return Data.isEmpty(); }
};

// The JPEG quality of printed pictures: the one Qt's PDF engine writes
// pictures at, so a page renders the same pixels from either.
constexpr int kPdfImageQuality = 94;

// Encodes the picture (24 or 32-bit, transparency dropped; a grey 8-bit
// picture stays grey) for a PDF as JPEG. Safe on any thread; raises
// EInvalidGraphic for an empty picture.
TPdfImage EncodePdfImage(const TFastDIB& dib);
// Encodes the picture (24 or 32-bit) in shades of grey, each pixel's grey
// (11 red, 16 green and 5 blue parts in 32) stored losslessly, as Qt's PDF
// engine writes pictures on a printer set to grey. As EncodePdfImage otherwise.
TPdfImage EncodePdfGreyImage(const TFastDIB& dib);

class TPdfWriter {
public:
    // The document goes to the open device, its header at once.
    explicit TPdfWriter(QIODevice& device, const QString& title = QString());
    TPdfWriter(const TPdfWriter&) = delete;
    TPdfWriter& operator=(const TPdfWriter&) = delete;

    // Writes the picture as an image object and returns its number, by which
    // pages draw it (any page, any number of times).
    int AddImage(const TPdfImage& image);

    // Starts a page of the size in points. A page already begun is ended first.
    void BeginPage(QSizeF sizePoints);
    // Drawing on the current page (none begun raises EAssertionFailed).
    void Save();    // q
    void Restore(); // Q
    // Concatenates the matrix [a b c d e f] to the current transformation.
    void Transform(double a, double b, double c, double d, double e, double f);
    // Fills the rectangle (x, y, width, height) in the colour (0..255 each).
    void FillRect(const QRectF& rect, int red, int green, int blue);
    // Narrows the clip to the rectangle until the next Restore.
    void ClipRect(const QRectF& rect);
    // Draws the image stretched over the rectangle, its first row along the
    // rectangle's edge at y and its last along y + height: upright in a space
    // turned y-down by Transform, as a page measured in device pixels is.
    void DrawImage(int image, const QRectF& rect);
    // Writes the page with its drawing.
    void EndPage();

    // Ends the open page and writes the rest of the document. Nothing can be
    // added after.
    void Finish();

    int PageCount() const { return int(m_pages.size()); }
    // Bytes written so far.
    int64_t Size() const { return m_offset; }

private:
    int NewObject();
    void BeginObject(int object);
    void Write(const QByteArray& bytes);
    void Operator(const QByteArray& text);
    void CheckPage(const char* what) const;

    QIODevice& m_device;
    QString m_title;
    int64_t m_offset = 0;
    // Where each object begins, by its number less one.
    std::vector<int64_t> m_objects;
    std::vector<int> m_pages;
    int m_pageTree = 0;
    bool m_inPage = false;
    bool m_finished = false;
    QSizeF m_pageSize;
    QByteArray m_content;
    std::vector<int> m_pageImages;
};
