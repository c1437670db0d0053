#pragma once
// Whether an installed program finds the shared libraries it needs, as the
// system's dynamic loader answers it (ldd), and the Debian packages that hold
// the ones it misses. The loader is asked without this process's library path
// and preloads: a program started from the applications menu has neither.
//
// The packages come from the table the build carries (LibraryPackages.txt),
// the one the setup package's launcher names them from too.

#include <QString>
#include <QStringList>

// The libraries the loader does not find for the program or shared library,
// in the loader's order, each once. Empty when it finds them all, when the
// file is no dynamically linked program, and when there is no loader to ask.
QStringList MissingLibraries(const QString& file);
// The same for several files, each library once.
QStringList MissingLibraries(const QStringList& files);

// The Debian package that holds the library (named by its soname); empty when
// the table does not know it.
QString DebianPackageOfLibrary(const QString& soname);
// The packages of the libraries, each once, in order; a library of an unknown
// package adds none.
QStringList DebianPackagesOfLibraries(const QStringList& sonames);
