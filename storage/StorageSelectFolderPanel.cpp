/*
 * Lets the user pick or type the folder for the storage and starts making it there. The edit field
 * holds the one path that counts: a selection in the tree is written into it by FolderSelected,
 * each change of its text refreshes the label through UpdateText, and Next reads it back. Next
 * either refuses the path and reopens the dialog with EndHandingOn, or gives the start's next step
 * to m_makeStorage and frees the dialog.
 */
#include "StorageSelectFolderPanel.h"

#include "StorageFolderTree.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/SkinPalette.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "resources/strings/StorageStrings.h"

#include <QApplication>
#include <QDir>
#include <QPainter>

namespace {

constexpr int kTreeTop = 92;
constexpr int kTreeHeight = 200;
constexpr int kEditTop = 304;
constexpr int kEditHeight = 28;

// A thin frame around a control of the picker.
class TFrameShape : public QWidget {
public:
    TFrameShape(QWidget* parent, const char* name, const QRect& bounds) : QWidget(parent) {
        setObjectName(QString::fromLatin1(name));
        setGeometry(bounds);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(SkinPalette::kSteelMid.QtColor());
        p.setBrush(Qt::NoBrush);
        // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it is
        // shrunk by one pixel to keep them within the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The hand pointer while the picker is built.
class THandCursor {
public:
    THandCursor() { QApplication::setOverrideCursor(Qt::PointingHandCursor); }
    ~THandCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor twice and take away an override that someone else had set.
    THandCursor(const THandCursor&) = delete;
    THandCursor& operator=(const THandCursor&) = delete;
};

QString WithoutTrailingSeparator(const QString& folder) {
    // Stripping the root would leave an empty path.
    return folder == QLatin1String("/") ? folder : RemoveTrailingBackslash(folder);
}

// The folder joined with the storage's default name.
QString WithDefaultName(const QString& folder) {
    return AddTrailingBackslash(folder) + GetDefaultStorageName();
}

} // namespace

TStorageSelectFolderPanel::TStorageSelectFolderPanel(const QString& startFolder, bool appendDefaultName,
                                                     TStartupStep next, TMakeStorage makeStorage,
                                                     TPickerPurpose purpose, QWidget* owner)
    : TInstallerBasePanel(owner), m_appendName(appendDefaultName), m_purpose(purpose), m_next(std::move(next)),
      m_makeStorage(std::move(makeStorage)) {
    const THandCursor hand;

    m_text = AddText("create_text_label", QString(), QRect(kContentLeft, 50, kContentWidth, kTreeTop - 56));

    const QRect treeFrame(kContentLeft, kTreeTop, kContentWidth, kTreeHeight);
    // The frame is created before the tree, so the tree lies above it; the one-pixel inset below
    // keeps the frame's line visible.
    new TFrameShape(Holder(), "Shape1", treeFrame);
    m_tree = CreateStorageFolderTree(Holder());
    m_tree->Control()->setGeometry(treeFrame.adjusted(1, 1, -1, -1));

    const QRect editFrame(kContentLeft, kEditTop, kContentWidth, kEditHeight);
    new TFrameShape(Holder(), "Shape2", editFrame);
    m_edit = new TElEdit(Holder());
    m_edit->setObjectName(QStringLiteral("storage_folder_edit"));
    m_edit->setFont(SkinFont(-13));
    m_edit->SetBorder(false);
    m_edit->setGeometry(editFrame.adjusted(1, 1, -1, -1));
    // Enter in the field is the dialog's Enter: "Next".
    connect(m_edit, &QLineEdit::textChanged, this, [this] { UpdateText(); });

    ShowNextButton([this] { Next(); });

    // The start folder is selected in the tree (which fills the field), then
    // the field gets the start folder itself unless it names the storage.
    m_tree->OnSelect = [this](const QString& folder) { FolderSelected(folder); };
    // OnSelect and textChanged must be connected by now, as this selection is what first fills the
    // field.
    m_tree->SelectFolderPath(startFolder);
    if (!m_appendName)
        SetEditText(WithoutTrailingSeparator(startFolder));
    else if (!startFolder.contains(GetDefaultStorageName()))
        SetEditText(WithDefaultName(WithoutTrailingSeparator(startFolder)));
    // textChanged fires only on a real change, so the label, created empty, is also set once here.
    UpdateText();
}

TStorageSelectFolderPanel::~TStorageSelectFolderPanel() {
    // The handler captures this panel, so it is detached first, and the tree is freed while the
    // base class and its widgets still exist.
    m_tree->OnSelect = nullptr;
    m_tree.reset();
}

void TStorageSelectFolderPanel::FolderSelected(const QString& folder) {
    const QString chosen = WithoutTrailingSeparator(folder);
    // When locating a moved storage, a folder that already is one must not get the default name
    // added, or a second storage would be made inside it.
    const bool takenAsItIs = m_purpose == TPickerPurpose::Locate && IsStorageFolder(chosen);
    if (m_appendName && !takenAsItIs && !chosen.endsWith(GetDefaultStorageName()))
        SetEditText(WithDefaultName(chosen));
    else
        SetEditText(chosen);
}

void TStorageSelectFolderPanel::SetEditText(const QString& text) {
    m_edit->SetText(text);
    m_edit->setCursorPosition(int(text.size()));
}

void TStorageSelectFolderPanel::UpdateText() {
    // Trimmed and cleaned just as in Next, so the label speaks of the folder that Next would use.
    const QString folder = QDir::cleanPath(m_edit->Text().trimmed());
    if (IsStorageFolder(folder))
        m_text->SetCaption(sSelectFolderTakesStorage());
    else
        m_text->SetCaption(m_purpose == TPickerPurpose::Locate ? sSelectMovedFolderText() : sSelectFolderText());
}

void TStorageSelectFolderPanel::Next() {
    if (!BeginHandingOn())
        return;
    const QString typed = m_edit->Text().trimmed();
    // An empty field fails this test too.
    if (!QDir::isAbsolutePath(typed)) {
        ShowStorageMessage(sErrorCreatingStorage(), FormatText(sStorageFolderNotAbsolute(), typed));
        EndHandingOn();
        return;
    }
    bool existed = false;
    if (!TakeStorageFolder(QDir::cleanPath(typed), TStorageFolderSource::Picker, existed)) {
        EndHandingOn();
        return;
    }
    // The picker stays on the screen, disabled, while the storage is made.
    setEnabled(false);
    // m_next is given away here, so there is no way back to the picker after this call.
    m_makeStorage(existed, std::move(m_next));
    hide();
    deleteLater();
}
