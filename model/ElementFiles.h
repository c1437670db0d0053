#pragma once
// The element folder files and the saving and loading of a whole tree.
//
// Every element folder holds, as key=value or line files ending in CR LF:
//  "element.lx"  class_name, leftmm, topmm, widthmm, heightmm, layers (in this order);
//  "layers.lx"   one "color=<n>" line per layer, bottom first (only with layers);
//  "childs.lx"   one "<layer>folder-name" line per child, in flat order (only with children).
// Child folders lie directly inside their parent's folder.

#include <QString>

#include <memory>

class TElement;

inline const QString kElementFileName = QStringLiteral("element.lx");
inline const QString kLayersFileName = QStringLiteral("layers.lx");
inline const QString kChildsFileName = QStringLiteral("childs.lx");

// The most layers an element file may ask for; a larger count is damage.
constexpr int kMaxLayerCount = 10000;

// Writes the tree as one save point (platform/SavePoint.h): every child first,
// then, when it is changed, the element's own files; then every file is put
// in place together. Raises the string list's and the save point's file
// errors; the elements whose files were not all put in place keep (or get
// back) their change marks.
void SaveElement(TElement* element);

// Reads the element stored in the folder (created when missing), and with
// children its layers and child elements too; none when "element.lx" cannot be
// read. Child lines that name no plain folder of this one are skipped.
std::unique_ptr<TElement> LoadElement(const QString& folder, bool withChildren);
