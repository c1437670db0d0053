#pragma once
// The settings film, pushed over the current film by the workbench's settings
// button: the sounds switch, the unit of measurement (millimetres or inches)
// and a button that brings back every help page the user chose not to see
// again. While it is open the workbench's "Error" button shows; closing the
// film (its back button, a change of step) hides it again.
//
// The unit buttons always show the unit in force: a click on the pressed one
// keeps it pressed.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"

class QLabel;
class TVelElHTMLLabel;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

class TSettingsPanel : public TFilm {
    Q_OBJECT
public:
    explicit TSettingsPanel(QWidget* owner = nullptr);

    // The switches from the settings; shows the workbench's "Error" button.
    void UpdateFilm() override;
    // Hides the workbench's "Error" button.
    void CloseFilm() override;

    TVelImgBtn* SoundsButton() const { return m_sounds; }
    TVelImgBtn* MillimetreButton() const { return m_mm; }
    TVelImgBtn* InchButton() const { return m_inch; }
    TVelHorzSizableImgBtn* AllHelpButton() const { return m_allHelp; }

    // Makes the unit ("mm" or "in") the user's unit and shows it.
    void SetUnit(const QString& unit);

private:
    void ShowUnit();

    TVelImgBtn* m_sounds = nullptr;
    TVelImgBtn* m_mm = nullptr;
    TVelImgBtn* m_inch = nullptr;
    TVelHorzSizableImgBtn* m_allHelp = nullptr;
};

// Pushes the settings film over the current film (opens it alone when no film
// is open) and fills it.
void OpenSettingsFilm();

// Brings back every help page the user chose not to see again, the Step I
// explanation of the new-works panel included: the settings key of the help
// pages goes with all its values. Nothing fails visibly.
void ActivateAllHelpWindows();
