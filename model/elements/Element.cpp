/*
 * Keeps an element tree consistent in memory and announces its changes. Layers own the elements,
 * while a flat list of plain pointers repeats them in stacking order. AddChild, DeleteChild and
 * MoveToLayer build on InsertIntoLayer and TakeChild, which keep parent and layer pointers, stacks
 * and flat list in step. Changes set the mark that SaveElement acts on, and listeners hear of them
 * through the element's own registry.
 */
#include "Element.h"

#include "DataState.h"
#include "ElementClipboard.h"
#include "ElementFiles.h"
#include "ElementNotifications.h"
#include "foundation/files/lib_Files.h"
#include "model/DocumentNaming.h"
#include "platform/Errors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

// ---- TElementLayer -------------------------------------------------------------

TElementLayer::~TElementLayer() = default;

void TElementLayer::SetColor(TColor color) {
    m_color = color;
    m_owner->MarkChanged();
}

// ---- TElement: life ------------------------------------------------------------

TElement::TElement() : m_registry(std::make_unique<TZNotificationRegistry>()) {}

TElement::~TElement() {
    // Listeners hear of the deletion while children and layers still stand; the registry goes last
    // because the broadcast needs it.
    SendDeletingNotification();
    DestroyChildren();
    m_layers.clear();
    m_registry.reset(); // destroys the recipients still registered
}

QString TElement::ClassName() const {
    return QStringLiteral("TElement");
}

void TElement::SendDeletingNotification() {
    if (m_deletingSent)
        return;
    // Set before the broadcast, so a recipient that triggers a second call, or the base destructor
    // after a derived one, sends nothing more.
    m_deletingSent = true;
    Broadcast(std::make_unique<NDeletingElement>(this));
}

void TElement::Broadcast(std::unique_ptr<Notification> notification) {
    m_registry->NotifyAll(std::move(notification));
}

void TElement::DestroyChildren() {
    // In flat order; each child leaves the lists before it is destroyed, so
    // whoever hears its NDeletingElement finds the tree consistent.
    for (size_t i = 0; i < m_layers.size(); ++i) {
        auto& elements = m_layers[i]->m_elements;
        while (!elements.empty()) {
            std::unique_ptr<TElement> child = std::move(elements.front());
            elements.erase(elements.begin());
            std::erase(m_children, child.get());
            child.reset();
        }
    }
    m_children.clear();
}

// ---- Virtual operations --------------------------------------------------------

void TElement::SetLeft(double mm) {
    if (mm == m_left)
        return;
    m_left = mm;
    MarkChanged();
    Broadcast(std::make_unique<NChangeBounds>());
}

void TElement::SetTop(double mm) {
    if (mm == m_top)
        return;
    m_top = mm;
    MarkChanged();
    Broadcast(std::make_unique<NChangeBounds>());
}

void TElement::SetWidth(double mm) {
    if (mm == m_width)
        return;
    m_width = mm;
    MarkChanged();
    Broadcast(std::make_unique<NChangeBounds>());
}

void TElement::SetHeight(double mm) {
    if (mm == m_height)
        return;
    m_height = mm;
    MarkChanged();
    Broadcast(std::make_unique<NChangeBounds>());
}

// Comparing all four values together gives a combined move and resize a single NChangeBounds,
// where the separate setters could send four.
void TElement::SetBounds(double left, double top, double width, double height) {
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    MarkChanged();
    Broadcast(std::make_unique<NChangeBounds>());
}

void TElement::GetMinimumSize(double& width, double& height) const {
    width = 1;
    height = 1;
}

void TElement::LoadData() {}

void TElement::SaveData() {}

std::unique_ptr<TZDataState> TElement::CreateUndoState() {
    return nullptr;
}

QString TElement::GetFolderExtension() const {
    return QStringLiteral(".xxx");
}

