#pragma once
// The element factory: turns a class name stored in "element.lx" back into an
// empty element of that class. Names are compared without regard to letter case.
//
// The program's element classes are registered by RegisterElementClasses
// (ElementClasses.h), which every program calls at start; tests register
// classes of their own with RegisterElementClass. Registering a name twice
// breaks an invariant and raises EAssertionFailed.

#include "platform/Errors.h"

#include <QString>

#include <functional>
#include <memory>

class TElement;

using TElementCreator = std::function<std::unique_ptr<TElement>()>;

void RegisterElementClass(const QString& className, TElementCreator creator);
bool IsElementClassRegistered(const QString& className);
// A new element of the class, or a plain TElement for a name not registered.
std::unique_ptr<TElement> CreateElementByClassName(const QString& className);

// A class the code needs was not registered: a program made or read a card
// before it called RegisterElementClasses, and the card's children would be
// read as plain elements.
class EElementClassNotRegistered : public Exception {
public:
    using Exception::Exception;
};

// Raises EElementClassNotRegistered, naming the class, when it is not
// registered.
void RequireElementClass(const QString& className);
