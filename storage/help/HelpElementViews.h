#pragma once
// The views of a shown help page's elements: every element gets a control of
// its own, parented to the page view or, for a nested element, to the view of
// the picture it lies on. The base view paints double-buffered (what lies
// behind it, its content, then its borders); picture views show their
// calculated picture, button views also their pressed picture, the hand
// cursor, and follow their link on the press.
#include "HelpPageBudget.h"
#include "HelpPictureFiles.h"
#include "HelpSite.h"

#include "platform/Bitmap.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

class QPainter;

// Called with a link text when the user follows a link in a view.
using TLLinkHandler = std::function<void(const QString&)>;

// What the page view gives the views on it: its wallpaper tile, which lies
// behind top-level picture views, and what is left of the pixels its pictures
// and of the bytes its texts may take together.
class TLViewBackdrop {
public:
    virtual ~TLViewBackdrop() = default;
    virtual const TFastDIB& WallpaperTile() const = 0;
    virtual THelpPixelBudget& PixelBudget() = 0;
    virtual THelpTextBudget& TextBudget() = 0;
};
// The budgets of the page view the widget lies on, or none outside one.
THelpPixelBudget* PagePixelBudget(const QWidget* widget);
THelpTextBudget* PageTextBudget(const QWidget* widget);

// The borders of an element on a canvas of width x height, sides in the order
// right, left, top, bottom, each as one-pixel lines from its outer edge in,
// mitred where two styled sides meet.
void DrawElementBorders(const TLFrame& frame, QPainter& painter, int width, int height);

class TLElementView : public QWidget {
    Q_OBJECT
public:
    explicit TLElementView(QWidget* parent = nullptr);

    // The element's own content; nothing in the base.
    virtual void PaintContent(QPainter& painter);
    // True when the content covers the whole view, so the parent need not be
    // painted behind it.
    virtual bool IsUndecorated();
    virtual TLElement& Element() = 0;
    // Brings the view up to date after something behind it or in it changed.
    virtual void Refresh();
    virtual int ElementHue() = 0;
    // Places the view; views that keep their element's box in step override it.
    virtual void SetBounds(int left, int top, int width, int height);
    // Takes the place the page's growth worked out for the view: the element's
    // place and the view's own, drawing nothing again yet.
    virtual void TakePlace(const QRect& frame, const QRect& place);

    int Margin(int side);
    int BorderWidth(int side);
    int LeftInset();
    int TopInset();
    int HorizontalInsets();
    int VerticalInsets();

    // The view's click, fired on every press.
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class TLImageView : public TLElementView {
    Q_OBJECT
public:
    TLImageView(QWidget* parent, TLImage& image);

    TLImage& Image() { return m_image; }
    const TFastDIB& Composed() const { return m_composed; }

    void PaintContent(QPainter& painter) override;
    bool IsUndecorated() override;
    TLElement& Element() override { return m_image; }
    void Refresh() override;
    int ElementHue() override;
    void SetBounds(int left, int top, int width, int height) override;

    // Loads the pictures, or calculates them (saving the caches) when the
    // caches are missing; then repaints. The pixels come from the page's
    // budget; a view they do not suffice for shows no picture.
    virtual void LoadPictures();
    // Calculates the composed picture again from what lies behind the view.
    virtual void RecalculatePicture();
    // False when the page's pixels did not suffice for the view's picture.
    bool ShowsPicture() const { return m_showsPicture; }

protected:
    // The parent picture's composed picture, else the page's wallpaper tile.
    const TFastDIB& Background() const;
    // Takes the pixels of the given number of calculated pictures of the
    // element's box from the budget; false, the view then showing no picture,
    // when they are not left.
    bool TakeComposedPixels(THelpPixelBudget* budget, int pictures);
    void ComposedChanged();
    void PaintPicture(QPainter& painter, const QImage& picture);

    TLImage& m_image;
    TFastDIB m_source;
    TFastDIB m_form;
    TFastDIB m_glass;
    bool m_hasGlass = false;
    TFastDIB m_composed;
    QImage m_composedImage;
    bool m_showsPicture = true;
    // The pixels of one calculated picture of the element's box.
    int64_t m_composedPixels = 1;
};

class TLButtonView : public TLImageView {
    Q_OBJECT
public:
    TLButtonView(QWidget* parent, TLButton& button);

    TLButton& Button() { return m_button; }
    const TFastDIB& Pressed() const { return m_pressed; }
    bool Hovered() const { return m_hovered; }
    // Set by the page view; called with the button's link on a press.
    TLLinkHandler LinkHandler;

    void PaintContent(QPainter& painter) override;
    TLElement& Element() override { return m_button; }
    void LoadPictures() override;
    void RecalculatePicture() override;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool ShowsPressedOnHover();

    TLButton& m_button;
    TFastDIB m_pressed;
    QImage m_pressedImage;
    TFastDIB m_secondSource;
    TFastDIB m_secondForm;
    bool m_hovered = false;
};

// The views, parented and placed from the element; the caller loads their
// pictures and connects their events.
TLImageView* CreateImageView(QWidget* parent, TLImage& image);
TLButtonView* CreateButtonView(QWidget* parent, TLButton& button);
