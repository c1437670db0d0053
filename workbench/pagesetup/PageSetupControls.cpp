/*
 * Makes the labels and picture buttons of the page set-up's films and plays their click sound.
 * Each maker puts its control on the given parent, sets its name, place and look, and returns it
 * without a click handler, which the film adds itself.
 */
#include "PageSetupControls.h"

#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/SkinParts.h"

TVelElHTMLLabel* FilmLabel(QWidget* parent, const char* name, const QString& caption, QRect bounds,
                           TTextLayout layout) {
    // The parent owns the label, so callers keep the returned pointer without deleting it.
    auto* label = new TVelElHTMLLabel(parent);
    label->setObjectName(QLatin1String(name));
    // The label keeps its rectangle, its text placed there by the layout.
    label->SetAutoSize(false);
    label->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label->SetLayout(layout);
    label->SetWordWrap(true);
    label->SetCaption(caption);
    return label;
}

TVelHorzSizableImgBtn* FilmTextButton(QWidget* parent, const char* name, const QString& family, QRect bounds,
                                      const QString& caption, const QString& hint) {
    TVelHorzSizableImgBtn* button = SkinSizableButton(parent, name, family, bounds, hint);
    button->SetCaption(caption);
    button->setFont(SkinFont(-13, true));
    return button;
}

// Switches given the same group number release one another, so each choice on a film needs its own
// number.
TVelImgBtn* FilmSwitch(QWidget* parent, const char* name, QPoint at, int groupIndex) {
    TVelImgBtn* button = SkinButton(parent, name, QStringLiteral("SELECTBRBUTTON"), at, {});
    button->SetGroupIndex(groupIndex);
    return button;
}

TVelImgBtn* FilmToggle(QWidget* parent, const char* name, QPoint at, int groupIndex, const QString& hint) {
    TVelImgBtn* button = SkinButton(parent, name, QStringLiteral("CHECKBOXBRBUTTON"), at, hint);
    button->SetGroupIndex(groupIndex);
    // Without this the group would keep its one button down, and a second click could not clear
    // the check box.
    button->SetAllowAllUp(true);
    return button;
}

void PlayButtonSound() {
    PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
}
