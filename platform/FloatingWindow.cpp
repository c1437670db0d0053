#include "FloatingWindow.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <vector>

namespace {

// The offscreen platform of the tests has no window shapes and no stacking.
bool OnScreenPlatform() {
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

} // namespace

FloatingWindow::FloatingWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::X11BypassWindowManagerHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void FloatingWindow::TakeBackdrop() {
    m_backdrop = QImage();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->virtualGeometry();
    const QPixmap shot = screen->grabWindow(0, desktop.x(), desktop.y(), desktop.width(), desktop.height());
    if (shot.isNull())
        return;
    m_backdrop = shot.toImage().convertToFormat(QImage::Format_RGB32);
    m_backdropOrigin = desktop.topLeft();
}

void FloatingWindow::ShapeTo(const QImage& content) {
    const QRegion covered = CoveredRegion(content);
    // An empty region would clear the mask: a window with nothing on it keeps
    // one pixel of itself rather than covering its whole rectangle.
    m_shape = covered.isEmpty() ? QRegion(0, 0, 1, 1) : covered;
    if (OnScreenPlatform())
        setMask(m_shape);
}

void FloatingWindow::ShowAt(QPoint topLeft) {
    move(topLeft);
    show();
    if (OnScreenPlatform())
        raise();
}

void FloatingWindow::MoveTo(QPoint topLeft) {
    if (topLeft == pos())
        return;
    move(topLeft);
    // What lies under the partly transparent pixels changed.
    if (!m_backdrop.isNull())
        update();
}

void FloatingWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    if (m_backdrop.isNull()) {
        painter.fillRect(area, palette().window());
        return;
    }
    // Beyond the screen's picture (the window partly off the desktop) nothing
    // is seen anyway; the palette fills it.
    const QRect source = area.translated(pos() - m_backdropOrigin);
    const QRect inside = source.intersected(m_backdrop.rect());
    if (inside != source)
        painter.fillRect(area, palette().window());
    if (!inside.isEmpty())
        painter.drawImage(inside.topLeft() - pos() + m_backdropOrigin, m_backdrop, inside);
}

QRegion CoveredRegion(const QImage& picture) {
    if (picture.isNull())
        return {};
    if (!picture.hasAlphaChannel())
        return QRegion(picture.rect());
    const QImage image =
        picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied
            ? picture
            : picture.convertToFormat(QImage::Format_ARGB32);
    // Runs of covered pixels row by row; rows with the same runs make one
    // band, so the rectangles come sorted and banded as the region wants them.
    std::vector<QRect> rects;
    std::vector<std::pair<int, int>> runs, previous;
    size_t bandStart = 0;
    const auto closeBand = [&](int bottom) {
        for (size_t i = bandStart; i < rects.size(); ++i)
            rects[i].setBottom(bottom);
    };
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        runs.clear();
        for (int x = 0; x < image.width();) {
            if (qAlpha(line[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && qAlpha(line[x]) != 0)
                ++x;
            runs.emplace_back(start, x - start);
        }
        if (y > 0 && runs == previous)
            closeBand(y);
        else {
            bandStart = rects.size();
            for (const auto& [start, width] : runs)
                rects.emplace_back(start, y, width, 1);
        }
        previous.swap(runs);
    }
    QRegion region;
    if (!rects.empty())
        region.setRects(rects.data(), int(rects.size()));
    return region;
}
