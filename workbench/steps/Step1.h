#pragma once
// Step I of the wizard: creating a card and fixing its size. The step's film
// offers the card's width and height in the user's unit, the proportion lock,
// the size the card was made with, the standard sizes and the templates of
// the storage; the new-works panel beside the card windows creates new cards
// of each kind. A double click on a card window moves on: on the card itself
// to Step II, on one of its elements to Step III.
//
// GUI thread only.

#include "NewWorks.h"

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"
#include "model/Controller.h"

#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class TCard;
class TConvertElEditToFloatEdit;
class TElEdit;
class TStepControllerBinding;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

// Only the double click acts.
class TStep1Controller : public TController {
public:
    void DblClick(TElementView* view) override;
};

class TStep1Panel : public TFilm {
    Q_OBJECT
public:
    explicit TStep1Panel(QWidget* owner = nullptr);
    ~TStep1Panel() override;

    void UpdateFilm() override;
    void CloseFilm() override;

    // The width field or the height field was applied: the card takes the
    // typed side (1 to 500 mm).
    void ApplySize(TElEdit* edit);
    void RestoreOriginalSizeClick();
    void ChainClick();
    // Opens the gallery of the card kind's templates.
    void ChooseTemplateClick();
    // Where the template gallery opens on the screen; empty without a workbench.
    QRect TemplateGalleryArea() const;

    TElEdit* WidthEdit() const { return m_width; }
    TElEdit* HeightEdit() const { return m_height; }
    TVelImgBtn* ChainButtonControl() const { return m_chain; }
    TVelHorzSizableImgBtn* ChooseTemplateButton() const { return m_chooseTemplate; }
    TVelHorzSizableImgBtn* StandardSizesButton() const { return m_standardSizes; }
    TStep1NewWorksPanel* NewWorksPanel() const { return m_newWorks; }
    TStepControllerBinding& Binding() const { return *m_binding; }

private:
    friend void OpenStep1Film();
    void SetNewWorksPanel(TStep1NewWorksPanel* panel) { m_newWorks = panel; }

    QLabel* m_sizesLabel = nullptr;
    TVelHorzSizableImgBtn* m_chooseTemplate = nullptr;
    TVelHorzSizableImgBtn* m_standardSizes = nullptr;
    TVelImgBtn* m_restore = nullptr;
    TVelImgBtn* m_chain = nullptr;
    TElEdit* m_width = nullptr;
    TElEdit* m_height = nullptr;
    TConvertElEditToFloatEdit* m_floatFilter = nullptr;
    QPointer<TStep1NewWorksPanel> m_newWorks;
    std::unique_ptr<TStepControllerBinding> m_binding;
};

// The show and leave hooks of Step I.
void OpenStep1Film();
void CloseStep1Film();

// The step-1 film while it is open, or none.
TStep1Panel* Step1Film();

// A new card of the kind ("businesscard", "pass" or "badge"), 90 x 50 mm,
// written, opened in a card window and made current. Returns it, or none when
// it could not be made (the user is told).
TCard* CreateCardOfKind(const QString& kind);

// Replaces the current card's contents with a copy of the template folder (of
// its "Source" sub-folder when it has one). The copy arrives whole before it
// takes the place of the card's files; a copy that fails leaves the card as it
// was and tells the user. The card keeps its name. Returns whether it was applied.
bool ApplyTemplate(const QString& templateFolder);
