#pragma once
// Notifications an element sends on its own registry.

#include "foundation/Z_Notification.h"

class TElement;
class TElementLayer;

// The bounds changed (the bound setters, card size changes).
class NChangeBounds : public Notification {};

// A child was added (TElement::AddChild when asked to notify).
class NAddChild : public NObjectNotification {
public:
    explicit NAddChild(TElement* child) : NObjectNotification(child) {}
    TElement* Child() const { return Object<TElement>(); }
};

// A layer was appended.
class NAddLayer : public Notification {};

// A layer is about to be deleted, before anything is removed.
class NDeletingLayer : public NObjectNotification {
public:
    explicit NDeletingLayer(TElementLayer* layer) : NObjectNotification(layer) {}
    TElementLayer* Layer() const { return Object<TElementLayer>(); }
};

// The stacking order of layers or children changed.
class NChildsOrderChanged : public Notification {};

// The element is being destroyed: the first thing its destructor does.
class NDeletingElement : public NObjectNotification {
public:
    explicit NDeletingElement(TElement* element) : NObjectNotification(element) {}
    TElement* Element() const { return Object<TElement>(); }
};

// TElement::Reload is about to read the element's files again, and has read them.
class NBeforeReloadElement : public Notification {};
class NAfterReloadElement : public Notification {};
