/*
 * Writes an element tree to its folders and reads it back, with limits that stop damaged files
 * from growing it without end. SaveElement goes from the leaves up, writes the changed elements
 * under one save point and sets their marks again on failure. LoadElement and LoadChilds each run
 * a TTreeLoad, whose Element and Childs call each other down the tree. Layers must exist before
 * children are read, because a child's line names its layer by index.
 */
#include "ElementFiles.h"

#include "Element.h"
#include "ElementFactory.h"
#include "ElementNotifications.h"
#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "platform/Errors.h"
#include "platform/SavePoint.h"

#include "resources/strings/CardStrings.h"

#include <QFileInfo>
#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Writing and reading share these keys; after renaming one, files already saved would read as the
// default for that value.
const QString kClassName = QStringLiteral("class_name");
const QString kLeft = QStringLiteral("leftmm");
const QString kTop = QStringLiteral("topmm");
const QString kWidth = QStringLiteral("widthmm");
const QString kHeight = QStringLiteral("heightmm");
const QString kLayers = QStringLiteral("layers");
const QString kColor = QStringLiteral("color");

QString fileIn(const QString& folder, const QString& name) {
    return folder + QLatin1Char('/') + name;
}

void writeList(const TStringList& list, const QString& path) {
    if (IsExistingFile(path))
        ClearFileReadOnly(path);
    list.SaveToFile(path);
}

} // namespace

// One loading of a tree (or of the children of one element): counts its
// elements and levels, so that damaged files cannot make it endless.
class TTreeLoad {
public:
    TTreeLoad(int depth, TFolderAccess access) : m_depth(depth), m_access(access) {}

    std::unique_ptr<TElement> Element(const QString& folder, bool withChildren);
    void Childs(TElement& parent);

private:
    // Counts every folder tried during the whole load, including those that yield no element.
    int m_elements = 0;
    // The level of the element whose children are read next, 0 for the root.
    int m_depth;
    TFolderAccess m_access;
};

QString PlainNameOrEmpty(const QString& name) {
    return IsPlainFileName(name) ? name : QString();
}

double StoredLengthMm(double mm, double least, double fallback) {
    // The finite test comes first because clamp would hand a NaN through. With least 0 and
    // fallback 90, -5 gives 0 and NaN gives 90.
    return std::isfinite(mm) ? std::clamp(mm, least, kMaxStoredLengthMm) : fallback;
}

// ---- Saving ---------------------------------------------------------------------

void SaveElement(TElement* element) {
    if (!element)
        return;
    // The elements whose change marks were cleared, in the order written.
    std::vector<TElement*> written;
    const auto saveTree = [&written](const auto& self, TElement* e) -> void {
        Check(!e->m_folder.isEmpty(), "an element saved has a folder");
        if (!IsExistingFolder(e->m_folder))
            ForceFolders(e->m_folder);
        // A copy keeps the loop valid should the flat list be refilled while a child saves.
        const std::vector<TElement*> children = e->m_children;
        for (TElement* child : children)
            self(self, child);
        // The children were visited above, so a changed child is saved even under an unchanged
        // parent.
        if (e->m_changed) {
            // What a killed save left in the folder goes before its files are written again.
            SavePoint::removeStaleFiles(e->m_folder);
            TStringList file;
            file.SetValue(kClassName, e->ClassName());
            file.SetValue(kLeft, FloatToText(e->m_left));
            file.SetValue(kTop, FloatToText(e->m_top));
            file.SetValue(kWidth, FloatToText(e->m_width));
            file.SetValue(kHeight, FloatToText(e->m_height));
            file.SetValue(kLayers, IntToText(e->LayerCount()));
            writeList(file, fileIn(e->m_folder, kElementFileName));
            if (e->LayerCount() > 0)
                e->SaveLayers();
            e->SaveData();
            e->SaveChilds();
            // Noted once all its files are written; an element that fails earlier still carries
            // its mark, which is cleared only below.
            written.push_back(e);
        }
        e->m_changed = false;
    };
    // Every file of the tree is put in place together.
    SavePoint savePoint;
    try {
        saveTree(saveTree, element);
        savePoint.commit();
    } catch (...) {
        // What was not put in place is written again at the next save point.
        for (TElement* e : written)
            e->m_changed = true;
        throw;
    }
}

