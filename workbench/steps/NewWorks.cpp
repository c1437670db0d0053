/*
 * Builds the strip of buttons for starting new work, moves it onto the main workbench panel and
 * gives it room by narrowing the area of the card windows. The strip starts as a child of the
 * panel object, but Dock reparents it, so from then on the workbench shows it while the panel
 * still owns it. m_docked and m_holderBounds record what was changed on the workbench, and Undock
 * uses them to restore it. HideText and ShowText swap two blocks and end in Dock, which lays out
 * the strip again. The choice is kept in the registry, and ShowNewWorksPanel reads it when the
 * panel is created.
 */
#include "NewWorks.h"

#include "StepFilmParts.h"
#include "Step1.h"

#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/files/ProgramKey.h"
#include "workbench/addressbook/AddressBookPanel.h"
#include "workbench/mainpanel/MainWorkbench.h"

#include "foundation/controls/ControlAlign.h"
#include "foundation/controls/VelControl.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/lib_ScrollBar.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/lib_Sounds.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/Color.h"
#include "resources/strings/StepStrings.h"

#include <QLabel>

namespace {

// The same key and value name serve the writes in HideText and ShowText and the read in
// ShowNewWorksPanel; changing them in one place would lose the remembered choice.
const QString kHelpKey = ProgramSubKey(QStringLiteral("Help"));
const QString kNewWorkTextValue = QStringLiteral("step1_new_work_text");
const char* const kButtonsPanelName = "new_works_buttons_panel";
const TColor kPanelColor = SkinPalette::kPale2.Color();
const TColor kNavy = SkinPalette::kNavy.Color();

constexpr int kMargin = 12;
// With a strip of 178 and margins of 12 this gives 178 - 24 - 8 = 146.
constexpr int kButtonWidth = TStep1NewWorksPanel::kWidth - 2 * kMargin - 8;
constexpr int kTitleHeight = 44;
constexpr int kCreateHeight = 62;
// Distance between the tops of two create buttons; with a height of 62 it leaves a gap of 8.
constexpr int kCreateStep = 70;
constexpr int kLineHeight = 30;
constexpr int kAddressHeight = 60;
// The height of the "MIDDLEBRBUTTON" faces, which the title and address
// book buttons show whole.
constexpr int kMiddleFaceHeight = 44;

// A plain QWidget does not paint its palette's window colour by itself, so the fill has to be
// switched on along with the colour.
QWidget* Block(QWidget* parent, const char* name, TColor color) {
    auto* block = new QWidget(parent);
    block->setObjectName(QLatin1String(name));
    block->setAutoFillBackground(true);
    QPalette palette = block->palette();
    palette.setColor(QPalette::Window, ToQColor(color));
    block->setPalette(palette);
    return block;
}

TVelHorzSizableImgBtn* StripButton(QWidget* parent, const char* name, const QString& family, const QString& caption,
                                   QRect bounds) {
    TVelHorzSizableImgBtn* button = SkinSizableButton(parent, name, family, bounds, {});
    button->SetCaption(caption);
    return button;
}

} // namespace

