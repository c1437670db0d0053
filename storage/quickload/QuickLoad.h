#pragma once
// The quick-load window: the saved variants of one card (the sub-folders of
// its "Saves" folder) as a thumbnail grid. A variant can be loaded back into
// the card, start a new project, or be deleted. One controller and at most
// one window exist per process; the controller follows the card it was last
// opened for and ends with the card.
//
// GUI thread only.

#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/GalleryFrame.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

class QLabel;
class QTreeWidget;
class TCard;
class TCommonHandler;
class TQuickLoadReceipient;
class TVelCImagesGrid;
class TVelCustomScroller;
class TVelImgBtn;
struct TFileInfo;

class TQuickLoadPanel : public TGalleryFrame {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 313;
    static constexpr int kMinHeight = 265;

    explicit TQuickLoadPanel(QWidget* owner = nullptr);

    QWidget* holder;
    TVelImgBtn* plus_button;
    TVelImgBtn* minus_button;
    QLabel* folder_name_label;
    TVelCustomScroller* scroller;
    TVelCImagesGrid* files_grid;
    TVelImgBtn* candle_button;
    TVelImgBtn* delete_button;
    TVelImgBtn* load_button;
    TVelImgBtn* duplicate_button;
    QTreeWidget* storage_tree;

    QRect WorkArea() const override;
    void UpdateZoom();

protected:
    void Arrange() override;
};

class TQuickLoad : public QObject {
    Q_OBJECT
public:
    explicit TQuickLoad(QObject* owner);
    ~TQuickLoad() override;

    TCard* Card() const { return m_card; }
    TQuickLoadPanel* Window() const { return m_window; }
    TCommonHandler* Controller() const { return m_handler; }

    // Shows the card's variants; false when it has none.
    bool Open(TCard* card);
    // Loads the variant into the card; false, with the card as it was, when
    // it cannot be loaded.
    bool LoadVariant(const QString& variant);
    // Starts a new project from the variant: a new card "Copy of <name>".
    TCard* DuplicateVariant(const QString& variant);
    void CloseWindow();

private:
    friend class TQuickLoadReceipient;
    void WindowClosing();
    void CardDeleting();

    QPointer<TCommonHandler> m_handler;
    TQuickLoadReceipient* m_recipient = nullptr; // owned by the card's registry
    QPointer<TQuickLoadPanel> m_window;
    TCard* m_card = nullptr;
};

// The process's controller; none while it is closed.
TQuickLoad* QuickLoadController();
// Opens the window for the card's variants, owned by the owner; none when the
// card has no variants.
TQuickLoad* OpenQuickLoad(QObject* owner, TCard* card);
void CloseQuickLoad();

// The "Saves" folder of a card.
QString CardSavesFolder(const TCard* card);
// The date and time of a variant's folder name ("yyyy-m-d-h-n-s"); invalid
// when the name is no valid date.
QDateTime VariantDate(const QString& name);
// The date in the locale's short date and long time; empty for an invalid one.
QString VariantDateText(const QDateTime& date);
// The grid entry of a variant folder: name, date, hint and thumbnail.
void LoadVariantGridItem(TFileInfo& entry, QSize thumbnailSize);