bool TElement::CopyToClipboard() {
    // The copy is taken from disk, so changes held in memory must be written first.
    SaveElement(this);
    const QString temp = GetTempFolder();
    ClearFolder(temp);
    const QString name = GetFileName(m_folder);
    const QString copy = temp + name;
    if (!ForceFolders(copy) || !CopyFolderTree(m_folder, copy))
        return false;
    auto* data = new QMimeData;
    data->setData(ElementClipboardMimeType(), EncodeElementClipboardName(name));
    QClipboard* clipboard = QGuiApplication::clipboard();
    Check(clipboard != nullptr, "a clipboard (a GUI application object)");
    // The clipboard takes ownership of the data object, so it is not deleted here.
    clipboard->setMimeData(data);
    return true;
}

// ---- Tree and layers -----------------------------------------------------------

TElement* TElement::AddChild(std::unique_ptr<TElement> child, int layerIndex, bool notify) {
    TElement* added = InsertIntoLayer(std::move(child), layerIndex);
    // The folder is made before NAddChild goes out, so listeners see an element with a path. A
    // child that already has a folder keeps it.
    if (added->m_folder.isEmpty()) {
        Check(!m_folder.isEmpty(), "a parent with a folder for a new child");
        added->m_folder = CreateUniqueSubfolder(m_folder, QString(), added->GetFolderExtension());
    }
    if (notify)
        Broadcast(std::make_unique<NAddChild>(added));
    return added;
}

TElement* TElement::InsertIntoLayer(std::unique_ptr<TElement> child, int n) {
    Check(child != nullptr, "a child to insert");
    Check(child->m_parent == nullptr, "a child inserted belongs to no other element");
    // AddLayer sends NAddLayer, even when AddChild was called with notify false.
    if (m_layers.empty())
        AddLayer();
    // With 3 layers, n = 7 gives layer 2 and n = -1 gives layer 0.
    TElementLayer* layer = m_layers[size_t(std::clamp(n, 0, LayerCount() - 1))].get();
    TElement* inserted = child.get();
    inserted->m_parent = this;
    inserted->m_layer = layer;
    layer->m_elements.push_back(std::move(child));
    RebuildChildren();
    // The child is marked so that its own files get written, the parent because its "childs.lx"
    // lists the child with its layer.
    inserted->MarkChanged();
    MarkChanged();
    return inserted;
}

// Ownership passes to the caller. With parent and layer cleared, the child meets the precondition
// of InsertIntoLayer; its folder path and subtree stay as they are. Marking this element and
// telling listeners is left to the callers.
std::unique_ptr<TElement> TElement::TakeChild(TElement* child) {
    Check(child != nullptr && child->m_parent == this && child->m_layer, "a child of this element");
    auto& elements = child->m_layer->m_elements;
    const auto it = std::find_if(elements.begin(), elements.end(),
                                 [&](const std::unique_ptr<TElement>& e) { return e.get() == child; });
    Check(it != elements.end(), "the child stands in its layer");
    std::unique_ptr<TElement> owned = std::move(*it);
    elements.erase(it);
    std::erase(m_children, child);
    owned->m_parent = nullptr;
    owned->m_layer = nullptr;
    return owned;
}

void TElement::DeleteChild(TElement* child) {
    Check(child != nullptr && child->m_parent == this, "a child of this element to delete");
    DeleteFolder(child->m_folder);
    // Taken out before it is destroyed, so whoever hears its NDeletingElement no longer finds it
    // among the children.
    std::unique_ptr<TElement> owned = TakeChild(child);
    MarkChanged();
    owned.reset(); // sends its NDeletingElement
}

void TElement::MoveToLayer(int n) {
    TElement* parent = m_parent;
    if (!parent)
        return;
    // TakeChild removes no layer, so n still means the same one. Moving an element to the layer it
    // already lies in puts it on top there.
    parent->InsertIntoLayer(parent->TakeChild(this), n);
    parent->Broadcast(std::make_unique<NChildsOrderChanged>());
}

void TElement::AppendLayerQuietly() {
    // Neither marks nor notifies, so that loading can rebuild stored layers with it.
    m_layers.push_back(std::make_unique<TElementLayer>(this, LayerCount()));
}

