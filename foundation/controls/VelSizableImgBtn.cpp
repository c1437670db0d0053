/*
 * Builds a button of any length from a start cap, a repeated tile and an end cap, along either
 * axis. Pictures arrive singly through SetFacePicture or as a family through AssignFamily, and
 * both fill the same triples. The normal face alone sets the button's shape, its automatic size
 * and its offset across, while PaintFace draws the current face with that same offset. BuildRegion
 * and PaintFace must place caps and tiles alike, or the shape would not match the picture.
 */
#include "VelSizableImgBtn.h"

#include "VelResourceStorage.h"
#include "lib_RGN.h"

#include <QPainter>

#include <algorithm>

namespace {

// Rows follow the face index (normal, over, down) and columns the order left, tile, right.
// FamilyMembers and AssignFamily both depend on this order.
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

// The part is a pointer to a member of Triple, so one method serves all nine setters. The region
// is rebuilt just for the normal face, because BuildRegion reads no other.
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

// A face counts as available with all three pictures present; one lacking a cap or the tile does
// not.
bool TVelSizableImgBtnBase::FaceAvailable(TButtonFace face) const {
    return face >= 0 && face < kButtonFaceCount && m_faces[face].Complete();
}

// Writes the triples directly, because SetFacePicture refuses changes while a family name is set.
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
int Thickest(const TVelSizableImgBtnBase::Triple& face, bool vertical) {
    return std::max({Across(face.left, vertical), Across(face.tile, vertical), Across(face.right, vertical)});
}
} // namespace

// With a face 22 thick, a button 30 across gives an offset of 4, and one 20 across gives 0 instead
// of -1. Measuring the normal face for every state keeps the picture from shifting when the face
// changes.
int TVelSizableImgBtnBase::FaceOffset() const {
    const int across = m_vertical ? width() : height();
    return std::max(0, (across - Thickest(m_faces[0], m_vertical)) / 2);
}

QRegion TVelSizableImgBtnBase::BuildRegion() const {
    const Triple& face = m_faces[0];
    const int length = m_vertical ? height() : width();
    const int endSize = Along(face.right, m_vertical);
    const int end = length - endSize;
    const int offset = FaceOffset();
    const auto at = [&](int along) { return m_vertical ? QPoint(offset, along) : QPoint(along, offset); };
    // Starts from the full rectangle and takes the key-coloured runs of each picture out of it.
    QRegion region(rect());
    const auto cut = [&](const TPicture& picture, int along) {
        const QPoint to = at(along);
        CutKeyColorRuns(picture, KeyColor(), to.x(), to.y(), region);
    };
    cut(face.left, 0);
    const int tileSize = Along(face.tile, m_vertical);
    if (!face.tile.IsEmpty() && tileSize > 0) {
        // For a length of 100, caps of 10 and 12 and a tile of 30, end is 88 and tiles are cut at
        // 10, 40 and 70. The last one runs to 100, cutting 12 pixels into the end cap.
        for (int along = Along(face.left, m_vertical); along < end; along += tileSize)
            cut(face.tile, along);
        // The last tile may reach into the end cap: the cap's own pixels come back.
        region += m_vertical ? QRect(0, end, width(), endSize) : QRect(end, 0, endSize, height());
    }
    // Must follow the restoring of the cap's rectangle, which would otherwise bring back the cap's
    // own cut-outs.
    cut(face.right, end);
    return region;
}

void TVelSizableImgBtnBase::PaintFace(QPainter& p, bool keyed) {
    const Triple& face = m_faces[Face()];
    const int length = m_vertical ? height() : width();
    const int start = Along(face.left, m_vertical);
    const int endSize = Along(face.right, m_vertical);
    // A button thicker than its face shows the face once, centred across it:
    // a tile repeated across would show a sliver of its edge by the rim.
    const int offset = FaceOffset();
    const auto draw = [&](const TPicture& picture, int along) {
        const QImage& image = keyed ? picture.Keyed(KeyColor()) : picture.Image();
        p.drawImage(m_vertical ? offset : along, m_vertical ? along : offset, image);
    };
    if (!face.left.IsEmpty())
        draw(face.left, 0);
    const int tileSize = Along(face.tile, m_vertical);
    // Caps that meet or overlap leave no room for tiles. A tile size of 0 would keep the loop
    // below from ending.
    if (start + endSize < length && !face.tile.IsEmpty() && tileSize > 0) {
        // Whole tiles anchored at the start cap, kept between the caps so that
        // none shows through the end cap's cut-outs.
        p.save();
        const int span = length - endSize - start;
        // Intersecting keeps a clip the painter already has, where replacing it could let tiles
        // draw outside that clip.
        p.setClipRect(m_vertical ? QRect(0, start, width(), span) : QRect(start, 0, span, height()),
                      Qt::IntersectClip);
        for (int along = start; along < length - endSize; along += tileSize)
            draw(face.tile, along);
        p.restore();
    }
    // Anchored to the far end and drawn last, so on a button shorter than its two caps it covers
    // part of the start cap.
    if (!face.right.IsEmpty())
        draw(face.right, length - endSize);
}

// Along the button the size can grow but not shrink: caps of 10 and 12 with a tile of 30 need 52,
// so a length of 40 becomes 52 and 100 stays. Across it takes the thickest picture, or keeps the
// current size when there are no pictures.
QSize TVelSizableImgBtnBase::AutoSizeFor() const {
    const Triple& face = m_faces[0];
    const int sum = Along(face.left, m_vertical) + Along(face.tile, m_vertical) + Along(face.right, m_vertical);
    const int thickest = Thickest(face, m_vertical);
    if (m_vertical)
        return {thickest > 0 ? thickest : width(), std::max(sum, height())};
    return {std::max(sum, width()), thickest > 0 ? thickest : height()};
}

QRect TVelSizableImgBtnBase::CaptionArea() const {
    return m_textUseMargins ? rect().marginsRemoved(m_margins) : rect();
}
