#include "ElEdit.h"

#include "SkinPalette.h"
#include "VelControl.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>

namespace {

const QColor kBorder = SkinPalette::kSlate.QtColor();
const QColor kText = SkinPalette::kNavy.QtColor();
const QColor kSelection = SkinPalette::kHighlight.QtColor();
const QColor kField(250, 252, 255);      // near-white field on pale panels

} // namespace

TElEdit::TElEdit(QWidget* parent) : QLineEdit(parent) {
    setFont(SkinFont(-13));
    setFrame(false);
    setAcceptDrops(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, kField);
    pal.setColor(QPalette::Text, kText);
    pal.setColor(QPalette::Highlight, kSelection);
    pal.setColor(QPalette::HighlightedText, kText);
    setPalette(pal);
    setTextMargins(3, 0, 3, 0);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

void TElEdit::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void TElEdit::SetBackground(const TPicture& picture) {
    m_background = picture;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, picture.IsEmpty() ? kField : QColor(Qt::transparent));
    setPalette(pal);
    update();
}

void TElEdit::SetBorder(bool value) {
    m_border = value;
    update();
}

void TElEdit::KeyPress(QChar& key) {
    if (OnKeyPress)
        OnKeyPress(this, key);
}

QString TElEdit::FilteredText(const QString& text) {
    QString result;
    for (QChar c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            continue; // a one-line field takes no line breaks or tabs
        if (Filtering()) {
            QChar key = c;
            KeyPress(key);
            if (key.isNull())
                continue;
            c = key;
        }
        result += c;
    }
    return result;
}

void TElEdit::TypeText(const QString& text) {
    if (!Filtering()) {
        insert(FilteredText(text));
        return;
    }
    // One character at a time, so that a filter that looks at the text so
    // far (one decimal separator only) sees each one in place.
    for (QChar c : text) {
        const QString one = FilteredText(QString(c));
        if (!one.isEmpty())
            insert(one);
    }
}

void TElEdit::PasteFiltered() {
    if (isReadOnly())
        return;
    TypeText(QApplication::clipboard()->text(QClipboard::Clipboard));
}

void TElEdit::keyPressEvent(QKeyEvent* event) {
    QPointer<TElEdit> self(this);
    int key = event->key();
    if (OnKeyDown)
        OnKeyDown(this, key, event->modifiers());
    if (!self)
        return;
    if (key == 0) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteFiltered();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (text.size() == 1 && text[0].isPrint() && !command && !isReadOnly()) {
        QChar typed = text[0];
        KeyPress(typed);
        if (!self)
            return;
        event->accept();
        if (!typed.isNull())
            insert(QString(typed));
        return;
    }
    // Backspace, Delete, cursor keys, shortcuts: the field's own editing.
    QLineEdit::keyPressEvent(event);
}

void TElEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The field is left when the focus goes to another control. A window that
    // loses its activation (another program, a menu, a window that is closing
    // with everything in it) keeps the focus where it is: no exit.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (OnExit)
        OnExit(this);
}

void TElEdit::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        if (!m_background.IsEmpty())
            p.drawImage(0, 0, m_background.Image());
    }
    QLineEdit::paintEvent(event);
    if (m_border) {
        QPainter p(this);
        p.setPen(hasFocus() ? SkinPalette::kNavy.QtColor() : kBorder);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void TElEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        paste->disconnect();
        connect(paste, &QAction::triggered, this, &TElEdit::PasteFiltered);
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TElEdit::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the selection on X11: filter it like typing.
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) {
            deselect();
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            TypeText(QApplication::clipboard()->text(QClipboard::Selection));
        }
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TElEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() || !Filtering())
        return QLineEdit::inputMethodEvent(event);
    // Composed text is typed like keys: each character passes the filter.
    const QString commit = event->commitString();
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    TypeText(commit);
}