TElementLayer* TElement::AddLayer() {
    AppendLayerQuietly();
    TElementLayer* layer = m_layers.back().get();
    MarkChanged();
    Broadcast(std::make_unique<NAddLayer>());
    return layer;
}

void TElement::DeleteLayer(TElementLayer* layer) {
    Check(layer != nullptr && layer->m_owner == this, "a layer of this element to delete");
    if (LayerCount() < 2)
        return;
    Broadcast(std::make_unique<NDeletingLayer>(layer));
    // Each DeleteChild shortens this stack through TakeChild, which ends the loop; the elements'
    // folders are deleted along the way.
    while (!layer->m_elements.empty())
        DeleteChild(layer->m_elements.back().get());
    const auto it = std::find_if(m_layers.begin(), m_layers.end(),
                                 [&](const std::unique_ptr<TElementLayer>& l) { return l.get() == layer; });
    Check(it != m_layers.end(), "the layer stands in its owner's list");
    std::unique_ptr<TElementLayer> owned = std::move(*it);
    m_layers.erase(it);
    // SaveChilds writes a layer's index beside each child's name, so the layers above the gap must
    // move down by one.
    RenumberLayers();
    MarkChanged();
}

void TElement::MoveLayer(TElementLayer* layer, int n) {
    Check(layer != nullptr && layer->m_owner == this, "a layer of this element to move");
    // The layer that had index n before the move, above which this one goes.
    const TElementLayer* below = (n >= 0 && n < LayerCount()) ? m_layers[size_t(n)].get() : nullptr;
    // With layers A, B, C, moving A to n = 1 gives B, A, C, and moving C to n = 0 gives A, C, B.
    // The target is remembered by pointer because the erase shifts the indexes. When n is the
    // layer's own index the order stays, but the mark and the broadcast below still happen.
    if (below != layer) {
        const auto it = std::find_if(m_layers.begin(), m_layers.end(),
                                     [&](const std::unique_ptr<TElementLayer>& l) { return l.get() == layer; });
        std::unique_ptr<TElementLayer> owned = std::move(*it);
        m_layers.erase(it);
        if (n < 0) {
            m_layers.insert(m_layers.begin(), std::move(owned));
        } else if (!below) {
            m_layers.push_back(std::move(owned));
        } else {
            const auto at = std::find_if(m_layers.begin(), m_layers.end(),
                                         [&](const std::unique_ptr<TElementLayer>& l) { return l.get() == below; });
            m_layers.insert(at + 1, std::move(owned));
        }
    }
    RenumberLayers();
    MarkChanged();
    // The flat list follows the layer order, so it is refilled before listeners are told to look
    // at it.
    RebuildChildren();
    Broadcast(std::make_unique<NChildsOrderChanged>());
}

void TElement::RenumberLayers() {
    for (size_t i = 0; i < m_layers.size(); ++i)
        m_layers[i]->m_index = int(i);
}

void TElement::RebuildChildren() {
    m_children.clear();
    for (const auto& layer : m_layers)
        for (const auto& element : layer->m_elements)
            m_children.push_back(element.get());
}

void TElement::SetFolder(const QString& path) {
    const QString newPath = RemoveTrailingBackslash(path);
    if (newPath == m_folder)
        return;
    // The trailing slash keeps a folder "/c/A" from matching a neighbour such as
    // "/c/AB/01.picture".
    const QString oldPrefix = AddTrailingBackslash(m_folder);
    m_folder = newPath;
    if (oldPrefix.isEmpty())
        return;
    // Renaming "/c/A" to "/c/B" turns "/c/A/01.picture" into "/c/B/01.picture", and the recursion
    // carries this to deeper levels. Nothing is marked changed, since "childs.lx" holds bare
    // folder names.
    for (TElement* child : m_children)
        if (child->m_folder.startsWith(oldPrefix))
            child->SetFolder(newPath + QLatin1Char('/') + child->m_folder.mid(oldPrefix.size()));
}
