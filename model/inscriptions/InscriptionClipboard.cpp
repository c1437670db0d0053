/*
 * Turns the stored selection of an inscription into plain text with CR LF line ends, and moves
 * plain text to and from the system clipboard through Qt. The selection is copied and adjusted
 * locally, so reading it leaves the element unchanged.
 */
#include "InscriptionClipboard.h"

#include "InscriptionElement.h"
#include "InscriptionFormat.h"
#include "platform/Errors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

QClipboard& Clipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    Check(clipboard != nullptr, "a clipboard (a GUI application object)");
    return *clipboard;
}

} // namespace

QString GetSelectedText(const TInscriptionElement& inscription) {
    const QStringList& lines = inscription.Lines();
    TTextRange range = inscription.Selection();
    ClampTextPosition(lines, range.StartLine, range.StartColumn);
    ClampTextPosition(lines, range.EndLine, range.EndColumn);
    // From here on lines are read by index, which needs at least one line.
    if (lines.isEmpty())
        return {};
    // Half a surrogate pair is no character: the selection takes it whole.
    if (IsInsideSurrogatePair(lines[range.StartLine], range.StartColumn))
        --range.StartColumn;
    if (IsInsideSurrogatePair(lines[range.EndLine], range.EndColumn))
        ++range.EndColumn;

    // QString::mid takes a length of -1 as "up to the end", so a backwards range must be held at
    // 0.
    if (range.StartLine == range.EndLine)
        return lines[range.StartLine].mid(range.StartColumn, std::max(0, range.EndColumn - range.StartColumn));
    if (range.EndLine < range.StartLine)
        return {};
    // With lines "abc" and "de", a selection from (0,1) to (1,1) gives "bc", CR LF, "d", CR LF;
    // ending at (1,0) it gives "bc", CR LF.
    QString text = lines[range.StartLine].mid(range.StartColumn) + kLineBreak;
    for (int line = range.StartLine + 1; line < range.EndLine; ++line)
        text += lines[line] + kLineBreak;
    if (range.EndColumn > 0)
        text += lines[range.EndLine].left(range.EndColumn) + kLineBreak;
    return text;
}

void CopySelectedText(const TInscriptionElement& inscription) {
    Clipboard().setText(GetSelectedText(inscription));
}

bool ReadClipboardText(QString& text) {
    const QMimeData* data = Clipboard().mimeData();
    if (!data || !data->hasText())
        return false;
    text = data->text();
    return true;
}
