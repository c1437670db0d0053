#pragma once
// The element folder files and the saving and loading of a whole tree.
//
// Every element folder holds, as key=value or line files ending in CR LF:
//  "element.lx"  class_name, leftmm, topmm, widthmm, heightmm, layers (in this order);
//  "layers.lx"   one "color=<n>" line per layer, bottom first (only with layers);
//  "childs.lx"   one "<layer>folder-name" line per child, in flat order (only with children).
// Child folders lie directly inside their parent's folder.

#include "platform/Errors.h"

#include <QString>

#include <memory>

class TElement;

inline const QString kElementFileName = QStringLiteral("element.lx");
inline const QString kLayersFileName = QStringLiteral("layers.lx");
inline const QString kChildsFileName = QStringLiteral("childs.lx");

// The most layers an element file may ask for; a larger count is damage.
constexpr int kMaxLayerCount = 10000;
// The most elements and the most levels below the top one a stored tree may
// have; a larger or deeper tree is damage, and loading it is refused.
constexpr int kMaxTreeElements = 2000;
constexpr int kMaxTreeDepth = 16;
// The longest side in millimetres, and the farthest distance from the
// parent's corner, a stored element may have (ten metres).
constexpr double kMaxStoredLengthMm = 10000;

// A length read from a file, kept within least..kMaxStoredLengthMm; what is no
// finite number gives the fallback. Values out of that range are clamped when
// read, so that no conversion to pixels overflows.
double StoredLengthMm(double mm, double least, double fallback);

// A file name read from a file: kept only when it is one plain name.
QString PlainNameOrEmpty(const QString& name);

// Files of an element tree that are damaged beyond reading: the tree is
// refused. The message names what is wrong, for the user.
class EDamagedElementFiles : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// Writes the tree as one save point (platform/SavePoint.h): every child first,
// then, when it is changed, the element's own files; then every file is put
// in place together. Raises the string list's and the save point's file
// errors; the elements whose files were not all put in place keep (or get
// back) their change marks.
void SaveElement(TElement* element);

// Whether loading may change the folders it reads: those of the program's own
// cards are made where missing and swept of what a killed save left; a card
// reached through a link is only read.
enum class TFolderAccess { Own, ReadOnly };

// Reads the element stored in the folder (with TFolderAccess::Own created when
// missing, and swept of a killed save's files), and with children its layers
// and child elements too; none when "element.lx" cannot be read. Child lines
// that name no plain folder of this one are skipped, and a child folder named
// more than once is loaded once. Raises EDamagedElementFiles when the tree
// grows past kMaxTreeElements elements or kMaxTreeDepth levels.
std::unique_ptr<TElement> LoadElement(const QString& folder, bool withChildren,
                                      TFolderAccess access = TFolderAccess::Own);
