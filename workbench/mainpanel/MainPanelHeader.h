#pragma once
// The main workbench's header, `top_panel`, along the top of the window: the
// step's title on its left piece, "Projects:" on the band beside it, the
// strip of open cards on its tile with the strip's two scroll buttons, and
// the maximize and close buttons on its right piece. Its pictures and titles
// move the window.
//
// GUI thread only.

class QRegion;
class QWidget;
class TMainPanelSizing;
class TVelCImage;
class TVelElHTMLLabel;
class TVelImgBtn;

class TMainPanelHeader {
public:
    // Builds the header on the form; the widgets are the form's children.
    explicit TMainPanelHeader(QWidget* form);

    QWidget* TopPanel() const { return m_topPanel; }
    TVelElHTMLLabel* StepNumberLabel() const { return m_stepNumberLabel; }
    // Host of the strip of open cards.
    TVelCImage* TileImage() const { return m_tileImage; }
    TVelImgBtn* BackButton() const { return m_backButton; }
    TVelImgBtn* ForwardButton() const { return m_forwardButton; }
    TVelImgBtn* MaximizeButton() const { return m_maximizeButton; }
    TVelImgBtn* NotMaximizedButton() const { return m_notMaximizedButton; }
    TVelImgBtn* CloseButton() const { return m_closeButton; }

    // The title of step 1 to 6; a placeholder for any other number.
    void ShowStepTitle(int step);
    // The button that cancels maximizing while maximized, else the one that
    // maximizes.
    void ShowMaximized(bool maximized);
    // header_text_image ends where choose_label ends.
    void FitText();
    // Creates the strip of open cards when the program has one; returns
    // whether it did.
    bool CreateCardsStrip();
    // The pictures and titles move the window.
    void AttachSizing(TMainPanelSizing& sizing);
    // Takes the cut-outs of the cropped pictures away from the form's shape.
    void CutOut(QWidget* form, QRegion& shape);

private:
    QWidget* m_topPanel;
    TVelCImage* m_leftImage;
    TVelElHTMLLabel* m_stepNumberLabel;
    TVelCImage* m_textImage;
    TVelElHTMLLabel* m_chooseLabel;
    TVelCImage* m_textRightImage;
    TVelCImage* m_rightImage;
    TVelImgBtn* m_backButton;
    TVelImgBtn* m_forwardButton;
    TVelImgBtn* m_maximizeButton;
    TVelImgBtn* m_notMaximizedButton;
    TVelImgBtn* m_closeButton;
    TVelCImage* m_tileImage;
};
