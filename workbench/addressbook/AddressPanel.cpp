/*
 * Builds a plate and two tabs inside a panel that itself stays hidden, then moves the three onto
 * the workbench, where showing and hiding them makes up the folding. ShowAddressPanel runs the
 * order the rest relies on: make or reuse the panel, place its parts, then unfold or fold by the
 * stored setting. A weak static pointer names the current panel. HideAddressPanel goes by the
 * parts' object names instead, so it needs no panel.
 */
#include "AddressPanel.h"

#include "AddressBookPanel.h"

#include "foundation/controls/AddressBookSkinFamilies.h"
#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/files/ProgramKey.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/Environment.h"
#include "resources/strings/AddressWindowStrings.h"
#include "workbench/mainpanel/MainWorkbench.h"

#include <QPointer>

namespace {

namespace AP = SkinFamilies::AddressPanel;

const QString kShowPanelValue = QStringLiteral("ShowAddressBookPanel");
const char* const kHolderName = "address_panel_holder";
const char* const kCloseName = "close_panel_button";
const char* const kOpenName = "open_panel_button";
constexpr int kLargeFontPixelsPerInch = 110;
// The plate's bottom edge stands this far above the control panel.
constexpr int kGapAboveControlPanel = 40;

// QPointer turns null by itself when the panel is deleted, for instance along with its film.
QPointer<TAddressPanel>& CurrentPanel() {
    static QPointer<TAddressPanel> panel;
    return panel;
}

TVelTripleCImage* Triple(QWidget* parent, const char* name, const QString& family) {
    auto* image = new TVelTripleCImage(parent);
    image->setObjectName(QLatin1String(name));
    image->SetPicResource(family);
    image->SetCropped(true);
    return image;
}

// Moves a part onto the workbench at a place, anchored left and bottom.
void PutOnWorkbench(QWidget* part, QWidget* workbench, QPoint at) {
    // A change of parent hides a widget and puts it at (0, 0) of the new parent, so the move has
    // to follow it, and the part stays unseen until Unfold or Fold shows it.
    part->setParent(workbench);
    part->move(at);
    SetAnchors(part, akLeft | akBottom);
}

} // namespace

TAddressPanel::TAddressPanel(QWidget* film) : QWidget(film) {
    setObjectName(QStringLiteral("TAddressPanel"));
    hide();
    setFont(SkinFont(-16, true));

    auto* holder = new QWidget(this);
    m_holder.Reset(holder);
    holder->setObjectName(QLatin1String(kHolderName));
    SetHelpKeyword(holder, QStringLiteral("WBAddressBook"));
    holder->resize(AP::kWidth, AP::kHeight);
    holder->setAutoFillBackground(true);
    QPalette palette = holder->palette();
    palette.setColor(QPalette::Window, SkinPalette::kSteel.QtColor());
    holder->setPalette(palette);
    // The flag is set below 110 pixels per inch only: 96 gives true, 120 gives false.
    holder->setFont(SkinFont(-16, Env::screenPixelsPerInch() < kLargeFontPixelsPerInch));
    holder->hide();

    const int w = AP::kWidth, h = AP::kHeight;
    Triple(holder, "header_image", AP::kHeader)->setGeometry(0, 0, w, AP::kHeaderHeight);
    Triple(holder, "bottom_image", AP::kBottom)->setGeometry(0, h - AP::kBottomHeight, w, AP::kBottomHeight);
    // The sides and the centre share the height that header and bottom leave, and the centre takes
    // the width between the sides, so the pieces meet without gap or overlap.
    const int middle = h - AP::kHeaderHeight - AP::kBottomHeight;
    SkinPicture(holder, "left_image", AP::kLeft, true)->setGeometry(0, AP::kHeaderHeight, AP::kSideWidth, middle);
    SkinPicture(holder, "right_image", AP::kRight, true)
        ->setGeometry(w - AP::kRightWidth, AP::kHeaderHeight, AP::kRightWidth, middle);
    TVelCImage* center = SkinPicture(holder, "center_image", AP::kCenter, true);
    center->setGeometry(AP::kSideWidth, AP::kHeaderHeight, w - AP::kSideWidth - AP::kRightWidth, middle);

    constexpr int buttonHeight = 28;
    // A child of the centre piece, so the place counts from that piece's corner. A middle of 60
    // would put the button at y = (60 - 28) / 2 = 16.
    m_addressBookButton =
        SkinSizableButton(center, "address_book_button", AP::kBookButton,
                          QRect(10, (middle - buttonHeight) / 2, center->width() - 20, buttonHeight), {});
    m_addressBookButton->SetCaption(sAddressPanelBook());
    SetHelpKeyword(m_addressBookButton, QStringLiteral("WBAddressBook"));

    // Both tabs start at (0, 0), since their real place depends on the workbench and is worked out
    // in Place.
    m_closeButton.Reset(SkinButton(this, kCloseName, AP::kClose, QPoint(0, 0), sCloseAddressPanelHint()));
    m_openButton.Reset(SkinButton(this, kOpenName, AP::kOpen, QPoint(0, 0), sOpenAddressPanelHint()));
    m_closeButton->hide();
    m_openButton->hide();

    m_addressBookButton->OnClick = [this](QObject*) {
        PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
        // The plate becomes the address book's owner, so the window is freed with it at the
        // latest.
        OpenAddressBook(m_holder);
    };
    m_openButton->OnClick = [this](QObject*) {
        PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
        Unfold();
    };
    m_closeButton->OnClick = [this](QObject*) {
        PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
        Fold();
    };
}

