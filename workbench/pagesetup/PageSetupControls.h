#pragma once
// The controls the films of Steps V and VI are built of, made the one way
// every film of the page set-up needs: named as their component, in the
// films' navy text.

#include "foundation/controls/ControlTypes.h"

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;
class TVelElHTMLLabel;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

// A label of the film with its caption in the rectangle.
TVelElHTMLLabel* FilmLabel(QWidget* parent, const char* name, const QString& caption, QRect bounds,
                           TTextLayout layout = tlCenter);
// A sizable text button of the family with a caption of up to three lines.
TVelHorzSizableImgBtn* FilmTextButton(QWidget* parent, const char* name, const QString& family, QRect bounds,
                                      const QString& caption, const QString& hint = {});
// A round switch of an exclusive group (the "SELECTBRBUTTON" pictures).
TVelImgBtn* FilmSwitch(QWidget* parent, const char* name, QPoint at, int groupIndex);
// A check box that stays down until clicked again, in a group of its own.
TVelImgBtn* FilmToggle(QWidget* parent, const char* name, QPoint at, int groupIndex, const QString& hint);
// Every button of the film plays the common button sound before it acts.
void PlayButtonSound();
