#include "ElementClasses.h"

#include "Card.h"
#include "InscriptionElement.h"
#include "PictureElement.h"

void RegisterElementClasses() {
    RegisterCardClass();
    RegisterPictureElementClass();
    RegisterInscriptionElementClass();
}
