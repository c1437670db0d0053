#include "AdditionalPanel.h"

#include "CardWindowStrings.h"

#include "foundation/controls/CardWindowSkinFamilies.h"
#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/lib_RGN.h"

namespace AP = SkinFamilies::SidePanel;

namespace {

TVelCImage* Picture(QWidget* parent, const char* name, const QString& family, QRect bounds, bool tile,
                    bool cropped = false) {
    auto* image = new TVelCImage(parent);
    image->setObjectName(QLatin1String(name));
    image->SetPicResource(family);
    image->SetTile(tile);
    image->SetCropped(cropped);
    image->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    return image;
}

TVelImgBtn* Command(QWidget* parent, const char* name, const QString& family, QPoint at, const QString& hint) {
    auto* button = new TVelImgBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->SetPicResource(family);
    button->SetCropped(true);
    button->SetAutoSize(true);
    button->move(at);
    button->SetHint(hint);
    return button;
}

TVelHorzSizableImgBtn* Sizable(QWidget* parent, const char* name, const QString& family, QRect bounds,
                               const QString& hint) {
    auto* button = new TVelHorzSizableImgBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->SetPicResource(family);
    button->SetCropped(true);
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->SetHint(hint);
    return button;
}

} // namespace

TAdditionalPanel::TAdditionalPanel(QWidget* window) : QWidget(window), m_fullHeight(AP::kHeight) {
    setObjectName(QStringLiteral("TAdditionalPanel"));
    const int w = AP::kWidth, header = AP::kHeaderHeight, corner = AP::kCornerWidth;
    m_holder = Picture(this, "holder", AP::kHolder, QRect(0, 0, w, AP::kHeight), true);
    m_headerImage = Picture(m_holder, "header_image", AP::kHeaderTile, QRect(0, 0, w, header), true);
    SetAlign(m_headerImage, alTop);
    m_headerLeftImage = Picture(m_headerImage, "header_left_image", AP::kHeaderLeft, QRect(0, 0, corner, header),
                                false, true);
    m_headerRightImage = Picture(m_headerImage, "header_right_image", AP::kHeaderRight,
                                 QRect(w - corner, 0, corner, header), false, true);
    SetAnchors(m_headerRightImage, akTop | akRight);

    const QRect toggle(corner, 2, w - 2 * corner, AP::kToggleHeight);
    m_openButton = Sizable(m_headerImage, "open_button", AP::kOpen, toggle, sOpenExtraFeaturesHint());
    m_closeButton = Sizable(m_headerImage, "close_button", AP::kClose, toggle, sCloseExtraFeaturesHint());
    for (TVelHorzSizableImgBtn* button : {m_openButton, m_closeButton}) {
        button->SetCaption(sExtraFeaturesCaption());
        button->setFont(SkinFont(-11, true));
        button->SetDimWhenDisabled(false);
    }

    const int row = header + 8;
    m_newButton = Command(m_holder, "new_button", AP::kNew, QPoint(12, row), sNewWindowHint());
    m_quickSaveButton = Command(m_holder, "quick_save_button", AP::kQuickSave, QPoint(54, row), sQuickSaveHint());
    m_quickLoadButton = Command(m_holder, "quick_load_button", AP::kQuickLoad, QPoint(96, row), sQuickLoadHint());
    m_duplicateButton = Sizable(m_holder, "duplicate_button", QStringLiteral("COMMONBRBUTTON"),
                                QRect(140, row - 2, 50, 24), sDuplicateHint());
    m_throwOutButton = Sizable(m_holder, "throw_out_button", QStringLiteral("COMMONBRBUTTON"),
                               QRect(140, row + 26, 50, 24), sThrowOutHint());
    m_duplicateButton->SetPicIcon(GetResourcePicture(AP::kDuplicateIcon));
    m_throwOutButton->SetPicIcon(GetResourcePicture(AP::kThrowOutIcon));
    for (TVelHorzSizableImgBtn* button : {m_duplicateButton, m_throwOutButton}) {
        button->SetPicIconLayout(tlCenter);
        button->SetPicIconAlignment(taCenter);
    }

    // Created closed: the header strip alone, the holder filling the panel.
    m_fullHeight = m_holder->height();
    setGeometry(0, 0, m_holder->width(), kClosedHeight);
    SetAlign(m_holder, alClient);
    m_openButton->raise();
    m_openButton->OnClick = [this](QObject*) { Open(); };
    m_closeButton->OnClick = [this](QObject*) { Close(); };
    Reshape();
}

TAdditionalPanel* CreateAdditionalPanel(QWidget* window) { return new TAdditionalPanel(window); }

void TAdditionalPanel::SetBounds(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

void TAdditionalPanel::Open() {
    const bool canFocus = isVisible() && isEnabled();
    const int newHeight = canFocus ? m_fullHeight : kClosedHeight;
    setGeometry(x(), y() + height() - newHeight, width(), newHeight);
    m_closeButton->raise();
}

void TAdditionalPanel::Close() {
    setGeometry(x(), y() + height() - kClosedHeight, width(), kClosedHeight);
    m_openButton->raise();
}

void TAdditionalPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Reshape();
}

void TAdditionalPanel::Reshape() {
    QRegion shape(0, 0, width(), height());
    for (TVelCImage* corner : {m_headerLeftImage, m_headerRightImage}) {
        corner->ApplyCrop();
        SubtractChildCutouts(this, shape, corner);
    }
    setMask(shape);
    update();
}
