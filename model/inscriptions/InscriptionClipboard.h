#pragma once
// Plain text between an inscription and the system clipboard. Character
// formats are not carried: pasted characters take the format at the caret, as
// typed ones do.

#include <QString>

class TInscriptionElement;

// The text between the selection's start and end as stored (whether or not the
// selection counts): within one line its characters without a line break;
// across lines every piece followed by CR LF, the last one too. A piece of the
// end line is there only when the end column is above 0. Positions outside the
// text are taken at its edges; a backwards selection gives no text.
QString GetSelectedText(const TInscriptionElement& inscription);

// Puts GetSelectedText on the clipboard as plain text, replacing what it held.
void CopySelectedText(const TInscriptionElement& inscription);

// The clipboard's plain text; false when it holds none (only a picture or an
// element, or nothing).
bool ReadClipboardText(QString& text);