// The panel widget itself stays hidden; what the user sees is m_buttonsPanel. Nothing is docked
// here: ShowNewWorksPanel does that once the saved text choice is known.
TStep1NewWorksPanel::TStep1NewWorksPanel(QWidget* film) : QWidget(film) {
    setObjectName(QStringLiteral("TStep1NewWorksPanel"));
    hide();
    m_buttonsPanel.Reset(Block(this, kButtonsPanelName, kPanelColor));
    SetHelpKeyword(m_buttonsPanel, QStringLiteral("StartWork"));
    m_buttonsPanel->setFont(SkinFont(-13));
    // The height of 400 is only a design height against which the children are placed and
    // anchored; Dock sets the real one.
    m_buttonsPanel->resize(kWidth, 400);
    QWidget* holder = Block(m_buttonsPanel, "holder_panel", kPanelColor);
    holder->setGeometry(0, 0, kWidth - 2, 400);
    SetAnchors(holder, akLeft | akTop | akRight | akBottom);
    QWidget* rightBorder = Block(m_buttonsPanel, "border_left", kNavy);
    rightBorder->setGeometry(kWidth - 2, 0, 2, 400);
    SetAnchors(rightBorder, akTop | akRight | akBottom);

    QWidget* top = Block(holder, "top_image", kNavy);
    top->setGeometry(0, 0, kWidth - 2, kTitleHeight);
    auto* create = StripButton(top, "create_button", QStringLiteral("MIDDLEBRBUTTON"), sCreate(),
                               QRect(kMargin, 0, kButtonWidth, kMiddleFaceHeight));
    create->setEnabled(false);

    m_explanation = Block(holder, "loge_tile_image", SkinPalette::kPale.Color());
    QLabel* text = FilmLabel(m_explanation, "Label1", sNewWorksExplanation(), QPoint(10, 8));
    // The block grows with the text: the check button starts 20 below the text's height, which
    // leaves 37 of the extra 57 for it and the space beneath.
    m_explanation->setGeometry(kMargin - 4, kTitleHeight + 8, kButtonWidth + 8, text->height() + 57);
    auto* hide = SkinButton(m_explanation, "hide_text_button", QStringLiteral("CHECKBOXBRBUTTON"),
                            QPoint(10, text->height() + 20), {});
    FilmLabel(m_explanation, "Label2", sHideText(), QPoint(hide->x() + hide->width() + 6, hide->y() + 2));
    hide->OnClick = [this](QObject*) { HideText(); };

    // Stands in for the explanation at nearly the same place. One of the two blocks is hidden at a
    // time, and Dock places the create buttons below the other.
    m_noExplanation = Block(holder, "no_loge_tile", kPanelColor);
    m_noExplanation->setGeometry(kMargin - 4, kTitleHeight + 4, kButtonWidth + 8, kLineHeight);
    auto* show = SkinButton(m_noExplanation, "show_text_button", QStringLiteral("CHECKBOXBRBUTTON"), QPoint(2, 4), {});
    FilmLabel(m_noExplanation, "show_text_label", sShowText(), QPoint(show->x() + show->width() + 6, 6));
    show->OnClick = [this](QObject*) { ShowText(); };
    m_noExplanation->hide();

    m_tile = Block(holder, "tile_image", kPanelColor);
    m_createBusinessCard = StripButton(m_tile, "create_bcard_button", QStringLiteral("BIGBRBUTTON"),
                                       sCreateBusinessCard(), QRect(kMargin, 6, kButtonWidth, kCreateHeight));
    m_createBadge = StripButton(m_tile, "create_badge_button", QStringLiteral("BIGBRBUTTON"), sCreateBadge(),
                                QRect(kMargin, 6 + kCreateStep, kButtonWidth, kCreateHeight));
    m_createPass = StripButton(m_tile, "create_pass_button", QStringLiteral("BIGBRBUTTON"), sCreatePass(),
                               QRect(kMargin, 6 + 2 * kCreateStep, kButtonWidth, kCreateHeight));
    for (auto* button : {m_createBusinessCard, m_createBadge, m_createPass})
        button->SetWordWrap(true);
    m_createBusinessCard->OnClick = [](QObject*) { CreateCardOfKind(QStringLiteral("businesscard")); };
    m_createBadge->OnClick = [](QObject*) { CreateCardOfKind(QStringLiteral("badge")); };
    m_createPass->OnClick = [](QObject*) { CreateCardOfKind(QStringLiteral("pass")); };

    QWidget* address = Block(holder, "address_book_holder", kNavy);
    address->setGeometry(0, 400 - kAddressHeight, kWidth - 2, kAddressHeight);
    SetAnchors(address, akLeft | akRight | akBottom);
    // The 44 high face is centred in the 60 high holder, so it starts at (60 - 44) / 2 = 8.
    m_addressBook = StripButton(address, "address_book_button", QStringLiteral("MIDDLEBRBUTTON1"), sAddressBook(),
                                QRect(kMargin, (kAddressHeight - kMiddleFaceHeight) / 2, kButtonWidth, kMiddleFaceHeight));
    SetHelpKeyword(m_addressBook, QStringLiteral("WBAddressBook"));
    m_addressBook->OnClick = [this](QObject*) {
        PlayWave(QStringLiteral("WAVE_02__COMMON_BUTTON"));
        OpenAddressBook(m_buttonsPanel);
    };
}

// Undock has to run while the members are still alive, since it reads m_docked and m_holderBounds;
// the strip is released afterwards with its owning member.
TStep1NewWorksPanel::~TStep1NewWorksPanel() {
    Undock();
}

// Asks isHidden and not isVisible, because a block inside a hidden strip is not visible even when
// it was never hidden itself. Dock relies on this while the strip is still hidden.
bool TStep1NewWorksPanel::TextShown() const {
    return !m_explanation->isHidden();
}

// Any kind other than "badge" and "pass" yields the business card button, so an unknown kind does
// not give null.
TVelHorzSizableImgBtn* TStep1NewWorksPanel::CreateButton(const QString& kind) const {
    if (kind == QLatin1String("badge"))
        return m_createBadge;
    if (kind == QLatin1String("pass"))
        return m_createPass;
    return m_createBusinessCard;
}

// ShowNewWorksPanel passes false when it applies a choice it has just read, as there is nothing
// new to store. Dock then moves the create buttons up.
void TStep1NewWorksPanel::HideText(bool write) {
    m_explanation->hide();
    m_noExplanation->show();
    if (write)
        WriteRegistryString(RegistryRoot::CurrentUser, kHelpKey, kNewWorkTextValue, QStringLiteral("0"));
    Dock();
}

