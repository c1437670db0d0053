#pragma once
// The page preview: one page of the current page set-up as a picture of the
// sheet with the cards' thumbnails in their slots and thin cut marks, in a
// navy frame whose header says which page of how many it is. Page buttons
// page through the set-up; on pre-cut paper every slot of another size than
// its card carries a small sign with the two sizes in its hint, and a big
// sign in the corner leads to the first page with such a slot. Two pages or
// more show as a stack.
//
// The view watches the set-up through a recipient on its registry: every new
// layout shows the page again (the first page when the current one is gone),
// and a set-up being destroyed releases the view. The view never changes the
// set-up. Destroyed first, it takes its recipient off the set-up's registry.
//
// GUI thread only.

#include "MakeUpPageBitmap.h"
#include "foundation/OwnedObject.h"
#include "foundation/Z_Notification.h"
#include "foundation/controls/VelCImage.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <vector>

class TMakeUp;
class TMakeUpPageView;
class TVelCImage;
class TVelElHTMLLabel;
class TVelImgBtn;
class TVelTripleCImage;

// Hears the set-up for its view.
class TMakeUpPageViewRecepient : public TZRecepient {
public:
    explicit TMakeUpPageViewRecepient(TMakeUpPageView* view) : m_view(view) {}
    void Notify(Notification& notification) override;

private:
    QPointer<TMakeUpPageView> m_view;
};

class TMakeUpPageView : public QWidget {
    Q_OBJECT
public:
    // The frame and its pieces; CreateMakeUpPageView shows the set-up in it.
    TMakeUpPageView(TMakeUp* makeUp, QWidget* owner);
    ~TMakeUpPageView() override;

    TMakeUp* MakeUp() const { return m_makeUp; }
    int CurrentPage() const { return m_currentPage; }
    // Shows the page (ShowPage), a page out of range showing the first.
    void SetCurrentPage(int page);

    // Shows the current page: the title, the picture at the size the frame
    // leaves, the stack shadow and the mismatch signs.
    void ShowPage();
    // The previous and next buttons show where there is such a page.
    void UpdatePageButtons();
    // The window's shape: its rectangle less the frame's rounded corners.
    void UpdateRegion();

    // Next and previous page (with the button's sound), and the first page
    // with a slot of another size.
    void NextPage();
    void PreviousPage();
    void GoToFirstMismatch();

    // Runs when the width or the height changed.
    std::function<void()> OnResize;

    // The set-up was destroyed: the view forgets it and goes.
    void MakeUpDeleted();

    // The thumbnail cache of the view's pictures.
    TPreviewThumbnails& Thumbnails() { return m_thumbnails; }
    // The small signs of the current page's slots of another size.
    const std::vector<TOwnedObject<TVelCImage>>& Signs() const { return m_signs; }
    // The recipient on the set-up's registry; none once the set-up went.
    TMakeUpPageViewRecepient* Recepient() const { return m_recipient; }
    void SetRecepient(TMakeUpPageViewRecepient* recipient) { m_recipient = recipient; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildFrame();
    void ShowStackShadow(const QRect& sheet);
    void ShowMismatchSigns(double scaleX, double scaleY);

    TMakeUp* m_makeUp;
    TMakeUpPageViewRecepient* m_recipient = nullptr;
    int m_currentPage = 0;
    std::vector<TOwnedObject<TVelCImage>> m_signs;
    TPreviewThumbnails m_thumbnails;

    TVelCImage* m_holder = nullptr;
    TVelImgBtn* m_bigSignButton = nullptr;
    TVelTripleCImage* m_headerImage = nullptr;
    TVelElHTMLLabel* m_workNameLabel = nullptr;
    TVelCImage* m_sheet = nullptr;
    TVelCImage* m_leftBottomCornerImage = nullptr;
    TVelCImage* m_rightBottomCornerImage = nullptr;
    TVelImgBtn* m_prevButton = nullptr;
    TVelImgBtn* m_nextButton = nullptr;
    TVelCImage* m_leftImage = nullptr;
    TVelCImage* m_rightImage = nullptr;
    TVelCImage* m_bottomImage = nullptr;
    TVelCImage* m_shadowR = nullptr;
    TVelCImage* m_shadowTR = nullptr;
    TVelCImage* m_shadowBR = nullptr;
    TVelCImage* m_shadowB = nullptr;
    TVelCImage* m_shadowBL = nullptr;
};

// Makes the view for the set-up on the host with the rectangle, owned by the
// current film (the host without one), anchored to all four sides, showing
// the first page.
TMakeUpPageView* CreateMakeUpPageView(TMakeUp* makeUp, QWidget* host, const QRect& rect);
