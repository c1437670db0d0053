/*
 * Measures, places and draws a caption as plain text or HTML, and passes the mouse on to another
 * widget. TextSize and paintEvent share SetupDocument for HTML and TextFlags for plain text, so
 * that measuring and painting break lines alike. Setters that change the text or its room call
 * AdjustBounds and then update(), because a new text of the same size leaves the geometry alone
 * and would not cause a repaint by itself.
 */
#include "VelElHTMLLabel.h"

#include "SkinPalette.h"
#include "VelButton.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace {

void SetupDocument(QTextDocument& doc, const QString& html, const QFont& font, int width, bool wrap) {
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.setHtml(html);
    // -1 turns wrapping off. Wide margins can bring the width to 0 or below, so it is raised to 1
    // and never mistaken for that.
    doc.setTextWidth(wrap ? std::max(1, width) : -1);
}

} // namespace

TVelElHTMLLabel::TVelElHTMLLabel(QWidget* parent) : TVelControl(parent) {
    // The base setter only stores the flag, without fitting the label to its still empty caption;
    // the size below stands until something refits it.
    TVelControl::SetAutoSize(true);
    resize(65, 17);
}

void TVelElHTMLLabel::SetCaption(const QString& caption) {
    if (caption == m_caption)
        return;
    m_caption = caption;
    AdjustBounds();
    update();
}

void TVelElHTMLLabel::SetIsHTML(bool value) {
    m_isHTML = value;
    AdjustBounds();
    update();
}

void TVelElHTMLLabel::SetWordWrap(bool value) {
    m_wordWrap = value;
    AdjustBounds();
    update();
}

void TVelElHTMLLabel::SetAutoSize(bool value) {
    TVelControl::SetAutoSize(value);
    AdjustBounds();
}

void TVelElHTMLLabel::SetAlignment(TAlignment value) {
    m_alignment = value;
    update();
}

void TVelElHTMLLabel::SetLayout(TTextLayout value) {
    m_layout = value;
    update();
}

void TVelElHTMLLabel::SetTransparent(bool value) {
    m_transparent = value;
    update();
}

void TVelElHTMLLabel::SetColor(TColor colour) {
    m_color = colour;
    update();
}

void TVelElHTMLLabel::SetMarginLeft(int value) {
    if (value == m_marginLeft)
        return;
    m_marginLeft = value;
    AdjustBounds();
    update();
}

void TVelElHTMLLabel::SetMarginRight(int value) {
    if (value == m_marginRight)
        return;
    m_marginRight = value;
    AdjustBounds();
    update();
}

QString TVelElHTMLLabel::DisplayText() const {
    QString text = m_caption;
    // Pairs go first: a CR replaced on its own would leave the LF behind it and turn one line
    // break into two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int TVelElHTMLLabel::TextFlags() const {
    // Qt::TextShowMnemonic is not among the flags, so an ampersand is drawn as it is. The vertical
    // flag is left to the callers: measuring uses the top, painting follows m_layout.
    int flags = Qt::TextExpandTabs;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    flags |= m_alignment == taLeftJustify ? Qt::AlignLeft : m_alignment == taRightJustify ? Qt::AlignRight
                                                                                          : Qt::AlignHCenter;
    return flags;
}

QSize TVelElHTMLLabel::TextSize(int width) const {
    if (m_isHTML) {
        QTextDocument doc;
        SetupDocument(doc, m_caption, font(), width, m_wordWrap);
        const QSizeF size = doc.size();
        // Rounded up, since a text 40.2 wide would not fit into 40. With wrapping the given width
        // comes back unchanged.
        return {int(std::ceil(m_wordWrap ? width : doc.idealWidth())), int(std::ceil(size.height()))};
    }
    const QString text = DisplayText();
    const QFontMetrics metrics(font());
    // An empty caption still has the height of one line, so the label does not lose its height.
    if (text.isEmpty())
        return {0, metrics.height()};
    // The bound is far larger than a caption needs, so it does not limit the result. Only the size
    // is used, as the position shifts with the alignment.
    const QRect bound(0, 0, m_wordWrap ? std::max(1, width) : 100000, 100000);
    const QRect r = metrics.boundingRect(bound, TextFlags() | Qt::AlignTop, text);
    return r.size();
}

