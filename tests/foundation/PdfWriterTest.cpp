// The PDF writer: a document whose cross-reference table and trailer lead a
// reader to every object, pictures written once however often drawn, drawing
// that lands where it was put, pictures encoded as Qt's PDF engine encodes
// them, and failures of the device raised.

#include "foundation/pdf/PdfWriter.h"
#include "tests/support/PdfPages.h"
#include "tests/support/RandomPicture.h"
#include "tests/support/TestFolder.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A 16 x 16 picture: the top-left quarter blue, the rest red.
TFastDIB quarters() {
    TFastDIB dib(16, 16, 24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint8_t* p = dib.PixelAt(x, y);
            const bool blue = x < 8 && y < 8;
            p[0] = blue ? 255 : 0, p[1] = 0, p[2] = blue ? 0 : 255;
        }
    return dib;
}

bool near(QColor actual, QColor expected, int tolerance = 40) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// The value after "key" in the text, as a number.
qint64 numberAfter(const QByteArray& text, const QByteArray& key, qsizetype from = 0) {
    const qsizetype at = text.indexOf(key, from);
    if (at < 0)
        return -1;
    const QRegularExpression digits(QStringLiteral("\\s*(\\d+)"));
    const auto match = digits.match(QString::fromLatin1(text.mid(at + key.size(), 32)));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

TEST(PdfWriter, ADocumentLeadsToEveryObjectAndWritesEachPictureOnce) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPdfWriter writer(buffer, QStringLiteral("Cards «1»"));
    const TPdfImage picture = EncodePdfImage(quarters());
    const int image = writer.AddImage(picture);
    // The picture is on its way out before any page needs it.
    EXPECT_GT(writer.Size(), picture.Data.size());

    writer.BeginPage(QSizeF(100, 100));
    writer.FillRect(QRectF(10, 10, 20, 20), 255, 0, 0); // bottom left, y up
    writer.Save();
    writer.Transform(1, 0, 0, -1, 0, 100); // y down from the top-left corner
    writer.DrawImage(image, QRectF(50, 0, 40, 40));
    writer.Save();
    writer.ClipRect(QRectF(50, 50, 50, 50));
    writer.FillRect(QRectF(0, 50, 100, 50), 0, 160, 0); // only its right half shows
    writer.Restore();
    writer.Restore();
    writer.BeginPage(QSizeF(50, 80.5)); // ends the first
    writer.Transform(0.12, 0, 0, -0.12, 18, 824);
    writer.DrawImage(image, QRectF(0, 0, 10, 10));
    writer.Finish();
    EXPECT_EQ(writer.PageCount(), 2);
    const QByteArray pdf = buffer.data();

    EXPECT_TRUE(pdf.startsWith("%PDF-1.4\n"));
    EXPECT_TRUE(pdf.endsWith("%%EOF\n"));
    EXPECT_EQ(pdf.count("/Subtype /Image"), 1);
    EXPECT_EQ(pdf.count("/Type /Page\n"), 2);
    EXPECT_TRUE(pdf.contains("0.12 0 0 -0.12 18 824 cm")) << "numbers without exponent or trailing zeros";
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 50 80.5]"));

    // startxref leads to the table, and each entry to its object.
    const qint64 table = numberAfter(pdf, "startxref", pdf.lastIndexOf("trailer"));
    ASSERT_GT(table, 0);
    ASSERT_TRUE(pdf.mid(table).startsWith("xref\n0 "));
    const qint64 size = numberAfter(pdf, "xref\n0", table);
    EXPECT_EQ(numberAfter(pdf, "/Size", table), size);
    const qsizetype entries = pdf.indexOf('\n', table + 5) + 1;
    ASSERT_EQ(pdf.mid(entries, 20), QByteArray("0000000000 65535 f \n"));
    for (qint64 object = 1; object < size; ++object) {
        const QByteArray entry = pdf.mid(entries + 20 * object, 20);
        ASSERT_TRUE(entry.endsWith(" 00000 n \n")) << entry.constData();
        const qint64 offset = entry.left(10).toLongLong();
        EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj\n")) << "object " << object;
    }

    const TestFolder folder;
    const std::optional<QList<QImage>> pages = RenderPdfPages(folder.write("drawn.pdf", pdf), 72);
    if (!pages)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    ASSERT_EQ(pages->size(), 2);
    const QImage& page = pages->front();
    ASSERT_EQ(page.size(), QSize(100, 100));
    EXPECT_TRUE(near(page.pixelColor(20, 80), Qt::red)) << "filled from the bottom-left corner";
    EXPECT_TRUE(near(page.pixelColor(60, 10), Qt::blue)) << "the picture's first rows at its top";
    EXPECT_TRUE(near(page.pixelColor(80, 30), Qt::red));
    EXPECT_TRUE(near(page.pixelColor(75, 75), QColor(0, 160, 0))) << "inside the clip";
    EXPECT_TRUE(near(page.pixelColor(40, 60), Qt::white)) << "outside the clip";
    EXPECT_EQ(pages->at(1).size(), QSize(50, 81));
}

