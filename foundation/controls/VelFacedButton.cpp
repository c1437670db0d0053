/*
 * Draws a button in layers (face, icon, caption) and decides which face it shows. Mouse events and
 * SetDown change the pressed and down state and then call ShowFace, which settles on a face that
 * has pictures and asks for a repaint. Buttons in a group keep no common object: a change is sent
 * to the siblings, and each adjusts itself. Changes to pictures or shape go through
 * PictureChanged, which fits the size and marks the window region out of date; ApplyCrop builds it
 * again on show or paint. Derived classes supply the pictures, the region and the automatic size.
 */
#include "VelFacedButton.h"

#include "ControlAlign.h"
#include "PictureFailures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <typeinfo>

namespace {

// How much of a disabled button's face shows.
constexpr double kDisabledOpacity = 0.45;

} // namespace

// CR LF is replaced before a lone CR, or each pair would turn into two line breaks. For example,
// "a", CR LF, "b", CR becomes "a", LF, "b".
QString CaptionText(const QString& caption) {
    QString text = caption;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

TVelFacedButton::TVelFacedButton(QWidget* parent) : TVelButton(parent) {
    SetClickAfterDoubleClick(true);
    resize(24, 24);
}

void TVelFacedButton::SetCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void TVelFacedButton::SetAlignment(TAlignment value) {
    m_alignment = value;
    update();
}

void TVelFacedButton::SetLayout(TTextLayout value) {
    m_layout = value;
    update();
}

void TVelFacedButton::SetTextOffset(int value) {
    m_textOffset = value;
    update();
}

void TVelFacedButton::SetWordWrap(bool value) {
    m_wordWrap = value;
    update();
}

// --- faces -----------------------------------------------------------------

void TVelFacedButton::ShowFace(TButtonFace face) {
    if (face != m_face) {
        // A missing over or pressed face turns into the normal one. If the normal one has no
        // pictures either, the test below fails and the face shown so far stays.
        if ((face == bfOver || face == bfDown) && !FaceAvailable(face))
            face = bfNormal;
        if (face != m_face && FaceAvailable(face))
            m_face = face;
    }
    // The repaint is asked for even when the face is the same, because callers also come here
    // after its picture changed. During painting it is left out, or each paint would order the
    // next.
    if (!m_painting)
        update();
}

void TVelFacedButton::ReshowFace() { ShowFace(m_down ? bfDown : bfNormal); }

void TVelFacedButton::MouseEnter() {
    ShowFace(m_pressed ? bfDown : bfOver);
    TVelButton::MouseEnter();
}

void TVelFacedButton::MouseLeave() {
    // A latched button keeps its down face when the mouse goes away.
    if (!m_down)
        ShowFace(bfNormal);
    TVelButton::MouseLeave();
}

void TVelFacedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The base class call may end in the deletion of this button, so the members are touched only
    // if the guard still holds.
    QPointer<TVelFacedButton> self(this);
    TVelButton::MouseDown(button, shift, x, y);
    if (self && MouseInside() && button == TMouseButton::mbLeft) {
        m_pressed = true;
        ShowFace(bfDown);
    }
}

void TVelFacedButton::LeftButtonUp(TShiftState shift, int x, int y) {
    // Outside a group the release just ends the press. Within a group it toggles the latch, and
    // SetDown refuses when that would raise the down button without AllowAllUp. The state is
    // settled before the base class call, so whatever that call sets off finds the new state.
    if (m_groupIndex == 0) {
        m_pressed = false;
        ShowFace(MouseInside() ? bfOver : bfNormal);
    } else if (MouseInside()) {
        SetDown(!m_down);
    } else {
        m_pressed = false;
    }
    TVelButton::LeftButtonUp(shift, x, y);
}

// --- groups ----------------------------------------------------------------

void TVelFacedButton::SetDown(bool value) {
    if (m_groupIndex == 0)
        value = false;
    // Without AllowAllUp a down button cannot be raised here, only by GroupNotice when another
    // member goes down. With A down, A.SetDown(false) does nothing, while B.SetDown(true) raises
    // A.
    if (value == m_down || (m_down && !m_allowAllUp))
        return;
    // This must be set before the notice goes out, because the receivers read the sender's m_down.
    m_down = value;
    m_pressed = value;
    ShowFace(value ? bfDown : bfNormal);
    if (value)
        SendGroupNotice();
}

void TVelFacedButton::SetGroupIndex(int value) {
    if (value == m_groupIndex)
        return;
    m_groupIndex = value;
    // A button that joins while down raises the down button of its new group, and its AllowAllUp
    // is taken over by the members.
    SendGroupNotice();
}

