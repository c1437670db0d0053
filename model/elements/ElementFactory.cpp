/*
 * Holds one program-wide list that pairs class names with creator functions. Registration appends
 * to it, and registration, creation and the checks all search it through the same function, so
 * they agree on letter case.
 */
#include "ElementFactory.h"

#include "Element.h"
#include "platform/Errors.h"

#include <vector>

namespace {

// One entry of the factory.
struct TElementNode {
    QString className;
    TElementCreator creator;
};

// Made on first use, so registrations from other units' start-up code find it.
std::vector<TElementNode>& factory() {
    static std::vector<TElementNode> nodes;
    return nodes;
}

// The pointer leads into the vector and holds only until the next registration, which may move the
// entries.
const TElementNode* find(const QString& className) {
    for (const TElementNode& node : factory())
        if (node.className.compare(className, Qt::CaseInsensitive) == 0)
            return &node;
    return nullptr;
}

} // namespace

void RegisterElementClass(const QString& className, TElementCreator creator) {
    Check(!className.isEmpty() && creator != nullptr, "a class name and a creator to register");
    Check(find(className) == nullptr, "an element class is registered once");
    factory().push_back({className, std::move(creator)});
}

bool IsElementClassRegistered(const QString& className) {
    return find(className) != nullptr;
}

std::unique_ptr<TElement> CreateElementByClassName(const QString& className) {
    // A creator that returns nothing also falls through to the plain element, so the result is
    // never null.
    if (const TElementNode* node = find(className))
        if (std::unique_ptr<TElement> element = node->creator())
            return element;
    return std::make_unique<TElement>();
}

void RequireElementClass(const QString& className) {
    if (!IsElementClassRegistered(className))
        throw EElementClassNotRegistered(
            QStringLiteral("The element class %1 is not registered: the program calls RegisterElementClasses() "
                           "at start, before it makes or reads a card")
                .arg(className));
}
