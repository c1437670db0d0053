#pragma once
// The newest shadow of a card in its window: a navy panel that peeks out
// behind the card panel's top-right corner, scaled with the window's zoom.
// While the right button is held on it the shadow's picture shows above the
// card; a double click takes the shadow over (the card is written first, with
// its thumbnail); its close button deletes the shadow. Without a shadow, or
// without the shadows part of the program, the panel stays hidden.
//
// The pieces are children of the window's content area, named as the
// window's components.
//
// GUI thread only.

#include <QObject>

class QRect;
class QWidget;
class TCardWindow;
class TVelCImage;
class TVelImgBtn;

class TShadowPanel : public QObject {
public:
    explicit TShadowPanel(TCardWindow* window);

    QWidget* Panel() const { return m_panel; }
    TVelCImage* Image() const { return m_image; }

    // Loads the card's newest shadow and lays the window out again.
    void Load();
    // Beside the card panel at the zoom; hidden without a shadow.
    void Place(const QRect& cardPanel, double zoom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString NewestShadow() const;
    void Delete();
    void TakeOver();

    TCardWindow* m_window;
    QWidget* m_panel;
    TVelCImage* m_image;
    TVelImgBtn* m_closeButton;
};