void TVelFacedButton::SetAllowAllUp(bool value) {
    if (value == m_allowAllUp)
        return;
    m_allowAllUp = value;
    SendGroupNotice();
}

void TVelFacedButton::SendGroupNotice() {
    QWidget* parent = parentWidget();
    if (m_groupIndex == 0 || !parent)
        return;
    // A group is formed by the buttons of one class under one parent.
    for (QObject* child : parent->children()) {
        auto* other = qobject_cast<TVelFacedButton*>(child);
        // The exact class is compared, so a derived class does not share a group with its base
        // class even under the same index.
        if (other && other != this && typeid(*other) == typeid(*this))
            other->GroupNotice(m_groupIndex, this);
    }
}

void TVelFacedButton::GroupNotice(int groupIndex, TVelFacedButton* sender) {
    if (groupIndex != m_groupIndex || sender == this)
        return;
    if (sender->m_down && m_down) {
        m_down = false;
        m_pressed = false;
        ShowFace(MouseInside() ? bfOver : bfNormal);
    }
    // Every notice carries this setting, also when no button has to rise, so that the members of a
    // group agree on it.
    m_allowAllUp = sender->m_allowAllUp;
}

// --- pictures and shape ----------------------------------------------------

void TVelFacedButton::SetPicResource(const QString& name) {
    if (name == m_picResource)
        return;
    m_picResource = name;
    // A family replaces the pictures by the shared ones; no family keeps the
    // pictures shown so far as the button's own.
    if (!name.isEmpty())
        AssignFamily(name);
    PictureChanged();
    ReshowFace();
}

void TVelFacedButton::SetCropped(bool value) {
    if (value == m_cropped)
        return;
    m_cropped = value;
    // The old window region comes off first in either case. A new one is put on only for a cropped
    // button without TransparentCrop; the other way of cropping works in painting alone.
    m_region.Remove(this);
    PictureChanged();
    if (value && !m_transparentCrop)
        ApplyCrop();
}

void TVelFacedButton::SetTransparentCrop(bool value) {
    if (value == m_transparentCrop)
        return;
    m_transparentCrop = value;
    m_region.Remove(this);
    PictureChanged();
    if (m_cropped && !value)
        ApplyCrop();
}

void TVelFacedButton::SetTransparent(bool value) {
    if (value == m_transparent)
        return;
    m_transparent = value;
    PictureChanged();
}

void TVelFacedButton::SetAutoSize(bool value) {
    if (value == AutoSize())
        return;
    TVelButton::SetAutoSize(value);
    PictureChanged();
}

void TVelFacedButton::PictureChanged() {
    if (AutoSize()) {
        const QSize wanted = AutoSizeFor();
        const TAlign align = GetAlign(this);
        QSize size = this->size();
        // An aligned button follows its pictures only in the direction its alignment leaves free:
        // at the top the height changes and the width stays, at the left the reverse. Without
        // alignment both change.
        if (align == alNone || align == alLeft || align == alRight)
            size.setWidth(wanted.width());
        if (align == alNone || align == alTop || align == alBottom)
            size.setHeight(wanted.height());
        if (size != this->size())
            resize(size);
    }
    m_region.Invalidate();
    if (!m_painting)
        update();
}

bool TVelFacedButton::RegionBuilt() const { return m_region.Built(this); }

void TVelFacedButton::ApplyCrop() {
    if (m_cropped && !m_transparentCrop)
        m_region.Apply(this, [this] { return BuildRegion(); });
}

void TVelFacedButton::resizeEvent(QResizeEvent* event) {
    TVelButton::resizeEvent(event);
    // The cut-outs depend on the button's size, so a region built for the old one no longer fits.
    if (event->size() != event->oldSize()) {
        m_region.Invalidate();
        ReshowFace();
    }
}

void TVelFacedButton::showEvent(QShowEvent* event) {
    TVelButton::showEvent(event);
    if (m_cropped && !m_transparentCrop)
        ApplyCrop();
}

// --- icon ------------------------------------------------------------------

void TVelFacedButton::SetPicIcon(const TPicture& picture) {
    m_picIcon = picture;
    IconChanged();
}

void TVelFacedButton::SetPicIconDown(const TPicture& picture) {
    m_picIconDown = picture;
    IconChanged();
}

void TVelFacedButton::SetPicIconLayout(TTextLayout value) {
    m_picIconLayout = value;
    IconChanged();
}

