#pragma once
// The editor film of each element class, by class name: the picture editor
// and the inscription editor register theirs when the program starts; the
// current element opens the film of its class.

#include "foundation/FilmBase.h"

#include <QString>

#include <map>

std::map<QString, TFilmClass>& EditorFilms();
