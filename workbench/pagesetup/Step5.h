#pragma once
// Step V: the page set-up. Its film chooses the printer, the paper (standard
// paper with a page orientation, or pre-cut business-card paper from a
// page-marks file) and adds cards; the bar under the work window names,
// creates and opens saved set-ups; the work window shows the list of the
// set-up's cards at the left and the page preview at the right.
//
// The set-up outlives the film: leaving Step V keeps it for Step VI. A
// set-up is saved under the name typed in the bar when the film goes, and
// before another set-up is created or opened; with no name typed it is not
// saved.
//
// GUI thread only.

#include "MakeUpPageView.h"

#include "foundation/Z_Notification.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"
#include "foundation/OwnedObject.h"
#include "model/ModelHooks.h"

#include <QPointer>

class TMakeUp;
class TMakeUpJobsViewRecepient;
class TMakeUpPageView;
class TStep5Panel;
class TElEdit;
class TVelElHTMLLabel;
class TVelHorzSizableImgBtn;
class TVelImgBtn;
class TVelTripleCImage;

// Watches the set-up for the film: when its cards stop fitting the cells of
// the pre-cut paper, the help page on it is shown (once each time).
class TStep5FilmRecepient : public TZRecepient {
public:
    TStep5FilmRecepient(TStep5Panel* panel, bool mismatch) : m_panel(panel), m_mismatch(mismatch) {}
    void Notify(Notification& notification) override;

private:
    QPointer<TStep5Panel> m_panel;
    bool m_mismatch;
};

class TStep5Panel : public TFilm {
    Q_OBJECT
public:
    explicit TStep5Panel(QWidget* owner = nullptr);
    // Takes the list and the bar away and saves under the typed name.
    ~TStep5Panel() override;

    // Shows the printer, the paper and the orientation of the set-up.
    void UpdateFilm() override;
    // The work window gets its full height back.
    void CloseFilm() override;

    // Steps 2 to 7 of opening the film (OpenStep5Film runs them).
    void Open();

    // ---- Handlers ----
    void PaperClick(bool preCut);
    void OrientationClick(bool landscape);
    void CreateMakeUpClick();
    void OpenMakeUpClick();
    void SelectMarkedPaperClick();
    void AddWorkClick();
    // Saves the set-up under the typed name; nothing without one.
    void SaveUnderTypedName();
    // The name typed in the bar.
    const QString& TypedName() const { return m_typedName; }

    // The gallery's answers (OpenItem) for the two kinds of file it offers.
    // Opens the gallery for this film; an item the user opens goes to take
    // while the film lives. Nothing without a gallery.
    void ShowGallery(TGalleryRequest request, bool (TStep5Panel::*take)(const QString& path));
    bool OpenMakeUpItem(const QString& path);
    bool OpenPageMarksItem(const QString& path);
    bool OpenCardItem(const QString& path);

    // The set-up went: the film forgets what hung on it.
    void MakeUpDeleted();

    TMakeUpJobsViewRecepient* JobsView() const { return m_jobsView; }
    TMakeUpPageView* PageView() const { return m_pageView; }
    TVelTripleCImage* ControlPanel() const { return m_controlPanel; }

private:
    void BuildFilm();
    void BuildControlPanel();
    void AttachHandlers();
    // Adds the card of the current card window, when there is one.
    void AddCurrentCard();

    QString m_typedName;
    TStep5FilmRecepient* m_recipient = nullptr;
    TMakeUpJobsViewRecepient* m_jobsView = nullptr;
    TOwnedObject<TMakeUpPageView> m_pageView; // on the work window
    QPointer<QWidget> m_workWindow;
    int m_barHeightTaken = 0;
    bool m_opened = false;

    TVelElHTMLLabel* m_printerLabel = nullptr;
    TVelElHTMLLabel* m_orientationLabel = nullptr;
    TVelElHTMLLabel* m_simpleLabel = nullptr;
    TVelElHTMLLabel* m_markedLabel = nullptr;
    TVelElHTMLLabel* m_markedPaperLabel = nullptr;
    TVelHorzSizableImgBtn* m_setPrinterButton = nullptr;
    TVelHorzSizableImgBtn* m_addWorkButton = nullptr;
    TVelImgBtn* m_orientationPortraitButton = nullptr;
    TVelImgBtn* m_orientationLandscapeButton = nullptr;
    TVelHorzSizableImgBtn* m_selectMarkedPaperButton = nullptr;
    TVelImgBtn* m_paperSimpleButton = nullptr;
    TVelImgBtn* m_paperSpecialButton = nullptr;
    TOwnedObject<TVelTripleCImage> m_controlPanel; // moved under the work window
    TVelElHTMLLabel* m_makeUpLabel = nullptr;
    TElEdit* m_makeUpNameEdit = nullptr;
    TVelHorzSizableImgBtn* m_createMakeUpButton = nullptr;
    TVelHorzSizableImgBtn* m_openMakeUpButton = nullptr;
};

// Opens the Step V film as the only film and shows the set-up (made with the
// current card when there is none).
void OpenStep5Film();
// Leaving Step V: nothing; the set-up stays.
void CloseStep5Film();
