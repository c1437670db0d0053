#pragma once
// Registers every element class a card may hold (the card, pictures and
// inscriptions) with the element factory. Safe to call any number of times;
// whatever loads or creates cards calls it first, so a card never reads its
// children as plain elements because a class file was left out of the link.

void RegisterElementClasses();
