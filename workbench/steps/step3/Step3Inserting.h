#pragma once
// Putting new elements on a card in Step III: picture files sized to fit the
// card, stored picture and inscription elements copied in, and what the
// clipboard and dropped files offer. The film adds undo states and starts the
// drag of what arrives.
//
// GUI thread only.

#include <QSizeF>
#include <QString>

#include <optional>

class QImage;
class QMimeData;
class TCardWindow;
class TPictureElement;

// A picture file by its extension (GIF, BMP, JPEG, PNG, FDIB, TGA), or a
// folder of a stored picture or inscription element.
bool IsInsertableFile(const QString& path);

// The size a picture of the natural size gets on a card of the size: narrowed
// to the card's width, then lowered to its height, the other side following
// in proportion and rounded to whole millimetres.
QSizeF InsertedPictureSize(QSizeF natural, QSizeF card);
// The size of a picture that cannot be measured.
constexpr double kUnmeasuredPictureSideMm = 30;

// A new picture element of the file on the card of the window, in its current
// layer at (0, 0), sized to fit, its proportions locked; its views are made
// (NAddChild). The natural size is measured from the file unless the caller
// knows it. None without a card; raises when the file cannot be copied into
// the element's folder (nothing is then left on the card).
TPictureElement* InsertPictureFile(TCardWindow* window, const QString& path,
                                   std::optional<QSizeF> naturalMm = std::nullopt);

// The element folder that clipboard data names: a picture or inscription
// folder directly inside the program's temp folder; empty for anything else
// (data that does not decode, another folder, one that is gone).
QString ClipboardElementFolder(const QMimeData* data);

// Writes the picture as an opaque PNG "clipboard.png" in the temp folder and
// returns its path; raises when it cannot be written.
QString SaveClipboardPicture(const QImage& image);
