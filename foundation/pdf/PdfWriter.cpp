/*
 * Writes a PDF front to back to a device, without seeking. Each object's offset is noted in
 * m_objects as it begins, and Finish turns those offsets into the cross-reference table. Images go
 * out at once, while drawing operators collect in m_content until EndPage writes them with the
 * page object. The calls run BeginPage, drawing, EndPage for each page and then Finish once;
 * AddImage may come at any time before that. The two Encode functions touch no writer and prepare
 * the image data.
 */
#include "PdfWriter.h"

#include "platform/codecs/JpegFile.h"

#include <QDateTime>
#include <QIODevice>
#include <QTimeZone>

#include <zlib.h>

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Significant digits of a written number, enough for a device pixel of a
// sheet at any printer resolution.
constexpr int kSignificantDigits = 9;

// A number as PDF writes it: no exponent, no trailing zeros, whole numbers
// without a point.
QByteArray number(double value) {
    // Text such as "nan" is no PDF number and would spoil the content stream.
    if (!std::isfinite(value))
        value = 0;
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QByteArray::number(qint64(value));
    const double magnitude = std::abs(value);
    // Digits before the point, with values below 1 counted as having one. For 595.276 this is 3,
    // leaving 6 decimals: "595.276000", then trimmed to "595.276".
    const int whole = magnitude < 1 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
    // At least one decimal guarantees a point, so the trimming below cannot eat zeros of the whole
    // part.
    const int decimals = std::max(kSignificantDigits - whole, 1);
    std::array<char, 64> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return "0";
    QByteArray out(text.data(), end - text.data());
    while (out.endsWith('0'))
        out.chop(1);
    if (out.endsWith('.'))
        out.chop(1);
    // A tiny negative value such as -1e-10 rounds to "-0.00000000" and is trimmed to "-0".
    return out == "-0" ? QByteArray("0") : out;
}

QByteArray rectangle(const QRectF& rect) {
    return number(rect.x()) + ' ' + number(rect.y()) + ' ' + number(rect.width()) + ' ' + number(rect.height()) + " re";
}

QByteArray component(int value) {
    // PDF colours run from 0 to 1, so 51 becomes 0.2. Values out of range are clamped first.
    return number(std::clamp(value, 0, 255) / 255.0);
}

// A text string: UTF-16BE with its byte-order mark, in hexadecimal.
QByteArray textString(const QString& text) {
    // The explicit length and the hexadecimal form mean brackets, backslashes and zero bytes need
    // no escaping: "A" becomes <feff0041>.
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex() + '>';
}

QByteArray imageName(int image) {
    // The name is built from the object number, so it is unique in the document and EndPage can
    // derive both name and reference from one integer.
    return "/Im" + QByteArray::number(image);
}

QByteArray reference(int object) {
    return QByteArray::number(object) + " 0 R";
}

} // namespace

TPdfImage EncodePdfImage(const TFastDIB& dib) {
    TPdfImage image;
    image.Width = dib.Width();
    image.Height = dib.Height();
    // AddImage picks the colour space from this flag, so it has to agree with the number of
    // channels in the encoded data.
    image.Grey = dib.Bpp() == 8 && dib.HasGreyPalette();
    image.Data = WriteJpeg(dib, kPdfImageQuality);
    return image;
}

