#include "VelSizableImgBtn.h"

#include "VelResourceStorage.h"
#include "lib_RGN.h"

#include <QPainter>

#include <algorithm>

namespace {

const char* const kMembers[kButtonFaceCount][3] = {
    {"_LEFT", "_TILE", "_RIGHT"},
    {"_LEFTUP", "_TILEUP", "_RIGHTUP"},
    {"_LEFTDOWN", "_TILEDOWN", "_RIGHTDOWN"},
};

} // namespace

TVelSizableImgBtnBase::TVelSizableImgBtnBase(QWidget* parent, bool vertical)
    : TVelFacedButton(parent), m_vertical(vertical) {}

QStringList TVelSizableImgBtnBase::FamilyMembers() {
    QStringList members;
    for (const auto& face : kMembers)
        for (const char* member : face)
            members << QString::fromLatin1(member);
    return members;
}

void TVelSizableImgBtnBase::SetFacePicture(TButtonFace face, TPicture Triple::*part, const TPicture& picture) {
    if (!PicResource().isEmpty())
        return;
    m_faces[face].*part = picture;
    if (face == bfNormal)
        InvalidateRegion();
    PictureChanged();
    ReshowFace();
}

void TVelSizableImgBtnBase::SetTextUseMargins(bool value) {
    m_textUseMargins = value;
    update();
}

void TVelSizableImgBtnBase::SetTextMargins(int left, int top, int right, int bottom) {
    m_margins = QMargins(left, top, right, bottom);
    update();
}

bool TVelSizableImgBtnBase::FaceAvailable(TButtonFace face) const {
    return face >= 0 && face < kButtonFaceCount && m_faces[face].Complete();
}

void TVelSizableImgBtnBase::AssignFamily(const QString& name) {
    for (int face = 0; face < kButtonFaceCount; ++face) {
        m_faces[face].left = GetResourcePicture(name + QLatin1String(kMembers[face][0]));
        m_faces[face].tile = GetResourcePicture(name + QLatin1String(kMembers[face][1]));
        m_faces[face].right = GetResourcePicture(name + QLatin1String(kMembers[face][2]));
    }
}

// Along the button: the length and the picture sizes along it.
namespace {
int Along(const TPicture& p, bool vertical) { return vertical ? p.Height() : p.Width(); }
int Across(const TPicture& p, bool vertical) { return vertical ? p.Width() : p.Height(); }
} // namespace

QRegion TVelSizableImgBtnBase::BuildRegion() const {
    const Triple& face = m_faces[0];
    const int length = m_vertical ? height() : width();
    const int endSize = Along(face.right, m_vertical);
    const int end = length - endSize;
    QRegion region(rect());
    CutKeyColorRuns(face.left, KeyColour(), 0, 0, region);
    const int tileSize = Along(face.tile, m_vertical);
    if (!face.tile.IsEmpty() && tileSize > 0) {
        for (int at = Along(face.left, m_vertical); at < end; at += tileSize)
            CutKeyColorRuns(face.tile, KeyColour(), m_vertical ? 0 : at, m_vertical ? at : 0, region);
        // The last tile may reach into the end cap: the cap's own pixels come back.
        region += m_vertical ? QRect(0, end, width(), endSize) : QRect(end, 0, endSize, height());
    }
    CutKeyColorRuns(face.right, KeyColour(), m_vertical ? 0 : end, m_vertical ? end : 0, region);
    return region;
}

void TVelSizableImgBtnBase::PaintFace(QPainter& p, bool keyed) {
    const Triple& face = m_faces[Face()];
    const auto image = [&](const TPicture& picture) -> const QImage& {
        return keyed ? picture.Keyed(KeyColour()) : picture.Image();
    };
    const int length = m_vertical ? height() : width();
    const int start = Along(face.left, m_vertical);
    const int endSize = Along(face.right, m_vertical);
    if (!face.left.IsEmpty())
        p.drawImage(0, 0, image(face.left));
    const int tileSize = Along(face.tile, m_vertical);
    const int tileAcross = Across(face.tile, m_vertical);
    if (start + endSize < length && !face.tile.IsEmpty() && tileSize > 0 && tileAcross > 0) {
        // Whole tiles anchored at the start cap, kept between the caps so that
        // none shows through the end cap's cut-outs.
        p.save();
        const int span = length - endSize - start;
        p.setClipRect(m_vertical ? QRect(0, start, width(), span) : QRect(start, 0, span, height()),
                      Qt::IntersectClip);
        const int across = m_vertical ? width() : height();
        for (int at = start; at < length - endSize; at += tileSize)
            for (int off = 0; off < across; off += tileAcross)
                p.drawImage(m_vertical ? off : at, m_vertical ? at : off, image(face.tile));
        p.restore();
    }
    if (!face.right.IsEmpty())
        p.drawImage(m_vertical ? 0 : length - endSize, m_vertical ? length - endSize : 0, image(face.right));
}

QSize TVelSizableImgBtnBase::AutoSizeFor() const {
    const Triple& face = m_faces[0];
    const int sum = Along(face.left, m_vertical) + Along(face.tile, m_vertical) + Along(face.right, m_vertical);
    const int thickest = std::max({Across(face.left, m_vertical), Across(face.tile, m_vertical),
                                   Across(face.right, m_vertical)});
    if (m_vertical)
        return {thickest > 0 ? thickest : width(), std::max(sum, height())};
    return {std::max(sum, width()), thickest > 0 ? thickest : height()};
}

QRect TVelSizableImgBtnBase::CaptionArea() const {
    return m_textUseMargins ? rect().marginsRemoved(m_margins) : rect();
}
