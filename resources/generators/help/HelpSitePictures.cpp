/*
 * Makes the images of the help site: three are painted in memory, while ReadHelpPicture takes one
 * from the pictures folder and hands back bytes ready to write. The painted ones come back as
 * plain QImage values, so encoding them is left to the caller. The functions keep no state between
 * calls and can run in any order.
 */
#include "HelpSitePictures.h"

#include "foundation/controls/SkinPalette.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// The palette of the program's skin.
const QColor kNavy = SkinPalette::kNavy.QtColor();
const QColor kSteel = SkinPalette::kSteel.QtColor();
const QColor kSteelMid = SkinPalette::kSteelMid.QtColor();

QFont CaptionFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    // Sized in pixels, not points, so that text measures the same whatever the screen's resolution
    // and fits the fixed heights used below.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

QImage TitlePicture(int width, int height, const QString& title, bool banner) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, image.width(), 0);
    gradient.setColorAt(0, banner ? QColor(0x2a, 0x5d, 0x8f) : QColor(0x3d, 0x6e, 0x96));
    gradient.setColorAt(1, banner ? QColor(0x7f, 0xb2, 0xd9) : QColor(0x9c, 0xbf, 0xda));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    // Circles shrink from radius 34 to 16 as they step left from the right edge; the title is
    // drawn after them and so stays on top where they meet.
    for (int i = 0; i < 4; ++i)
        painter.drawEllipse(QPointF(image.width() - 60 - i * 70, height / 2.0), 34.0 - i * 6, 34.0 - i * 6);
    painter.setFont(CaptionFont(24, true));
    painter.setPen(Qt::white);
    painter.drawText(image.rect().adjusted(18, 0, -18, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
    return image;
}

QImage LinkButtonFace(const QString& caption) {
    const QFont font = CaptionFont(13, true);
    const QString text = caption + QStringLiteral("  \u203a");
    // The plate grows with its caption: the measured text plus 14 pixels on either side.
    const int width = QFontMetrics(font).horizontalAdvance(text) + 28;
    QImage image(width, 28, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, image.height());
    gradient.setColorAt(0, kSteel.lighter(106));
    gradient.setColorAt(1, kSteel.darker(104));
    QPainterPath plate;
    // The half-pixel inset puts the one-pixel outline on whole pixels and keeps it inside the
    // image.
    plate.addRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    painter.fillPath(plate, gradient);
    painter.setPen(QPen(kSteelMid, 1));
    painter.drawPath(plate);
    painter.setFont(font);
    painter.setPen(kNavy);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
}

QImage WallpaperTile() {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(0xfb, 0xf8, 0xf2));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xe4, 0xd8, 0xc4), 1));
    // The step of 16 divides the tile's 64, so the diagonals join across edges: the line from -48
    // enters at the left at height 16, where the line from 16 leaves at the right. Starting at -64
    // fills the upper left half.
    for (int i = -64; i < 64; i += 16)
        painter.drawLine(i, 64, i + 64, 0);
    return image;
}

// On false, picture may already be partly filled and must not be used.
bool ReadHelpPicture(const QString& file, int maxWidth, THelpPicture& picture) {
    const QString path = QStringLiteral(BRINDLE_HELP_PICTURES "/") + file;
    QFile source(path);
    QImageReader reader(path);
    // Taken without decoding the pixels, so a picture that fits is never recompressed.
    const QSize size = reader.size();
    if (!source.open(QIODevice::ReadOnly) || !size.isValid()) {
        std::fprintf(stderr, "cannot read the picture %s\n", qPrintable(file));
        return false;
    }
    picture.Extension = QLatin1Char('.') + QFileInfo(file).suffix().toLower();
    if (picture.Extension == QLatin1String(".jpeg"))
        picture.Extension = QStringLiteral(".jpg");
    // With maxWidth 600, a PNG 500 wide keeps its bytes, while one of 1200 by 800 becomes a JPEG
    // of 600 by 400.
    if (size.width() <= maxWidth &&
        (picture.Extension == QLatin1String(".jpg") || picture.Extension == QLatin1String(".png"))) {
        picture.Bytes = source.readAll();
        picture.Size = size;
        return true;
    }
    // Too wide, or of a kind the viewer does not take: made to fit, as JPEG.
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read the picture %s\n", qPrintable(file));
        return false;
    }
    const QImage fitted = image.width() > maxWidth ? image.scaledToWidth(maxWidth, Qt::SmoothTransformation) : image;
    QBuffer buffer(&picture.Bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!fitted.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 88))
        return false;
    picture.Extension = QStringLiteral(".jpg");
    picture.Size = fitted.size();
    return true;
}
