#pragma once
// Scrolling all the controls of a container together: TScrollAllContentHandler
// gives a container a vertical and a horizontal skinned scroll bar and a
// corner picture, and scrolls by moving the container's children; nothing is
// clipped or drawn by the handler itself. Owners call Update after the
// content or the container's size changed.
//
// The content is the union of the container's visible children other than
// the bars and the corner. A bar shows while the content does not fit; when
// it fits (again), the content is brought wholly into view, or centred when
// CenterContent is on.

#include "ControlTypes.h"

#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;
class TVelCImage;
class TVelCustomScroller;

// A hidden vertical bar of skin family `resource` along the container's right
// edge, as wide as its up button, anchored top, right and bottom, in front.
TVelCustomScroller* CreateVerticalScroller(QWidget* container, int step, const QString& resource,
                                           TNotifyEvent onChange, int largeStep);
// A hidden horizontal bar along the container's bottom edge, as high as its
// left button, anchored left, right and bottom, in front.
TVelCustomScroller* CreateHorizontalScroller(QWidget* container, int step, const QString& resource,
                                             TNotifyEvent onChange, int largeStep);

class TScrollAllContentHandler : public QObject {
    Q_OBJECT
public:
    // Bars of the families "V" + family and "H" + family (step 24, a page of
    // half the container), the corner picture family + "_UGOLOK". The
    // container owns the handler, the bars and the corner.
    TScrollAllContentHandler(QWidget* container, const QString& family, bool forceVertical = false,
                             bool forceHorizontal = false);

    // Content smaller than the visible area is centred in it.
    bool CenterContent = false;

    // Shows, sizes and sets the bars for the current content and container
    // size, and moves the content where the bars say.
    void Update();

    // The bars' change handlers: move the content to the bar's position.
    void ScrollVertical();
    void ScrollHorizontal();

    TVelCustomScroller* VerticalScroller() const { return m_vertical; }
    TVelCustomScroller* HorizontalScroller() const { return m_horizontal; }
    TVelCImage* Corner() const { return m_corner; }
    // The content rectangle found by the last Update or scroll.
    QRect ContentRect() const { return m_content; }
    // The area the content is shown in: the container less the bars shown.
    int VisibleWidth() const { return m_visibleWidth; }
    int VisibleHeight() const { return m_visibleHeight; }

private:
    bool IsOwnPart(const QWidget* child) const;
    QRect FindContent() const;
    void MoveContent(int dx, int dy);

    QPointer<TVelCustomScroller> m_vertical;
    QPointer<TVelCustomScroller> m_horizontal;
    QPointer<QWidget> m_container;
    QRect m_content;
    QPointer<TVelCImage> m_corner;
    bool m_forceVertical;
    bool m_forceHorizontal;
    int m_visibleWidth = 1;
    int m_visibleHeight = 1;
};
