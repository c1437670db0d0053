#include "GalleryCustomize.h"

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
    return key.isEmpty() ? QStringLiteral("\\Software\\Quillon\\Brindle\\Gallery") : key;
}
