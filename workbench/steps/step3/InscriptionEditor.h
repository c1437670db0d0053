#pragma once
// The inscription editor: the film shown over Step III while an inscription
// is the current element. It sets the font, size, styles, colour and the two
// alignments of the selected characters, or of the whole text without a
// selection, each change as one undo step of the inscription. Its controls
// show the format at the caret. Every handler acts on the inscription of the
// current view when it runs, and does nothing without one.
//
// GUI thread only.

#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"

#include <array>

class QLabel;
class TElEdit;
class TInscriptionElement;
class TVelControl;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

class TStep3InscriptionEditorPanel : public TFilm {
    Q_OBJECT
public:
    explicit TStep3InscriptionEditorPanel(QWidget* owner = nullptr);

    // Shows the format at the caret of the current view's inscription.
    void UpdateFilm() override;

    void SelectFontClick();
    void FontColorClick();
    void FontSizeStep(int step);
    // The size field was left or Enter pressed: its number, 12 when it is
    // none, held to 1 .. 200.
    void ApplyFontSize();
    void BoldClick();
    void ItalicClick();
    void UnderlineClick();
    void HAlignClick(int align);
    void VAlignClick(int align);

    TVelHorzSizableImgBtn* SelectFontButton() const { return m_selectFont; }
    TElEdit* FontSizeEdit() const { return m_sizeEdit; }
    TVelImgBtn* FontSizeDecButton() const { return m_sizeDec; }
    TVelImgBtn* FontSizeIncButton() const { return m_sizeInc; }
    TVelImgBtn* BoldButton() const { return m_bold; }
    TVelImgBtn* ItalicButton() const { return m_italic; }
    TVelImgBtn* UnderlineButton() const { return m_underline; }
    TVelControl* TextColorPanel() const { return m_colorPanel; }
    TVelImgBtn* HAlignButton(int align) const { return m_hAlign.at(size_t(align)); }
    TVelImgBtn* VAlignButton(int align) const { return m_vAlign.at(size_t(align)); }

private:
    void ShowFontSize(int points);

    TVelHorzSizableImgBtn* m_selectFont = nullptr;
    TVelImgBtn* m_sizeDec = nullptr;
    TElEdit* m_sizeEdit = nullptr;
    TVelImgBtn* m_sizeInc = nullptr;
    TVelImgBtn* m_bold = nullptr;
    TVelImgBtn* m_italic = nullptr;
    TVelImgBtn* m_underline = nullptr;
    TVelControl* m_colorPanel = nullptr;
    std::array<TVelImgBtn*, 3> m_hAlign{};
    std::array<TVelImgBtn*, 3> m_vAlign{};
    // The size the field shows; leaving it unchanged applies nothing.
    QString m_shownSize;
};

// The inscription of the current view, or none.
TInscriptionElement* CurrentInscription();

// The size the size field applies for its text.
int TypedFontSize(const QString& text);

// The inscription editor becomes the editor film of inscriptions.
void RegisterInscriptionEditorFilm();
