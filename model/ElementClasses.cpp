/*
 * Gives the element factory a maker for each class a card may hold, keyed by class name.
 */
#include "ElementClasses.h"

#include "Card.h"
#include "model/elements/ElementFactory.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"

namespace {

// T needs a default constructor; the maker builds a new T at each call.
template <class T>
void registerOnce(const QString& className) {
    if (!IsElementClassRegistered(className))
        RegisterElementClass(className, [] { return std::make_unique<T>(); });
}

} // namespace

void RegisterElementClasses() {
    registerOnce<TCard>(kCardClassName);
    registerOnce<TPictureElement>(kPictureClassName);
    registerOnce<TInscriptionElement>(kInscriptionClassName);
}