// With the control panel at y = 700 and a plate 120 high, the close tab goes to y = 539 and the
// plate to y = 541, just right of the tab. The open tab copies the close tab's position, so it
// must be placed after it.
void TAddressPanel::Place() {
    TBrindleMainPanel* workbench = MainPanel();
    if (!workbench || !m_holder)
        return;
    const int controlTop = workbench->ControlPanel()->y();
    const int holderHeight = m_holder->height();
    PutOnWorkbench(m_closeButton, workbench, QPoint(0, controlTop - kGapAboveControlPanel - holderHeight - 1));
    PutOnWorkbench(m_holder, workbench,
                   QPoint(m_closeButton->width(), controlTop - kGapAboveControlPanel - holderHeight + 1));
    PutOnWorkbench(m_openButton, workbench, m_closeButton->pos());
}

// isHidden tells the plate's own state; isVisible would also be false whenever the workbench
// around it is not shown.
bool TAddressPanel::Unfolded() const {
    return m_holder && !m_holder->isHidden();
}

void TAddressPanel::Unfold(bool write) {
    if (m_holder) {
        m_holder->show();
        m_holder->raise();
    }
    if (m_closeButton) {
        m_closeButton->show();
        m_closeButton->raise();
    }
    if (m_openButton)
        m_openButton->hide();
    // ShowAddressPanel passes false, as it only replays the stored choice.
    if (write)
        WriteRegistryBool(RegistryRoot::CurrentUser, kProgramKey, kShowPanelValue, true);
}

// The open tab appears exactly where the close tab was, so the two take turns in one spot.
void TAddressPanel::Fold(bool write) {
    if (m_openButton) {
        m_openButton->show();
        m_openButton->raise();
    }
    if (m_holder)
        m_holder->hide();
    if (m_closeButton)
        m_closeButton->hide();
    if (write)
        WriteRegistryBool(RegistryRoot::CurrentUser, kProgramKey, kShowPanelValue, false);
}

bool AddressPanelUnfoldedSetting() {
    return ReadRegistryBool(RegistryRoot::CurrentUser, kProgramKey, kShowPanelValue, true);
}

TAddressPanel* ShowAddressPanel(QWidget* film) {
    // A film shows one panel; showing it again puts it back in place.
    TAddressPanel* panel = CurrentPanel();
    // A panel of another film is neither reused nor deleted here, as its own film frees it; only
    // the pointer moves on to the new one.
    if (!panel || panel->parentWidget() != film) {
        panel = new TAddressPanel(film);
        CurrentPanel() = panel;
    }
    panel->Place();
    if (AddressPanelUnfoldedSetting())
        panel->Unfold(false);
    else
        panel->Fold(false);
    return panel;
}

void HideAddressPanel() {
    TBrindleMainPanel* workbench = MainPanel();
    if (!workbench)
        return;
    // Place makes the parts direct children of the workbench, so no deeper search is needed. The
    // stored setting is left alone, and the next ShowAddressPanel restores the user's choice.
    for (const char* name : {kOpenName, kCloseName, kHolderName})
        for (QWidget* part : workbench->findChildren<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            part->hide();
}

TAddressPanel* AddressPanel() {
    return CurrentPanel();
}
