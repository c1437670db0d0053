#pragma once
// The element classes a card may hold (the card, pictures and inscriptions),
// registered with the element factory here and nowhere else. The program
// registers them at start; whatever loads or creates cards calls it first as
// well, so a card never reads its children as plain elements. Safe to call any
// number of times: a class already registered is left as it is.

void RegisterElementClasses();
