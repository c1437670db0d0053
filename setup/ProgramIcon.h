#pragma once
// The program's icon as the desktop shows it: the skin's picture with its
// cut-away red made transparent. The installer's finish page shows it and the
// packages install it as the icon of the menu entries.

#include <QImage>

QImage ProgramIconImage();
