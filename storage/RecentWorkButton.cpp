#include "RecentWorkButton.h"

#include "RecentWorks.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/files/lib_Files.h"
#include "foundation/pictures/lib_Thumbnails.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "platform/codecs/JpegFile.h"
#include "resources/strings/StorageStrings.h"

#include <QPainter>

#include <algorithm>

namespace {

int BrightenedByFifth(int c) {
    return std::min(255, (c * 120 + 50) / 100);
}

// The thumbnail of a project folder; an empty picture when it is missing or
// cannot be read.
TFastDIB ReadThumbnail(const QString& folder) {
    TFastDIB thumbnail;
    const QString path = AddTrailingBackslash(folder) + kThumbnailFileName;
    if (!IsExistingFile(path))
        return thumbnail;
    try {
        LoadJpegFile(thumbnail, path, kThumbnailPixelBudget);
    } catch (const Exception&) {
        return TFastDIB();
    }
    return thumbnail;
}

// The face of the button: what its parent shows at its place, with the
// picture centred on it.
QImage ButtonFace(const QImage& background, const QImage& picture) {
    QImage face = background.copy();
    QPainter p(&face);
    p.drawImage((face.width() - picture.width()) / 2, (face.height() - picture.height()) / 2, picture);
    return face;
}

QImage Brightened(const QImage& picture) {
    QImage bright = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < bright.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bright.scanLine(y));
        for (int x = 0; x < bright.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgb(BrightenedByFifth(qRed(c)), BrightenedByFifth(qGreen(c)), BrightenedByFifth(qBlue(c)));
        }
    }
    return bright;
}

} // namespace

void SetButtonForRecentWork(int i, TVelImgBtn* button) {
    button->hide();
    if (i < 0 || i >= RecentWorkCount())
        return;
    const QString folder = RecentWorkFolder(i);
    if (!IsExistingFolder(folder))
        return;
    const TFastDIB thumbnail = ReadThumbnail(folder);
    if (thumbnail.IsEmpty())
        return;

    const QSize size = button->size();
    if (size.isEmpty())
        return;
    const QImage fitted = FitGraphicToBitmap(thumbnail, size.width(), size.height())
                              .ToQImage()
                              .convertToFormat(QImage::Format_RGB32);
    // The button is hidden, so its parent shows its own background there.
    QImage background(size, QImage::Format_RGB32);
    background.fill(Qt::white);
    if (QWidget* parent = button->parentWidget()) {
        QPainter p(&background);
        parent->render(&p, QPoint(), QRegion(button->geometry()));
    }

    // A thumbnail is a picture, never a shape: nothing of it is cut away.
    button->SetPicResource(QString());
    button->SetCropped(false);
    button->SetPic(TPicture(ButtonFace(background, fitted)));
    button->SetPicUp(TPicture(ButtonFace(background, Brightened(fitted))));
    button->SetHint(sContinueEditing() + QLatin1Char('"') + RecentWorkName(i) + QLatin1Char('"'));
    button->show();
}
