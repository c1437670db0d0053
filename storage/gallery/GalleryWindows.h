#pragma once
// The gallery's two top-most borderless windows: the gallery window with the
// thumbnail grid, its buttons and the folder name, and on its left the tree
// window with the storage and desktop trees. They are placed beside each
// other and beside the main window, and their geometry is kept per user
// ("GalleryRect", "GalleryTreeWidth" under the gallery key).
//
// GUI thread only.

#include "GalleryFrame.h"

#include <QPoint>
#include <QPointer>

class QLabel;
class QTreeWidget;
class TCommonHandler;
class TFolderMonitor;
class TVelCImagesGrid;
class TVelCustomScroller;
class TVelImgBtn;

// The usable width of a grid: its width less its left margin.
int GridUsableWidth(const TVelCImagesGrid* grid);
// Shows or hides the zoom buttons for the grid's column count.
void UpdateZoomButtons(TVelImgBtn* zoomIn, TVelImgBtn* zoomOut, const TVelCImagesGrid* grid);

class TGalleryPanel : public TGalleryFrame {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 313;
    static constexpr int kMinHeight = 265;

    explicit TGalleryPanel(QWidget* owner = nullptr);
    ~TGalleryPanel() override;

    QWidget* holder;
    TVelImgBtn* level_up_button;
    TVelImgBtn* plus_button;
    TVelImgBtn* minus_button;
    TVelImgBtn* back_button;
    TVelImgBtn* forward_button;
    QLabel* folder_name_label;
    QLabel* folder_icon_image;
    QLabel* caption_label;
    TVelImgBtn* open_drawer_button;
    TVelImgBtn* close_drawer_button;
    TVelCustomScroller* scroller;
    TVelCImagesGrid* files_grid;
    TVelImgBtn* candle_button;
    TVelImgBtn* delete_button;

    // The controller, a child named "CommonHandler"; none before the first opening.
    TCommonHandler* Controller() const;
    // What the film that opened the gallery asks the user to choose: a strip
    // over the grid and the window's title; empty hides the strip.
    void SetCaption(const QString& caption);
    QString Caption() const { return m_caption; }
    // The grid's place in the work area: below the caption strip when one shows.
    QRect GridArea() const;
    void UpdateZoom();
    QRect WorkArea() const override;

protected:
    void Arrange() override;

private:
    QString m_caption;
};

class TGalleryTreePanel : public TGalleryFrame {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 187;
    static constexpr int kDefaultWidth = 280;

    explicit TGalleryTreePanel(QWidget* owner);

    QWidget* holder;
    QTreeWidget* storage_tree;
    QTreeWidget* desktop_tree;
    TVelImgBtn* storage_button;
    TVelImgBtn* desktop_button;

    QRect WorkArea() const override;

protected:
    void Arrange() override;
    bool IsLeftEdgeGrip(QPoint at) const override;
    QWidget* MoveTarget() override;
};

TGalleryPanel* GalleryPanel();
TGalleryTreePanel* GalleryTreePanel();

void ShowGalleryWindows();
void CloseGalleryWindows();
bool PointInGallery(QPoint screenPoint);
void PlaceTreeWindow();
