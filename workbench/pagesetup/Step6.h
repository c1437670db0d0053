#pragma once
// Step VI: printing the page set-up, or preparing it for a print shop. The
// film names the printer, switches crop marks on and off (remembered from
// one run to the next in "DrawMarkers"; never on pre-cut paper), prints, and
// opens the print-shop panel; the work window shows the page preview.
//
// GUI thread only.

#include "MakeUpPageView.h"

#include "foundation/files/ProgramKey.h"
#include "foundation/Films.h"
#include "foundation/OwnedObject.h"

class TMakeUpPageView;
class TVelElHTMLLabel;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

// The settings of Steps V and VI, under the program's key of the current user.
inline const QString kPageSetupSettingsKey = kProgramKey;

class TStep6Panel : public TFilm {
    Q_OBJECT
public:
    explicit TStep6Panel(QWidget* owner = nullptr);

    // Writes "DrawMarkers" when the switch was shown.
    void CloseFilm() override;
    // The printer's name again (the printer film may have changed it).
    void UpdateFilm() override;

    // Steps 2 to 4 of opening the film (OpenStep6Film runs them).
    void Open();
    // Prints the set-up with crop marks when the switch is down.
    void Print();

    TMakeUpPageView* PageView() const { return m_pageView; }
    TVelImgBtn* DrawMarkersButton() const { return m_drawMarkersButton; }

private:
    void BuildFilm();

    bool m_opened = false;
    TOwnedObject<TMakeUpPageView> m_pageView; // on the work window

    TVelElHTMLLabel* m_label1 = nullptr;
    TVelElHTMLLabel* m_label2 = nullptr;
    TVelElHTMLLabel* m_printerNameLabel = nullptr;
    TVelHorzSizableImgBtn* m_printButton = nullptr;
    TVelHorzSizableImgBtn* m_prepareForServiceButton = nullptr;
    TVelImgBtn* m_drawMarkersButton = nullptr;
};

// Opens the Step VI film as the only film and shows the set-up (made with the
// current card when there is none).
void OpenStep6Film();
// Leaving Step VI: nothing; the film writes its switch when it closes.
void CloseStep6Film();