void TElement::SaveLayers() {
    if (m_layers.empty())
        return;
    TStringList file;
    // A layer is known by its line number alone: the first line, such as "color=255", is the
    // bottom layer.
    for (const auto& layer : m_layers)
        file.Add(kColor + QLatin1Char('=') + IntToText(layer->Color()));
    writeList(file, fileIn(m_folder, kLayersFileName));
}

void TElement::SaveChilds() {
    const QString path = fileIn(m_folder, kChildsFileName);
    if (m_children.empty()) {
        // No children means no file. Inside a save point the removal is handed to it, along with
        // the tree's other files; outside one the file is deleted at once.
        if (SavePoint* savePoint = SavePoint::current())
            savePoint->remove(path);
        else
            DeleteFileForced(path);
        return;
    }
    TStringList file;
    // Layer 1 and folder "/c/A/03.picture" give "<1>03.picture". The line order matters, because
    // loading stacks children in the order it reads them.
    for (const TElement* child : m_children)
        file.Add(FormatText("<%d>%s", child->m_layer->Index(), GetFileName(child->m_folder)));
    writeList(file, path);
}

// ---- Loading --------------------------------------------------------------------

void TElement::ReadElementFile(const TStringList& file, bool withLayers) {
    // Set directly, without mark or NChangeBounds. A missing size reads as 90 x 50, not as the 10
    // x 10 of a new element.
    m_left = StoredLengthMm(TextToFloat(file.Value(kLeft), 0), -kMaxStoredLengthMm, 0);
    m_top = StoredLengthMm(TextToFloat(file.Value(kTop), 0), -kMaxStoredLengthMm, 0);
    m_width = StoredLengthMm(TextToFloat(file.Value(kWidth), 90), 0, 90);
    m_height = StoredLengthMm(TextToFloat(file.Value(kHeight), 50), 0, 50);
    if (!withLayers)
        return;
    // The clamp bounds what a damaged count can create. A count of 0 leaves "layers.lx" unread.
    const int count = std::clamp(TextToInt(file.Value(kLayers), 0), 0, kMaxLayerCount);
    for (int i = 0; i < count; ++i)
        AppendLayerQuietly();
    if (count > 0)
        LoadLayers();
}

// Without children the element also gets no layers. It must not be marked and saved in that state,
// since SaveElement would write a layer count of 0 and remove its "childs.lx".
std::unique_ptr<TElement> LoadElement(const QString& folder, bool withChildren, TFolderAccess access) {
    TTreeLoad load(0, access);
    return load.Element(folder, withChildren);
}

std::unique_ptr<TElement> TTreeLoad::Element(const QString& folder, bool withChildren) {
    if (++m_elements > kMaxTreeElements)
        throw EDamagedElementFiles(sCardTreeTooLarge(kMaxTreeElements));
    const QString path = RemoveTrailingBackslash(folder);
    if (path.isEmpty())
        return nullptr;
    if (m_access == TFolderAccess::Own) {
        if (!IsExistingFolder(path))
            ForceFolders(path);
        // A save that was killed before its renames left its new files beside
        // the old ones, which are read; the new ones go, so that they never
        // travel with the card into its copies.
        SavePoint::removeStaleFiles(path);
    }
    TStringList file;
    try {
        file.LoadFromFile(fileIn(path, kElementFileName));
    } catch (const EStreamError&) {
        return nullptr;
    }
    std::unique_ptr<TElement> element = CreateElementByClassName(file.Value(kClassName));
    // The folder comes before the reads below, which build their file paths from it.
    element->m_folder = path;
    element->ReadElementFile(file, withChildren);
    element->LoadData();
    if (withChildren)
        Childs(*element);
    return element;
}

