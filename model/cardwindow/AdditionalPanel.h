#pragma once
// The side panel of a card window ("Extra Features"), at the bottom right of
// its content area. Closed, only its 19-pixel header with the open button
// shows; opened, it grows upwards to its full height and shows the buttons for
// a new window of the card, duplicating, throwing the card out, quick save and
// quick load, whose actions the card window attaches. Its outline follows the
// rounded corners of its header at both heights.
//
// GUI thread only.

#include <QWidget>

#include <functional>

class TVelCImage;
class TVelHorzSizableImgBtn;
class TVelImgBtn;

class TAdditionalPanel : public QWidget {
    Q_OBJECT
public:
    // The panel of a card window, closed.
    explicit TAdditionalPanel(QWidget* window);

    int FullHeight() const { return m_fullHeight; }
    bool IsOpen() const { return height() > kClosedHeight; }
    // Grows upwards to the full height (only while it can take the focus:
    // shown and enabled with its parents), keeping the bottom edge.
    void Open();
    // Back to the header, keeping the bottom edge.
    void Close();
    // Left, top, width, height; a new size reshapes the panel.
    void SetBounds(int left, int top, int width, int height);

    TVelHorzSizableImgBtn* OpenButton() const { return m_openButton; }
    TVelHorzSizableImgBtn* CloseButton() const { return m_closeButton; }
    TVelImgBtn* NewButton() const { return m_newButton; }
    TVelHorzSizableImgBtn* DuplicateButton() const { return m_duplicateButton; }
    TVelHorzSizableImgBtn* ThrowOutButton() const { return m_throwOutButton; }
    TVelImgBtn* QuickSaveButton() const { return m_quickSaveButton; }
    TVelImgBtn* QuickLoadButton() const { return m_quickLoadButton; }

    static constexpr int kClosedHeight = 19;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The rectangle less the cut-outs of the header's corners.
    void Reshape();

    int m_fullHeight;
    TVelCImage* m_holder = nullptr;
    TVelCImage* m_headerImage = nullptr;
    TVelCImage* m_headerLeftImage = nullptr;
    TVelCImage* m_headerRightImage = nullptr;
    TVelHorzSizableImgBtn* m_openButton = nullptr;
    TVelHorzSizableImgBtn* m_closeButton = nullptr;
    TVelImgBtn* m_newButton = nullptr;
    TVelHorzSizableImgBtn* m_duplicateButton = nullptr;
    TVelHorzSizableImgBtn* m_throwOutButton = nullptr;
    TVelImgBtn* m_quickSaveButton = nullptr;
    TVelImgBtn* m_quickLoadButton = nullptr;
};

// Creates the closed panel owned by the window; the window parents and shows it.
TAdditionalPanel* CreateAdditionalPanel(QWidget* window);