// Printed pages must look as they did when Qt's PDF engine wrote them: the
// same JPEG stream, but for the resolution note in its header.
TEST(PdfWriter, APictureIsEncodedAsQtsPdfEngineEncodesIt) {
    const TFastDIB dib = RandomPicture(37, 23, 24, 7);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter qt(&buffer);
        QPainter painter(&qt);
        const QImage view(dib.ScanLine(0), dib.Width(), dib.Height(), dib.Stride(), QImage::Format_BGR888);
        painter.drawImage(QRectF(0, 0, 370, 230), view);
    }
    const QByteArray qtPdf = buffer.data();
    const qsizetype dictionary = qtPdf.indexOf("/DCTDecode");
    ASSERT_GT(dictionary, 0) << "Qt no longer writes pictures as JPEG";
    const qsizetype start = qtPdf.indexOf("\xFF\xD8", dictionary);
    const QByteArray qtJpeg = qtPdf.mid(start, qtPdf.indexOf("endstream", start) - start).trimmed();

    const TPdfImage ours = EncodePdfImage(dib);
    EXPECT_EQ(ours.Width, 37);
    EXPECT_EQ(ours.Height, 23);
    EXPECT_FALSE(ours.Grey);
    // Start of image and the 18-byte JFIF header, then the tables and the data.
    constexpr int kHeader = 20;
    ASSERT_GT(qtJpeg.size(), kHeader);
    EXPECT_EQ(ours.Data.mid(kHeader), qtJpeg.mid(kHeader));
}

// A device that takes a number of bytes, then refuses.
class TLimitedDevice : public QIODevice {
public:
    explicit TLimitedDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override {
        if (length > m_room) {
            setErrorString(QStringLiteral("the disk is full"));
            return -1;
        }
        m_room -= length;
        return length;
    }

private:
    qint64 m_room;
};

TEST(PdfWriter, AWriteTheDeviceRefusesIsRaised) {
    TLimitedDevice none(0);
    EXPECT_THROW(TPdfWriter writer(none), EPdfWriteError);

    TLimitedDevice little(100);
    TPdfWriter writer(little);
    try {
        writer.AddImage(EncodePdfImage(quarters()));
        FAIL() << "the picture did not fit";
    } catch (const EPdfWriteError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("the disk is full"));
    }
}

TEST(PdfWriter, DrawingNeedsAPageAndAnImageItsPixels) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TPdfWriter writer(buffer);
    EXPECT_THROW(writer.FillRect(QRectF(0, 0, 1, 1), 0, 0, 0), EAssertionFailed);
    EXPECT_THROW(writer.AddImage(TPdfImage()), EAssertionFailed);
    EXPECT_THROW(EncodePdfImage(TFastDIB()), Exception);
    writer.Finish();
    EXPECT_THROW(writer.BeginPage(QSizeF(10, 10)), EAssertionFailed);
}

} // namespace