void TVelFacedButton::SetPicIconAlignment(TAlignment value) {
    m_picIconAlignment = value;
    IconChanged();
}

void TVelFacedButton::SetPicIconH(int value) {
    m_picIconH = value;
    IconChanged();
}

void TVelFacedButton::SetPicIconV(int value) {
    m_picIconV = value;
    IconChanged();
}

const TPicture& TVelFacedButton::HoverIcon() const { return m_picIcon; }

// --- painting --------------------------------------------------------------

void TVelFacedButton::SetDimWhenDisabled(bool value) {
    if (value == m_dimWhenDisabled)
        return;
    m_dimWhenDisabled = value;
    update();
}

void TVelFacedButton::changeEvent(QEvent* event) {
    TVelControl::changeEvent(event);
    if (event->type() == QEvent::EnabledChange && m_dimWhenDisabled)
        update();
}

void TVelFacedButton::paintEvent(QPaintEvent*) {
    // While this is set, ShowFace and PictureChanged do not ask for another repaint. The old value
    // comes back on every way out of the function, exceptions included.
    const QScopedValueRollback painting(m_painting, true);
    // A face that cannot be drawn leaves the button as it was.
    DrawDespitePictureFailures([this] {
        if (m_cropped && !m_transparentCrop)
            ApplyCrop();
        QPainter p(this);
        // Set on the painter before the first layer, the opacity fades face, icon and caption
        // alike.
        if (!isEnabled() && m_dimWhenDisabled)
            p.setOpacity(kDisabledOpacity);
        // Where the shape is cut away, the parent shows through: the key
        // colour is never painted.
        PaintFace(p, m_cropped);
        PaintIcon(p);
        PaintCaption(p);
    });
}

void TVelFacedButton::PaintIcon(QPainter& p) {
    if (m_picIcon.IsEmpty())
        return;
    const int w = m_picIcon.Width(), h = m_picIcon.Height();
    int x = m_picIconH;
    // From the right or bottom edge the distance is measured inwards: a width of 100, an icon of
    // 16 and a distance of 4 give x = 80. Centring ignores the distance.
    if (m_picIconAlignment == taRightJustify)
        x = width() - w - m_picIconH;
    else if (m_picIconAlignment == taCenter)
        x = (width() - w) / 2;
    int y = m_picIconV;
    if (m_picIconLayout == tlCenter)
        y = (height() - h) / 2;
    else if (m_picIconLayout == tlBottom)
        y = height() - h - m_picIconV;
    if (!QRect(x, y, w, h).intersects(rect()))
        return;
    // The down icon moves one pixel right and down, even when the normal icon stands in for a
    // missing down picture.
    if (m_face == bfDown)
        p.drawImage(x + 1, y + 1, (m_picIconDown.IsEmpty() ? m_picIcon : m_picIconDown).Image());
    else if (m_face == bfOver)
        p.drawImage(x, y, (HoverIcon().IsEmpty() ? m_picIcon : HoverIcon()).Image());
    else
        p.drawImage(x, y, m_picIcon.Image());
}

void TVelFacedButton::PaintCaption(QPainter& p) {
    const QString text = CaptionText(m_caption);
    if (text.isEmpty())
        return;
    QRect r = CaptionArea().adjusted(m_textOffset, m_textOffset, -m_textOffset, -m_textOffset);
    if (m_pressed || MouseInside())
        r.translate(-1, -1);
    int flags = Qt::TextExpandTabs | Qt::TextShowMnemonic;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    flags |= m_alignment == taLeftJustify ? Qt::AlignLeft : m_alignment == taRightJustify ? Qt::AlignRight
                                                                                          : Qt::AlignHCenter;
    p.setFont(font());
    // Measured with the same flags as the drawing below, so that lines wrap and tabs expand alike
    // and the height is right.
    const QRect measured = QFontMetrics(font()).boundingRect(r, flags | Qt::AlignTop, text);
    if (m_layout != tlTop) {
        // The vertical place is worked out here and the text is then drawn from the top. With 24
        // pixels of room and 14 of text, d is 10: centred text moves down 5, bottom text 10. Text
        // of 30 gives d = -6, so centred text moves up 3 and overhangs equally on both sides.
        const int d = r.height() - measured.height();
        r.translate(0, m_layout == tlCenter ? d / 2 : d);
    }
    // Text taller than the margins leave is not cut at them: it keeps its
    // place and only the button's own edges bound it.
    r.setHeight(std::max(r.height(), measured.height()));
    p.setPen(ToQColor(FontColor()));
    p.drawText(r, flags | Qt::AlignTop, text);
}