void TVelElHTMLLabel::AdjustBounds() {
    if (!AutoSize())
        return;
    const int margins = m_marginLeft + m_marginRight;
    const QSize text = TextSize(width() - margins);
    QRect r = geometry();
    if (m_wordWrap) {
        r.setHeight(text.height());
    } else {
        // QRect::right() is left + width - 1, hence the + 1 below: a label at 100, 65 wide, ends
        // at 164; a new width of 40 moves its left to 125 and it ends at 164 again.
        const int newWidth = text.width() + margins;
        // A right-aligned label keeps its right edge.
        if (m_alignment == taRightJustify)
            r.setLeft(r.right() + 1 - newWidth);
        r.setWidth(newWidth);
        r.setHeight(text.height());
    }
    if (r != geometry())
        setGeometry(r);
}

void TVelElHTMLLabel::changeEvent(QEvent* event) {
    TVelControl::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        AdjustBounds();
        update();
    }
}

void TVelElHTMLLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_transparent)
        p.fillRect(rect(), ToQColor(m_color));
    QRect r = rect();
    r.setLeft(r.left() + m_marginLeft);
    r.setRight(r.right() - m_marginRight);
    const QColor colour = isEnabled() ? ToQColor(FontColor()) : SkinPalette::kSlate.QtColor();
    if (m_isHTML) {
        QTextDocument doc;
        SetupDocument(doc, m_caption, font(), r.width(), m_wordWrap);
        int top = r.top();
        const int h = int(std::ceil(doc.size().height()));
        // In a label 40 high, a text of 16 starts at 12 when centred; one of 50 starts at -5 and
        // is cut at both ends.
        if (m_layout == tlCenter)
            top += (r.height() - h) / 2;
        else if (m_layout == tlBottom)
            top += r.height() - h;
        // The document draws from its own origin, so the painter is moved instead.
        p.translate(r.left(), top);
        QAbstractTextDocumentLayout::PaintContext context;
        // Used for text to which the HTML gives no colour of its own.
        context.palette.setColor(QPalette::Text, colour);
        doc.documentLayout()->draw(&p, context);
        return;
    }
    int flags = TextFlags();
    flags |= m_layout == tlTop ? Qt::AlignTop : m_layout == tlBottom ? Qt::AlignBottom : Qt::AlignVCenter;
    p.setFont(font());
    p.setPen(colour);
    p.drawText(r, flags, DisplayText());
}

// --- the labelled control takes the label's mouse --------------------------

void TVelElHTMLLabel::Forward(QMouseEvent* event) {
    if (!m_focusControl)
        return;
    // The same message at the control's own point (0, 0).
    QMouseEvent copy(event->type(), QPointF(0, 0), m_focusControl->mapToGlobal(QPointF(0, 0)), event->button(),
                     event->buttons(), event->modifiers());
    // sendEvent delivers before it returns, so the copy can live on the stack. The point (0, 0)
    // lies within a control that has a size, so a forwarded release counts as inside it.
    QApplication::sendEvent(m_focusControl, &copy);
}

void TVelElHTMLLabel::mousePressEvent(QMouseEvent* event) {
    // The control may react by closing the form, and the label with it; the label's own handling
    // runs only if it survived.
    QPointer<TVelElHTMLLabel> self(this);
    Forward(event);
    if (self)
        TVelControl::mousePressEvent(event);
}

void TVelElHTMLLabel::mouseReleaseEvent(QMouseEvent* event) {
    QPointer<TVelElHTMLLabel> self(this);
    Forward(event);
    if (self)
        TVelControl::mouseReleaseEvent(event);
}

void TVelElHTMLLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QPointer<TVelElHTMLLabel> self(this);
    Forward(event);
    if (self)
        TVelControl::mouseDoubleClickEvent(event);
}

void TVelElHTMLLabel::enterEvent(QEnterEvent* event) {
    // NotifyMouseEnter ignores repeats, so a forwarded press, which also reports the mouse as
    // inside, raises no second OnMouseEnter.
    if (auto* button = qobject_cast<TVelButton*>(m_focusControl.data()))
        button->NotifyMouseEnter();
    else if (m_focusControl) {
        QEnterEvent copy(QPointF(0, 0), QPointF(0, 0), m_focusControl->mapToGlobal(QPointF(0, 0)));
        QApplication::sendEvent(m_focusControl, &copy);
    }
    TVelControl::enterEvent(event);
}

void TVelElHTMLLabel::leaveEvent(QEvent* event) {
    // Without this the button would still count the mouse as inside and ignore the next entry.
    if (auto* button = qobject_cast<TVelButton*>(m_focusControl.data()))
        button->NotifyMouseLeave();
    else if (m_focusControl) {
        QEvent copy(QEvent::Leave);
        QApplication::sendEvent(m_focusControl, &copy);
    }
    TVelControl::leaveEvent(event);
}
