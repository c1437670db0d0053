#include "HelpBodyDocument.h"

#include "HelpBodyHtml.h"
#include "HelpPictures.h"

#include "foundation/files/lib_Files.h"

#include <QImage>
#include <QUrl>

#include <algorithm>
#include <new>

namespace {

// What a picture that is not shown takes: one transparent pixel. (An empty
// image would make the layout try the name as a file of its own.)
QImage EmptyPicture() {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

TLBodyDocument::TLBodyDocument(QObject* parent) : QTextDocument(parent) {}

bool TLBodyDocument::SetBody(const QString& html) {
    setHtml(SafeBodyHtml(html));
    if (TableNesting(*this) <= kMaxBodyTableNesting)
        return true;
    clear();
    return false;
}

QVariant TLBodyDocument::loadResource(int type, const QUrl& name) {
    if (type != ImageResource)
        return QByteArray();
    QImage picture = LoadPicture(name);
    if (picture.isNull())
        picture = EmptyPicture();
    // Kept with the document (and its clones), so each picture is read once.
    addResource(type, name, picture);
    return picture;
}

QImage TLBodyDocument::LoadPicture(const QUrl& name) {
    const QString fileName = name.path();
    if (m_folder.isEmpty() || !name.scheme().isEmpty() || !name.host().isEmpty() || name.hasQuery() ||
        name.hasFragment() || !IsPlainFileName(fileName))
        return {};
    const QString path = AddTrailingBackslash(m_folder) + fileName;
    const THelpPictureKind kind = HelpPictureKind(GetFileExtension(fileName));
    if (kind == THelpPictureKind::Unknown || !IsExistingFile(path))
        return {};
    const int64_t most = int64_t(kMaxHelpPictureSide) * kMaxHelpPictureSide;
    try {
        const TFastDIB picture = ReadHelpPicture(path, kind, m_budget ? std::min(m_budget->Left(), most) : most);
        if (m_budget)
            m_budget->Take(int64_t(picture.Width()) * picture.Height());
        return picture.ToQImage();
    } catch (const Exception&) {
        return {}; // unreadable, or beyond what is left: shown empty
    } catch (const std::bad_alloc&) {
        return {};
    }
}