void TStep1NewWorksPanel::ShowText() {
    m_noExplanation->hide();
    m_explanation->show();
    WriteRegistryString(RegistryRoot::CurrentUser, kHelpKey, kNewWorkTextValue, QStringLiteral("1"));
    Dock();
}

// May be called repeatedly: the move onto the workbench happens once, guarded by m_docked, while
// the geometry below is worked out again on each call. Without a main panel or a strip it does
// nothing.
void TStep1NewWorksPanel::Dock() {
    TBrindleMainPanel* panel = MainPanel();
    if (!panel || !m_buttonsPanel)
        return;
    const int top = panel->TopPanel()->height();
    const int height = panel->ControlPanel()->y() - top;
    if (!m_docked) {
        m_buttonsPanel->hide();
        m_buttonsPanel->setParent(panel);
        // Must be taken before the area is narrowed below, because Undock needs the original left
        // edge.
        m_holderBounds = panel->HolderForWorkWindow()->geometry();
        for (const char* name : {"left_corner", "border_left"})
            if (auto* part = panel->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
                part->hide();
        QWidget* holder = panel->HolderForWorkWindow();
        // Moves the left edge to the strip's right side and keeps the right edge. For an area at
        // left 10 with width 800, shift is 168 and the new width 632, so the right edge stays at
        // 178 + 632 = 810.
        const int shift = kWidth - m_holderBounds.left();
        holder->setGeometry(kWidth, m_holderBounds.top(), m_holderBounds.width() - shift, m_holderBounds.height());
        SetAnchors(holder, akLeft | akTop | akRight | akBottom);
        m_docked = true;
    }
    m_buttonsPanel->setGeometry(0, top, kWidth, height);
    SetAnchors(m_buttonsPanel, akLeft | akTop | akBottom);
    QWidget* above = TextShown() ? m_explanation : m_noExplanation;
    // With the short line showing, this is 48 + 30 + 8 = 86; with the explanation it depends on
    // the height of its text.
    const int tileTop = above->y() + above->height() + 8;
    // The tile gets what is left above the address book; on a very low workbench that would be
    // negative, so it stops at zero.
    m_tile->setGeometry(0, tileTop, kWidth - 2, std::max(0, height - kAddressHeight - tileTop));
    // Created once, on the first docking, and merely updated later, after the tile has its new
    // size.
    if (!m_scroller)
        m_scroller = new TScrollAllContentHandler(m_tile, QStringLiteral("SCROLL_NEW_WORKS"));
    m_scroller->Update();
    // setParent leaves a widget hidden, so the strip has to be shown explicitly, and raised above
    // its new siblings.
    m_buttonsPanel->show();
    m_buttonsPanel->raise();
}

// The strip remains a child of the workbench, but m_docked is cleared, so a later Dock takes new
// bounds and narrows the area again.
void TStep1NewWorksPanel::Withdraw() {
    if (m_buttonsPanel)
        m_buttonsPanel->hide();
    Undock();
}

void TStep1NewWorksPanel::Undock() {
    TBrindleMainPanel* panel = MainPanel();
    if (!m_docked || !panel)
        return;
    m_docked = false;
    for (const char* name : {"left_corner", "border_left"})
        if (auto* part = panel->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            part->show();
    QWidget* holder = panel->HolderForWorkWindow();
    // Uses the present right edge, top and height, not the saved ones, so a resize of the
    // workbench while docked is kept. With a saved left of 10 and an area now at 178 with width
    // 832, the right edge is 1010 and the restored width 1000.
    const int right = holder->x() + holder->width();
    holder->setGeometry(m_holderBounds.left(), holder->y(), right - m_holderBounds.left(), holder->height());
    SetAnchors(holder, akLeft | akTop | akRight | akBottom);
    panel->repaint();
}

// A missing value reads as an empty string, which is not "0", so the explanation shows at first
// use. Both branches dock the strip, since HideText ends in Dock.
TStep1NewWorksPanel* ShowNewWorksPanel(QWidget* film) {
    auto* panel = new TStep1NewWorksPanel(film);
    if (ReadRegistryString(RegistryRoot::CurrentUser, kHelpKey, kNewWorkTextValue, {}) == QLatin1String("0"))
        panel->HideText(false);
    else
        panel->Dock();
    return panel;
}

void HideNewWorksPanel() {
    TBrindleMainPanel* panel = MainPanel();
    if (!panel)
        return;
    // Works without a pointer to the panel: a docked strip is a direct child of the workbench and
    // is found by its object name. This only hides it; Withdraw is the call that also gives the
    // room back.
    if (auto* strip = panel->findChild<QWidget*>(QLatin1String(kButtonsPanelName), Qt::FindDirectChildrenOnly))
        strip->hide();
}
