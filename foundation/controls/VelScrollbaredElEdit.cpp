/*
 * Gives a plain text field two scroll bars whose parts its owner can draw, and a picture behind
 * its text. The constructor installs both bars, and each bar calls back into the field's
 * OnDrawPart while it paints. Typed characters pass through OnKeyPress before they reach the text,
 * and text changes and loss of focus are passed on through OnChange and OnExit. The background
 * works through two methods together: SetBackground makes the base colour transparent, and
 * paintEvent draws the picture before the text.
 */
#include "VelScrollbaredElEdit.h"

#include "SkinPalette.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {

// The field's scroll bar: draws the parts the field's owner takes over
// through the field's OnDrawPart, and the others itself.
class PartScrollBar : public QScrollBar {
public:
    PartScrollBar(Qt::Orientation orientation, TVelScrollbaredElEdit* edit)
        : QScrollBar(orientation), m_edit(edit) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        if (!m_edit || !m_edit->OnDrawPart)
            return QScrollBar::paintEvent(event);
        QStyleOptionSlider option;
        initStyleOption(&option);
        const struct {
            QStyle::SubControl control;
            TElScrollBarPart part;
        } parts[] = {
            {QStyle::SC_ScrollBarSubLine, TElScrollBarPart::sbpLeftArrow},
            {QStyle::SC_ScrollBarAddLine, TElScrollBarPart::sbpRightArrow},
            {QStyle::SC_ScrollBarSubPage, TElScrollBarPart::sbpLeftTop},
            {QStyle::SC_ScrollBarAddPage, TElScrollBarPart::sbpRightBottom},
            {QStyle::SC_ScrollBarSlider, TElScrollBarPart::sbpThumb},
        };
        // The owner's drawing goes into a layer first; parts it leaves to the
        // default are drawn by the style under that layer.
        QImage layer(size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        // Collects the rectangles the owner drew itself. The layer is later copied through this
        // region, so whatever a handler painted in a part it left to the default is dropped.
        QRegion custom;
        bool anyDefault = false;
        {
            QPainter p(&layer);
            for (const auto& entry : parts) {
                const QRect r = style()->subControlRect(QStyle::CC_ScrollBar, &option, entry.control, this);
                // A part can have no area, such as the track before the thumb when the thumb is at
                // the start.
                if (r.isEmpty())
                    continue;
                bool defaultDraw = true;
                const bool pressed = isSliderDown() && entry.control == QStyle::SC_ScrollBarSlider;
                p.save();
                p.setClipRect(r);
                m_edit->OnDrawPart(m_edit, p, r, entry.part, isEnabled(), m_edit->hasFocus(), pressed, defaultDraw);
                // Undoes the clip and any pen, brush or transform the handler set, so the next
                // part starts from a fresh painter.
                p.restore();
                if (defaultDraw)
                    anyDefault = true;
                else
                    custom += r;
            }
        }
        // The style paints the whole bar, not single parts, so it has to run before the owner's
        // parts are laid over it. Its painter is also finished by then, as a widget can have one
        // active painter at a time.
        if (anyDefault)
            QScrollBar::paintEvent(event);
        QPainter p(this);
        p.setClipRegion(custom);
        p.drawImage(0, 0, layer);
    }

private:
    // Turns null when the field is destroyed, and paintEvent then falls back to the style's
    // drawing.
    QPointer<TVelScrollbaredElEdit> m_edit;
};

} // namespace

TVelScrollbaredElEdit::TVelScrollbaredElEdit(QWidget* parent) : QPlainTextEdit(parent) {
    // The field takes ownership of the new bars and deletes the ones it had.
    setVerticalScrollBar(new PartScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new PartScrollBar(Qt::Horizontal, this));
    setFrameShape(QFrame::NoFrame);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, SkinPalette::kNavy.QtColor());
    pal.setColor(QPalette::Highlight, SkinPalette::kHighlight.QtColor());
    pal.setColor(QPalette::HighlightedText, SkinPalette::kNavy.QtColor());
    setPalette(pal);
    // textChanged also fires for text set by the program, so OnChange follows SetText as well as
    // typing.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

void TVelScrollbaredElEdit::SetBackground(const TPicture& picture) {
    m_background = picture;
    QPalette pal = palette();
    // The viewport is filled with the base colour, and an opaque one would hide the picture.
    // Without a picture the field returns to a solid light fill.
    pal.setColor(QPalette::Base, picture.IsEmpty() ? QColor(250, 252, 255) : QColor(Qt::transparent));
    setPalette(pal);
    viewport()->update();
}

void TVelScrollbaredElEdit::Relayout() {
    // Old and new size are equal, since just the handling of the event is wanted. sendEvent
    // delivers at once, so the event can live on the stack.
    QResizeEvent event(size(), size());
    QCoreApplication::sendEvent(this, &event);
    viewport()->update();
}

void TVelScrollbaredElEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Control characters such as Backspace, shortcuts with Ctrl or Meta, and input of more than
    // one QChar skip the handler and go to the base class.
    if (OnKeyPress && text.size() == 1 && text[0].isPrint() && !command) {
        // The handler may delete the field, so the guard is checked before any member is used
        // again.
        QPointer<TVelScrollbaredElEdit> self(this);
        QChar key = text[0];
        OnKeyPress(this, key);
        if (!self)
            return;
        event->accept();
        // The handler can replace the key or set it to null to swallow it: 'a' changed to 'A'
        // inserts "A", and null inserts nothing. insertPlainText also replaces a selection, as
        // typing does.
        if (!key.isNull())
            insertPlainText(QString(key));
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TVelScrollbaredElEdit::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (OnExit)
        OnExit(this);
}

void TVelScrollbaredElEdit::paintEvent(QPaintEvent* event) {
    if (!m_background.IsEmpty()) {
        QPainter p(viewport());
        // The picture is anchored to the field's corner, not the viewport's. With a viewport at
        // (2, 3) it is drawn at (-2, -3).
        const QPoint offset = viewport()->mapTo(this, QPoint(0, 0));
        p.drawImage(-offset, m_background.Image());
    }
    QPlainTextEdit::paintEvent(event);
}
