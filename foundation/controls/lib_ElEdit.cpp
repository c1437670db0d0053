/*
 * Filters characters by overwriting the caller's key: a refused one becomes the null QChar, an
 * accepted one stays untouched. The handlers wrap those checks for assignment to a field, Enter is
 * passed on to the field's exit handler, and a field can take a snapshot of its parent as
 * background.
 */
#include "lib_ElEdit.h"

#include "ElEdit.h"

#include <QImage>
#include <QPointer>

namespace {

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool IsControl(QChar c) { return c.unicode() < 0x20; }

} // namespace

void TConvertElEditToFloatEdit::KeyPress(QObject* sender, QChar& key) const {
    if (IsDigit(key) || IsControl(key))
        return;
    // The first separator passes and a further one is refused: "." is kept for "15" but cleared
    // for "1.5". If the sender is not a TElEdit, its text cannot be checked and the separator
    // passes.
    if (key == QChar(kDecimalSeparator)) {
        const auto* edit = qobject_cast<const TElEdit*>(sender);
        if (edit && edit->text().contains(QChar(kDecimalSeparator)))
            key = QChar();
        return;
    }
    key = QChar();
}

TKeyPressEvent TConvertElEditToFloatEdit::Handler() const {
    // The returned event can outlive the filter. The QPointer then reads null and keys pass
    // unfiltered instead of reaching a freed object.
    QPointer<const TConvertElEditToFloatEdit> self(this);
    return [self](QObject* sender, QChar& key) {
        if (self)
            self->KeyPress(sender, key);
    };
}

void TConvertElEditToIntegerEdit::KeyPress(QObject*, QChar& key) const {
    if (!IsDigit(key) && !IsControl(key))
        key = QChar();
}

TKeyPressEvent TConvertElEditToIntegerEdit::Handler() const {
    QPointer<const TConvertElEditToIntegerEdit> self(this);
    return [self](QObject* sender, QChar& key) {
        if (self)
            self->KeyPress(sender, key);
    };
}

void ConvertEditEnterKey(QObject* sender, int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    auto* edit = qobject_cast<TElEdit*>(sender);
    if (edit && edit->OnExit)
        edit->OnExit(edit);
}

void MakeEditTransparent(TElEdit* edit) {
    if (!edit || !edit->parentWidget() || edit->width() <= 0 || edit->height() <= 0)
        return;
    QWidget* parent = edit->parentWidget();
    QImage behind(edit->size(), QImage::Format_RGB32);
    behind.fill(Qt::white);
    // The field must be hidden while the parent renders, or it would appear in its own background.
    // isHidden, unlike !isVisible, is false for a field that merely waits for its parent to be
    // shown, so such a field is shown again below.
    const bool wasHidden = edit->isHidden();
    edit->hide();
    parent->render(&behind, QPoint(), QRegion(edit->geometry()));
    if (!wasHidden)
        edit->show();
    edit->SetBackground(TPicture(behind));
}
