/*
 * Lets the user choose where the storage goes at start and shows a notice while it is being made.
 * TStorageChoicePanel runs both buttons, and its two subclasses supply the folders, the wording
 * and the picker's purpose through virtual calls. Each button first passes BeginHandingOn and then
 * moves the start's next step out of the panel, into makeStorage or pickFolder, so a panel hands
 * on once and is finished afterwards. TCreateStoragePanel takes no part in that chain and only
 * displays text.
 */
#include "StoragePanels.h"

#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "resources/strings/StorageStrings.h"

namespace {

const TColor kNavy = SkinPalette::kNavy.Color();
constexpr int kTextTop = 98;
constexpr int kButtonTop = 306;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 24;

// The folder above a folder, without a trailing "/" ("/" itself stays).
QString ParentFolder(const QString& folder) {
    // For a folder directly below the root, such as "/a", stripping the separator can leave
    // nothing, so "/" is put back. A relative name without a parent gives an empty string.
    const QString parent = RemoveTrailingBackslash(GetFolderOfPath(folder));
    return parent.isEmpty() && folder.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : parent;
}

} // namespace

// ---- first creation and restore ------------------------------------------------

TStorageChoicePanel::TStorageChoicePanel(TStartupStep next, TStorageActions actions, QWidget* owner)
    : TInstallerBasePanel(owner), m_next(std::move(next)), m_actions(std::move(actions)) {
    m_selectFolderButton = new TVelHorzSizableImgBtn(Holder());
    m_selectFolderButton->setObjectName(QStringLiteral("select_folder_button"));
    m_selectFolderButton->SetPicResource(QStringLiteral("SMALLBRBUTTON"));
    m_selectFolderButton->setFont(SkinFont(-13, true));
    m_selectFolderButton->SetFontColor(kNavy);
    m_selectFolderButton->SetCaption(sSelectLocation());
    m_selectFolderButton->SetCropped(true);
    m_selectFolderButton->SetBounds(kContentLeft, kButtonTop, kButtonWidth, kButtonHeight);
    m_selectFolderButton->OnClick = [this](QObject*) { SelectLocation(); };
    ShowNextButton([this] { Next(); });
}

void TStorageChoicePanel::Next() {
    if (!BeginHandingOn())
        return;
    // Filled by TakeStorageFolder and passed on to makeStorage.
    bool existed = false;
    const auto source = RestoreMessages() ? TStorageFolderSource::Restore : TStorageFolderSource::FirstCreation;
    if (!TakeStorageFolder(StorageFolder(), source, existed)) {
        // The picker takes over the next step before this dialog closes, so the start goes on from
        // there.
        PickAfterFailure();
        CloseWindow();
        return;
    }
    // The dialog leaves the screen before the work begins, but is freed only through the event
    // loop, because this code runs inside the click handler of one of its own buttons.
    hide();
    m_actions.makeStorage(existed, TakeNext());
    deleteLater();
}

void TStorageChoicePanel::SelectLocation() {
    if (!BeginHandingOn())
        return;
    PickFolder(PickerStart(), true, PickerPurpose());
    CloseWindow();
}

void TStorageChoicePanel::PickFolder(const QString& startFolder, bool appendDefaultName, TPickerPurpose purpose) {
    // TakeNext empties m_next, so this must be the last use of the step in this panel.
    m_actions.pickFolder(startFolder, appendDefaultName, TakeNext(), purpose);
}

TStorageFirstCreationPanel::TStorageFirstCreationPanel(TStartupStep next, TStorageActions actions, QWidget* owner)
    : TStorageChoicePanel(std::move(next), std::move(actions), owner) {
    AddTitle("ElHTMLLabel2", sCreatingWorkshop());
    AddText("ElHTMLLabel1", sFirstCreationText(),
            QRect(kContentLeft, kTextTop, kContentWidth, kButtonTop - kTextTop - 8));
}

QString TStorageFirstCreationPanel::StorageFolder() const {
    return AddTrailingBackslash(DefaultStorageLocation()) + GetDefaultStorageName();
}

QString TStorageFirstCreationPanel::PickerStart() const {
    return DefaultStorageLocation();
}

void TStorageFirstCreationPanel::PickAfterFailure() {
    // The start folder already contains the default name, so the picker leaves it as it is and
    // does not append the name a second time.
    PickFolder(StorageFolder(), true, TPickerPurpose::Create);
}

TStorageRestorePanel::TStorageRestorePanel(TStartupStep next, TStorageActions actions, QWidget* owner)
    : TStorageChoicePanel(std::move(next), std::move(actions), owner) {
    AddTitle("Label1", sRestoringStorage());
    AddText("create_text_label", FormatText(sRestoreText(), GetMainStorageFolder().toHtmlEscaped()),
            QRect(kContentLeft, kTextTop, kContentWidth, kButtonTop - kTextTop - 8));
}

QString TStorageRestorePanel::StorageFolder() const {
    return GetMainStorageFolder();
}

QString TStorageRestorePanel::PickerStart() const {
    // The recorded folder itself has gone, so the picker opens one level above it.
    return ParentFolder(GetMainStorageFolder());
}

void TStorageRestorePanel::PickAfterFailure() {
    // Without the append flag the picker's field shows the recorded path unchanged, even if its
    // last part is not the default name.
    PickFolder(GetMainStorageFolder(), false, TPickerPurpose::Locate);
}

// ---- creation ------------------------------------------------------------------

TCreateStoragePanel::TCreateStoragePanel(QWidget* owner) : TInstallerBasePanel(owner) {
    m_header = AddTitle("header", sCreatingWorkshop());
    m_text = AddText("create_text_label", QString(), QRect(kContentLeft, 120, kContentWidth, 160));
    m_text->SetAlignment(taCenter);
    SetText(sCreateStorageText());
}

void TCreateStoragePanel::AttachHandlers() {
    // The base class goes first, since the close button's handler is cleared afterwards and must
    // stay cleared.
    TInstallerBasePanel::AttachHandlers();
    // The dialog cannot be closed while it works: its close button does nothing and is not shown.
    CloseButton()->OnClick = nullptr;
    CloseButton()->hide();
}

void TCreateStoragePanel::SetRestoreWording() {
    m_header->SetCaption(sRestoringWorkshop());
    SetText(sRestoreStorageText());
}

void TCreateStoragePanel::SetText(const QString& text) {
    // The texts break their lines with CR LF, which HTML takes for blanks.
    QString html = text;
    // "one\r\ntwo" becomes "one<br>two".
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    m_text->SetCaption(QStringLiteral("<div align=\"center\">%1</div>").arg(html));
}
