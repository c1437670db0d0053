/*
 * Gives the base class the faces, outline and automatic size of a button made of whole pictures.
 * The pictures come one by one through the setters or together through AssignFamily, and each
 * setter ends by reporting the change to the base. The normal picture alone decides the outline
 * and the size.
 */
#include "VelImgBtn.h"

#include "VelResourceStorage.h"
#include "lib_RGN.h"

#include <QPainter>

TVelImgBtn::TVelImgBtn(QWidget* parent) : TVelFacedButton(parent) {}

// These suffixes must stay in step with the names AssignFamily loads.
QStringList TVelImgBtn::FamilyMembers() { return {QString(), QStringLiteral("_UP"), QStringLiteral("_DOWN")}; }

void TVelImgBtn::SetPic(const TPicture& picture) {
    if (!PicResource().isEmpty())
        return;
    m_pic = picture;
    PictureChanged();
}

void TVelImgBtn::SetPicUp(const TPicture& picture) {
    if (!PicResource().isEmpty())
        return;
    m_picUp = picture;
    PictureChanged();
}

void TVelImgBtn::SetPicDown(const TPicture& picture) {
    if (!PicResource().isEmpty())
        return;
    m_picDown = picture;
    PictureChanged();
}

void TVelImgBtn::SetPicIconUp(const TPicture& picture) {
    // Not guarded by PicResource, because AssignFamily does not load this icon and so cannot
    // conflict with it.
    m_picIconUp = picture;
    IconChanged();
}

bool TVelImgBtn::FaceAvailable(TButtonFace face) const {
    switch (face) {
    case bfNormal: return !m_pic.IsEmpty();
    case bfOver: return !m_picUp.IsEmpty();
    case bfDown: return !m_picDown.IsEmpty();
    default: return false;
    }
}

void TVelImgBtn::AssignFamily(const QString& name) {
    m_pic = GetResourcePicture(name);
    m_picUp = GetResourcePicture(name + QStringLiteral("_UP"));
    m_picDown = GetResourcePicture(name + QStringLiteral("_DOWN"));
}

QRegion TVelImgBtn::BuildRegion() const {
    QRegion region(rect());
    CutKeyColorRuns(m_pic, KeyColor(), 0, 0, region);
    return region;
}

void TVelImgBtn::PaintFace(QPainter& p, bool keyed) {
    // A face other than over and down uses the normal picture.
    const TPicture& picture = Face() == bfOver ? m_picUp : Face() == bfDown ? m_picDown : m_pic;
    if (picture.IsEmpty())
        return;
    p.drawImage(0, 0, keyed ? picture.Keyed(KeyColor()) : picture.Image());
}

QSize TVelImgBtn::AutoSizeFor() const {
    // Each side is decided by itself: where the picture has no extent, the button keeps its
    // present one.
    return {m_pic.Width() > 0 ? m_pic.Width() : width(), m_pic.Height() > 0 ? m_pic.Height() : height()};
}