TPdfImage EncodePdfGreyImage(const TFastDIB& dib) {
    if (dib.IsEmpty() || (dib.Bpp() != 24 && dib.Bpp() != 32))
        throw EInvalidGraphic(QStringLiteral("Only a picture of 24 or 32 bits is printed in grey"));
    const int step = dib.Bpp() / 8;
    // Rows are stored without padding, as PDF expects for 8-bit samples; reading through ScanLine
    // skips any padding in the source.
    QByteArray grey(qsizetype(dib.Width()) * dib.Height(), Qt::Uninitialized);
    auto* out = reinterpret_cast<uint8_t*>(grey.data());
    for (int y = 0; y < dib.Height(); ++y) {
        const uint8_t* p = dib.ScanLine(y);
        // The weights add up to 32, so white stays 255 and the sum cannot exceed a byte. Pure red
        // gives 255 * 11 / 32 = 87.
        for (int x = 0; x < dib.Width(); ++x, p += step)
            *out++ = uint8_t((p[2] * 11 + p[1] * 16 + p[0] * 5) / 32);
    }
    // compressBound is the worst case for this input. compress replaces size with the length
    // really used, to which the buffer is then cut.
    uLongf size = compressBound(uLong(grey.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    if (compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(grey.constData()),
                 uLong(grey.size())) != Z_OK)
        throw EOutOfMemory(QStringLiteral("A picture could not be compressed"));
    packed.truncate(qsizetype(size));
    TPdfImage image;
    image.Width = dib.Width();
    image.Height = dib.Height();
    image.Grey = true;
    image.Filter = TPdfImage::Flate;
    image.Data = std::move(packed);
    return image;
}

TPdfWriter::TPdfWriter(QIODevice& device, const QString& title) : m_device(device), m_title(title) {
    // The second line's high bytes mark the file as binary for tools that guess.
    Write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    // The number is reserved now because every page names the tree as its parent, while the tree's
    // list of pages is known only in Finish.
    m_pageTree = NewObject();
}

int TPdfWriter::NewObject() {
    // -1 marks a number that is handed out but not yet written. Numbers start at 1, since 0
    // belongs to the cross-reference table's free entry.
    m_objects.push_back(-1);
    return int(m_objects.size());
}

void TPdfWriter::BeginObject(int object) {
    // The offset must be taken before the header is written, as the table points at the object's
    // number.
    m_objects[size_t(object - 1)] = m_offset;
    Write(QByteArray::number(object) + " 0 obj\n");
}

void TPdfWriter::Write(const QByteArray& bytes) {
    const qint64 written = m_device.write(bytes);
    // A short write also counts as failure, because every later offset would be wrong. Offsets
    // count from the first byte this writer wrote.
    if (written != bytes.size())
        throw EPdfWriteError(m_device.errorString());
    m_offset += written;
}

void TPdfWriter::CheckPage(const char* what) const {
    Check(m_inPage, what);
}

void TPdfWriter::Operator(const QByteArray& text) {
    CheckPage("a page is begun before it is drawn on");
    m_content.append(text);
    m_content.append('\n');
}

// Works while a page is open too, since the page's operators are still in memory and cannot be
// split by the image object.
int TPdfWriter::AddImage(const TPdfImage& image) {
    Check(!m_finished, "nothing is added to a finished document");
    Check(!image.IsEmpty() && image.Width > 0 && image.Height > 0, "an image has pixels");
    const int object = NewObject();
    BeginObject(object);
    Write("<<\n/Type /XObject\n/Subtype /Image\n/Width " + QByteArray::number(image.Width) + "\n/Height " +
          QByteArray::number(image.Height) + "\n/BitsPerComponent 8\n/ColorSpace " +
          (image.Grey ? "/DeviceGray" : "/DeviceRGB") + "\n/Filter " +
          (image.Filter == TPdfImage::Flate ? "/FlateDecode" : "/DCTDecode") + "\n/Length " +
          QByteArray::number(image.Data.size()) + "\n>>\nstream\n");
    Write(image.Data);
    // The newline before endstream is not part of the stream and is left out of Length.
    Write("\nendstream\nendobj\n");
    return object;
}

void TPdfWriter::BeginPage(QSizeF sizePoints) {
    Check(!m_finished, "nothing is added to a finished document");
    Check(sizePoints.width() > 0 && sizePoints.height() > 0, "a page has a size");
    if (m_inPage)
        EndPage();
    m_inPage = true;
    m_pageSize = sizePoints;
    m_content.clear();
    m_pageImages.clear();
}

void TPdfWriter::Save() {
    Operator("q");
}

void TPdfWriter::Restore() {
    Operator("Q");
}

void TPdfWriter::Transform(double a, double b, double c, double d, double e, double f) {
    Operator(number(a) + ' ' + number(b) + ' ' + number(c) + ' ' + number(d) + ' ' + number(e) + ' ' + number(f) +
             " cm");
}

void TPdfWriter::FillRect(const QRectF& rect, int red, int green, int blue) {
    Operator(component(red) + ' ' + component(green) + ' ' + component(blue) + " rg " + rectangle(rect) + " f");
}

void TPdfWriter::ClipRect(const QRectF& rect) {
    // W intersects the clip with the path, and n then ends the path without painting it.
    Operator(rectangle(rect) + " W n");
}

void TPdfWriter::DrawImage(int image, const QRectF& rect) {
    Check(image > 0 && image <= int(m_objects.size()), "an image is added before it is drawn");
    // A picture drawn several times on a page is listed only once in its resources.
    if (std::find(m_pageImages.begin(), m_pageImages.end(), image) == m_pageImages.end())
        m_pageImages.push_back(image);
    // PDF draws an image in the unit square with its first row at the top, y = 1. For a rectangle
    // at (10, 20) of 100 by 50 the matrix is 100 0 0 -50 10 70, taking y = 1 to 20 and y = 0 to
    // 70. The q and Q keep it from affecting later drawing.
    Operator("q " + number(rect.width()) + " 0 0 " + number(-rect.height()) + ' ' + number(rect.x()) + ' ' +
             number(rect.y() + rect.height()) + " cm " + imageName(image) + " Do Q");
}

void TPdfWriter::EndPage() {
    CheckPage("a page is begun before it ends");
    const int contents = NewObject();
    BeginObject(contents);
    Write("<<\n/Length " + QByteArray::number(m_content.size()) + "\n>>\nstream\n");
    Write(m_content);
    // No newline is needed before endstream, as each operator already ends with one.
    Write("endstream\nendobj\n");

    QByteArray images;
    for (const int image : m_pageImages)
        images += imageName(image) + ' ' + reference(image) + '\n';
    const int page = NewObject();
    BeginObject(page);
    Write("<<\n/Type /Page\n/Parent " + reference(m_pageTree) + "\n/MediaBox [0 0 " + number(m_pageSize.width()) + ' ' +
          number(m_pageSize.height()) + "]\n/Resources <<\n/ProcSet [/PDF /ImageB /ImageC]\n/XObject <<\n" + images +
          ">>\n>>\n/Contents " + reference(contents) + "\n>>\nendobj\n");
    m_pages.push_back(page);
    m_inPage = false;
    m_content.clear();
    m_pageImages.clear();
}

void TPdfWriter::Finish() {
    Check(!m_finished, "a document is finished once");
    if (m_inPage)
        EndPage();
    // From here on AddImage and BeginPage raise, and with no page open drawing does too.
    m_finished = true;

    BeginObject(m_pageTree);
    QByteArray kids;
    for (const int page : m_pages)
        kids += reference(page) + ' ';
    Write("<<\n/Type /Pages\n/Kids [" + kids.trimmed() + "]\n/Count " + QByteArray::number(m_pages.size()) +
          "\n>>\nendobj\n");

    const int catalog = NewObject();
    BeginObject(catalog);
    Write("<<\n/Type /Catalog\n/Pages " + reference(m_pageTree) + "\n>>\nendobj\n");

    const int info = NewObject();
    BeginObject(info);
    const QString now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    Write("<<\n/Title " + textString(m_title) + "\n/Producer " + textString(QStringLiteral("Brindle")) +
          "\n/CreationDate (D:" + now.toLatin1() + "Z)\n>>\nendobj\n");

    // Every entry is exactly 20 bytes, as readers seek by it.
    const int64_t table = m_offset;
    // The extra entry is object 0, the head of the free list. The rest follow in number order,
    // which is the order of m_objects.
    QByteArray xref = "xref\n0 " + QByteArray::number(m_objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const int64_t offset : m_objects) {
        // A number reserved but never begun still holds -1 and is caught here.
        Check(offset >= 0, "every object of a document is written");
        // Ten digits of offset and ten fixed characters make the 20 bytes: offset 15 gives
        // "0000000015 00000 n " and a newline.
        xref += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    Write(xref);
    Write("trailer\n<<\n/Size " + QByteArray::number(m_objects.size() + 1) + "\n/Root " + reference(catalog) +
          "\n/Info " + reference(info) + "\n>>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n");
}
