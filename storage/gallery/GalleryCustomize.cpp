/*
 * Holds two process-wide records in function-local statics, made on first use, and reads the
 * second through accessors with fallbacks. A bound function is tested before it is called, because
 * calling an empty std::function throws.
 */
#include "GalleryCustomize.h"

#include "foundation/files/ProgramKey.h"

#include <QGuiApplication>
#include <QScreen>

TCustomizeFunctions& CustomizeFunctions() {
    static TCustomizeFunctions functions;
    return functions;
}

TGalleryBinding& GalleryBinding() {
    static TGalleryBinding binding;
    return binding;
}

QString BoundStorageRoot() {
    const auto& getter = GalleryBinding().storageRoot;
    return getter ? getter() : QString();
}

QString GalleryKey() {
    const QString& key = GalleryBinding().galleryKey;
    return key.isEmpty() ? ProgramSubKey(QStringLiteral("Gallery")) : key;
}

QRect GalleryWorkArea() {
    if (const auto& area = GalleryBinding().workArea)
        return area();
    // primaryScreen() is null while no screen is connected, hence the fixed rectangle.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect GalleryTitleButtons() {
    const auto& buttons = GalleryBinding().titleButtons;
    return buttons ? buttons() : QRect();
}

QWidget* GalleryMainWindow() {
    const auto& window = GalleryBinding().mainWindow;
    return window ? window() : nullptr;
}
