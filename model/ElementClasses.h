#pragma once
// The element classes a card may hold (the card, pictures and inscriptions),
// registered with the element factory here and nowhere else. Every program
// registers them at start, before it makes or reads a card: the program
// (workbench/startup/ProgramEntry.cpp), the seed generator, the benchmarks'
// main block and the test programs (tests/support/ElementClassesEnvironment.cpp).
// A card made or read before raises EElementClassNotRegistered
// (ElementFactory.h). Safe to call any number of times: a class already
// registered is left as it is.

void RegisterElementClasses();