void TElement::LoadLayers() {
    const QString path = fileIn(m_folder, kLayersFileName);
    if (!IsExistingFile(path))
        return;
    const TStringList file = TStringList::LoadOrEmpty(path);
    // Lines beyond the count in "element.lx" add layers; with fewer lines, the remaining layers
    // keep colour 255.
    for (int i = 0; i < file.Count() && i < kMaxLayerCount; ++i) {
        if (i >= LayerCount())
            AppendLayerQuietly();
        // A line without the colour key gives 0, not 255. SetColor also marks the element changed.
        m_layers[size_t(i)]->SetColor(TextToInt(TStringList(QStringList{file[i]}).Value(kColor), 0));
    }
}

void TElement::LoadChilds() {
    // Starting at the element's real level, a reload deep in the tree meets the same depth limit
    // as loading the whole card.
    int depth = 0;
    for (const TElement* above = m_parent; above; above = above->m_parent)
        ++depth;
    TTreeLoad load(depth, TFolderAccess::Own);
    load.Childs(*this);
}

void TTreeLoad::Childs(TElement& parent) {
    const QString path = fileIn(parent.m_folder, kChildsFileName);
    if (!IsExistingFile(path))
        return;
    if (m_depth >= kMaxTreeDepth)
        throw EDamagedElementFiles(sCardTreeTooDeep(kMaxTreeDepth));
    // Put back on every way out, exceptions included, so siblings start from the same level.
    const QScopedValueRollback deeper(m_depth, m_depth + 1);
    const TStringList file = TStringList::LoadOrEmpty(path);
    QSet<QString> loaded;
    for (const QString& line : file.Lines()) {
        if (line.isEmpty())
            continue;
        int n = 0;
        QString name = line;
        // "<2>03.picture" gives layer 2 and "03.picture". A line without a bracket is all name and
        // goes to layer 0; one whose bracket never closes is skipped.
        if (line.startsWith(QLatin1Char('<'))) {
            const qsizetype close = line.indexOf(QLatin1Char('>'));
            if (close < 0)
                continue;
            n = TextToInt(line.mid(1, close - 1), 0);
            name = line.mid(close + 1);
        }
        // A child is one plain folder of this one: a damaged line must not reach
        // outside the card, nor follow a link out of it (or round in a loop).
        if (!IsPlainFileName(name))
            continue;
        const QString childFolder = fileIn(parent.m_folder, name);
        if (QFileInfo(childFolder).isSymLink())
            continue;
        // A folder is one child: a name listed again is damage, not a copy.
        if (loaded.contains(name))
            continue;
        loaded.insert(name);
        if (parent.m_layers.empty())
            parent.AddLayer();
        TElementLayer* layer = parent.m_layers[size_t(std::clamp(n, 0, parent.LayerCount() - 1))].get();
        std::unique_ptr<TElement> child = Element(childFolder, true);
        if (!child)
            continue;
        // Linked only after its whole subtree is read, so a child's LoadData runs while Parent()
        // is still null.
        child->m_parent = &parent;
        child->m_layer = layer;
        layer->m_elements.push_back(std::move(child));
    }
    parent.RebuildChildren();
}

void TElement::Reload() {
    Broadcast(std::make_unique<NBeforeReloadElement>());
    DestroyChildren();
    // ReadElementFile appends layers, so the old ones must be gone or their number would grow with
    // each reload.
    m_layers.clear();
    TStringList file;
    // When this raises, NAfterReloadElement is not sent, so a listener cannot count on it after
    // NBeforeReloadElement.
    file.LoadFromFile(fileIn(m_folder, kElementFileName));
    ReadElementFile(file, true);
    LoadData();
    LoadChilds();
    Broadcast(std::make_unique<NAfterReloadElement>());
}
