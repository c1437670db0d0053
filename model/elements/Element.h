#pragma once
// The element tree of a card.
//
// A card is held in memory as a tree of elements and on disk as a tree of
// folders: every element owns exactly one folder, holding the generic files
// "element.lx", "layers.lx" and "childs.lx" (see ElementFiles.h) plus whatever
// files its class needs. TElement is the base of every node (the card, its
// pictures and inscriptions); classes plug in through the element factory
// (ElementFactory.h) by their class name.
//
// Ownership: an element owns its layers, each layer owns the elements stacked on
// it, and the flat children list is a view of all of them in stacking order
// (layer 0 first, within a layer bottom to top). An element also owns its
// notification registry, where its views and lists listen.
//
// Change mark: every setter and structural change sets it; only SaveElement
// clears it, after writing the element's files.

#include "foundation/Z_NotificationRegistry.h"
#include "platform/Color.h"

#include <QString>

#include <memory>
#include <vector>

class TElement;
enum class TFolderAccess;
class TStringList;
class TZDataState;

class TElementLayer {
public:
    TElementLayer(TElement* owner, int index) : m_owner(owner), m_index(index) {}
    ~TElementLayer();
    TElementLayer(const TElementLayer&) = delete;
    TElementLayer& operator=(const TElementLayer&) = delete;

    TElement* Owner() const { return m_owner; }
    // The position in the owner's layer list, 0 = bottom.
    int Index() const { return m_index; }
    int ElementCount() const { return int(m_elements.size()); }
    // The elements in stacking order, 0 = lowest.
    TElement* GetElement(int i) const { return m_elements.at(size_t(i)).get(); }
    TColor Color() const { return m_color; }
    // Stores the colour and marks the owner changed.
    void SetColor(TColor color);

private:
    friend class TElement;
    friend class TTreeLoad;
    TElement* m_owner;
    int m_index;
    std::vector<std::unique_ptr<TElement>> m_elements;
    TColor m_color = 255;
};

class TElement {
public:
    TElement();
    virtual ~TElement();
    TElement(const TElement&) = delete;
    TElement& operator=(const TElement&) = delete;

    // The class name written to "element.lx" and looked up in the element factory.
    virtual QString ClassName() const;

    // ---- The element's virtual operations ----
    // Bound setters, in millimetres: an equal value does nothing; otherwise the
    // value is stored, the element marked changed and NChangeBounds sent.
    virtual void SetLeft(double mm);
    virtual void SetTop(double mm);
    virtual void SetWidth(double mm);
    virtual void SetHeight(double mm);
    // All four at once, with one NChangeBounds when any differs.
    virtual void SetBounds(double left, double top, double width, double height);
    // The smallest size the element may be given (1 x 1 mm here).
    virtual void GetMinimumSize(double& width, double& height) const;
    // Read and write the class's own files in the element's folder (nothing here).
    virtual void LoadData();
    virtual void SaveData();
    // A new undo state of the element's own kind, or none (none here).
    virtual std::unique_ptr<TZDataState> CreateUndoState();
    // The extension of the element's folder (".xxx" here).
    virtual QString GetFolderExtension() const;
    // Saves the element and puts a copy of its folder tree on the clipboard
    // through the temp folder (emptied first). False when the copy could not be
    // made complete; the clipboard is then left as it was.
    virtual bool CopyToClipboard();

    // ---- Fields ----
    // Full path of the element's folder without trailing "/"; empty until placed.
    const QString& Folder() const { return m_folder; }
    TElement* Parent() const { return m_parent; }
    TElementLayer* Layer() const { return m_layer; }
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    bool IsChanged() const { return m_changed; }
    void MarkChanged() { m_changed = true; }
    // Stores a new value in a member of the element and marks the element
    // changed; false, and nothing changed, when the member already holds it.
    template <class T>
    bool ChangeValue(T& member, const T& value) {
        if (member == value)
            return false;
        member = value;
        MarkChanged();
        return true;
    }
    TZNotificationRegistry& Registry() { return *m_registry; }

    // ---- Tree and layers ----
    // Inserts the child (InsertIntoLayer); a child without a folder gets a new
    // unique folder inside this element's folder, created on disk; NAddChild
    // when notify is true.
    TElement* AddChild(std::unique_ptr<TElement> child, int layerIndex, bool notify);
    // Puts the child on top of layer n (clamped; a first layer is added when
    // there is none) and marks both elements changed.
    TElement* InsertIntoLayer(std::unique_ptr<TElement> child, int n);
    // Deletes the child's folder with everything in it, takes it out of the tree,
    // marks this element changed and destroys the child.
    void DeleteChild(TElement* child);
    // Called on a child: moves it on top of its parent's layer n (clamped), then
    // NChildsOrderChanged on the parent. Nothing for an element without parent.
    void MoveToLayer(int n);
    // Appends a layer (colour 255), marks changed, NAddLayer.
    TElementLayer* AddLayer();
    // Nothing with fewer than 2 layers; else NDeletingLayer, deletes the layer's
    // elements (top first) and the layer, marks changed.
    void DeleteLayer(TElementLayer* layer);
    // n < 0 moves the layer to the bottom; otherwise directly above the layer
    // that has index n before the move (to the top when n is past the last).
    // Marks changed, NChildsOrderChanged.
    void MoveLayer(TElementLayer* layer, int n);
    // Refills the flat children list from the layers.
    void RebuildChildren();
    int ChildCount() const { return int(m_children.size()); }
    TElement* GetChild(int i) const { return m_children.at(size_t(i)); }
    int LayerCount() const { return int(m_layers.size()); }
    TElementLayer* GetLayer(int i) const { return m_layers.at(size_t(i)).get(); }
    // Stores a new folder path; children whose folders lie under the old path
    // follow it. No disk operation.
    void SetFolder(const QString& path);

    // ---- Files (ElementFiles.cpp) ----
    // Reads the element's files again into this object, children and layers
    // anew, between NBeforeReloadElement and NAfterReloadElement. Raises when
    // "element.lx" cannot be read (the element is then left without children
    // and layers).
    void Reload();
    void SaveLayers();
    void LoadLayers();
    void SaveChilds();
    void LoadChilds();

protected:
    // Sends NDeletingElement, once. The base destructor calls it; a derived
    // destructor whose recipients need the whole object may call it first.
    void SendDeletingNotification();

private:
    friend void SaveElement(TElement* element);
    friend std::unique_ptr<TElement> LoadElement(const QString& folder, bool withChildren, TFolderAccess access);
    friend class TTreeLoad;

    // Bounds and (with layers) the layer count from "element.lx", no notification.
    void ReadElementFile(const TStringList& file, bool withLayers);
    void AppendLayerQuietly();
    // Takes the child out of its layer and the flat list, handing back ownership.
    std::unique_ptr<TElement> TakeChild(TElement* child);
    void DestroyChildren();
    void RenumberLayers();
    void Broadcast(std::unique_ptr<Notification> notification);

    QString m_folder;
    TElement* m_parent = nullptr;
    TElementLayer* m_layer = nullptr;
    std::vector<TElement*> m_children; // flat view; the layers own the children
    std::vector<std::unique_ptr<TElementLayer>> m_layers;
    std::unique_ptr<TZNotificationRegistry> m_registry;
    bool m_changed = false;
    double m_left = 0;
    double m_top = 0;
    double m_width = 10;
    double m_height = 10;
    bool m_deletingSent = false;
};
