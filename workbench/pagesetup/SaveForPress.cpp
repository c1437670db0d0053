/*
 * Lets the user choose what to save for a print shop, in which format and resolution, and hands
 * the choices to SaveMakeUpForPress. ShowSaveForPress pushes the film and calls SetUp, which loads
 * the last format and the desktop folder; Save then builds the request from the controls and shows
 * the outcome. The chosen format is kept as a plain number shared by the switches, the request and
 * the registry. The folder name on the film is a preview, worked out again after each save.
 */
#include "SaveForPress.h"

#include "PageSetupControls.h"
#include "Step6.h"
#include "foundation/controls/VelTripleCImage.h"

#include "foundation/br_Measures.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/PageSetupSkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelElIntegerEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/files/lib_Files.h"
#include "foundation/files/lib_Registry.h"
#include "foundation/files/lib_WindowsFileSystem.h"
#include "model/cardwindow/SkinParts.h"
#include "platform/Environment.h"
#include "resources/strings/MessageStrings.h"
#include "resources/strings/PageSetupStrings.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/printing/CardImageForPrinter.h"

#include <QFileInfo>
#include <QFontMetrics>

namespace PS = SkinFamilies::PageSetup;

namespace {

const QString kSavePressValue = QStringLiteral("savepress");
const QString kCountryValue = QStringLiteral("Country");
// Both groups stand on the same film base, so their numbers must differ, or pressing a format
// would release the choice between pages and cards.
constexpr int kModeGroup = 4;
constexpr int kFormatGroup = 5;
// The room between a format switch's picture and its caption.
constexpr int kSwitchCaptionGap = 3;

} // namespace

// Gives the folder name without looking at the disk. The month comes first only when the value
// read is exactly "in": the fifth of March then starts 03-05, otherwise 05-03. The measure unit is
// asked only when the registry value is missing or empty.
QString PressFolderBaseName(const QDate& date) {
    QString country = ReadRegistryString(RegistryRoot::LocalMachine, kPageSetupSettingsKey, kCountryValue, QString());
    if (country.isEmpty())
        country = GetMeasureUnit();
    const QString format = country == QLatin1String("in") ? QStringLiteral("MM-dd-yyyy") : QStringLiteral("dd-MM-yyyy");
    return MakeValidFileName(sPressFolderName() + QLatin1Char(' ') + date.toString(format));
}

// Makes no folder; it only finds a name that is free now. An empty desktop path gives an empty
// result, which callers take as no target.
QString PressTargetFolder(const QString& desktopFolder, const QDate& date) {
    if (desktopFolder.isEmpty())
        return {};
    return MakeUniquePath(RemoveTrailingBackslash(desktopFolder), PressFolderBaseName(date), QString(), QString());
}

TSaveForPressPanel::TSaveForPressPanel(QWidget* owner) : TFilm(owner) {
    setObjectName(QStringLiteral("TSaveForPressPanel"));
    SetHelpFile(QStringLiteral("S6SaveForPress"));
    BuildFilm();
}

// The format is remembered when the film goes, even if nothing was saved.
TSaveForPressPanel::~TSaveForPressPanel() {
    WriteRegistryInteger(RegistryRoot::CurrentUser, kPageSetupSettingsKey, kSavePressValue, m_chosenFormat);
}

// The tag is the TPressFormat number. SetUp compares it with the stored format, and a click stores
// it as the chosen one.
TVelImgBtn* TSaveForPressPanel::FormatButton(const char* name, const QString& caption, int x, int tag) {
    TVelImgBtn* button = FilmSwitch(FilmBase(), name, QPoint(x, 76), kFormatGroup);
    button->SetAutoSize(false);
    // The switches stand 66 pixels apart, so a width of 64 leaves two pixels between neighbours.
    button->resize(64, button->height());
    button->SetAlignment(taLeftJustify);
    // The caption's leading blanks keep it clear of the switch: as many as the
    // switch's picture is wide in the caption's font, whatever the face. It
    // stands level with the switch's middle. (A margin would leave the caption
    // a rectangle lower than its text, which cuts it off.)
    button->SetLayout(tlCenter);
    // The font has to be set before the blanks are measured, since their width depends on it.
    button->setFont(SkinFont(-13, true));
    // At least 1, because the next line divides by it.
    const int blank = std::max(1, QFontMetrics(button->font()).horizontalAdvance(QLatin1Char(' ')));
    // Rounds up, so the caption never starts inside the picture. With a picture 16 wide, the gap
    // of 3 and a blank of 4, (16 + 3 + 3) / 4 gives 5 blanks, 20 pixels for the 19 needed.
    const int blanks = (button->Pic().Width() + kSwitchCaptionGap + blank - 1) / blank;
    button->SetCaption(QString(blanks, QLatin1Char(' ')) + caption.trimmed());
    button->SetTag(tag);
    // The tag is captured by value, because the click comes long after this call has ended.
    button->OnClick = [this, tag](QObject*) {
        PlayButtonSound();
        m_chosenFormat = tag;
    };
    return button;
}

void TSaveForPressPanel::BuildFilm() {
    QWidget* base = FilmBase();
    m_savePageToFileButton = FilmSwitch(base, "save_page_to_file_button", QPoint(14, 10), kModeGroup);
    m_label1 = FilmLabel(base, "Label1", sPressWholePage(), QRect(40, 8, 230, 24));
    m_label1->SetFocusControl(m_savePageToFileButton);
    m_saveEachCardButton = FilmSwitch(base, "save_each_card_button", QPoint(14, 40), kModeGroup);
    m_label2 = FilmLabel(base, "Label2", sPressEachCard(), QRect(40, 38, 240, 24));
    m_label2->SetFocusControl(m_saveEachCardButton);
    // Saving each card is the starting choice. Save asks only whether the whole-page switch is
    // down and takes anything else as single cards.
    m_saveEachCardButton->SetDown(true);
    for (TVelImgBtn* button : {m_savePageToFileButton, m_saveEachCardButton})
        button->OnClick = [](QObject*) { PlayButtonSound(); };

    m_label3 = FilmLabel(base, "Label3", sPressResolution(), QRect(14, 74, 84, 24));
    m_dpiDecButton = SkinButton(base, "dpi_dec_button", PS::kQuantityDown, QPoint(100, 81), {});
    m_editBackgroundImage = SkinPicture(base, "edit_background_image", PS::kEditBack);
    m_editBackgroundImage->SetBounds(124, 72, 44, 28);
    // The edit is a child of its background picture, so its place counts from the picture's
    // corner: 34 by 20 at (5, 4) leaves an even border inside 44 by 28.
    m_dpiEdit = new TVelElIntegerEdit(m_editBackgroundImage);
    m_dpiEdit->setObjectName(QStringLiteral("dpi_edit"));
    m_dpiEdit->setGeometry(5, 4, 34, 20);
    m_dpiEdit->setFrame(false);
    m_dpiEdit->setAlignment(Qt::AlignCenter);
    m_dpiEdit->setFont(SkinFont(-14, true));
    // The step buttons below do not check the range themselves. SaveMakeUpForPress clamps the
    // resolution to the same limits once more.
    m_dpiEdit->SetMinValue(1);
    m_dpiEdit->SetMaxValue(kMaxCardPrintResolution);
    m_dpiIncButton = SkinButton(base, "dpi_inc_button", PS::kQuantityUp, QPoint(172, 81), {});
    m_label4 = FilmLabel(base, "Label4", sPressDpi(), QRect(196, 74, 110, 24));
    m_dpiDecButton->OnClick = [this](QObject*) {
        PlayButtonSound();
        m_dpiEdit->SetAsInteger(m_dpiEdit->AsInteger() - kResolutionStep);
    };
    m_dpiIncButton->OnClick = [this](QObject*) {
        PlayButtonSound();
        m_dpiEdit->SetAsInteger(m_dpiEdit->AsInteger() + kResolutionStep);
    };

    m_label5 = FilmLabel(base, "Label5", sPressFolderLabel(), QRect(300, 4, 300, 36), tlTop);
    m_folderNameLabel = FilmLabel(base, "folder_name_label", QString(), QRect(300, 40, 300, 24));
    m_folderNameLabel->setFont(SkinFont(-14, true));
    m_label7 = FilmLabel(base, "Label7", sPressFormat(), QRect(300, 74, 60, 24));
    // These numbers are also what the registry keeps, so renumbering TPressFormat would change the
    // meaning of a stored choice.
    m_tiffButton = FormatButton("tiff_button", sPressTif(), 358, int(TPressFormat::Tif));
    m_jpegButton = FormatButton("jpeg_button", sPressJpg(), 424, int(TPressFormat::Jpg));
    m_pngButton = FormatButton("png_button", sPressPng(), 490, int(TPressFormat::Png));
    m_bmpButton = FormatButton("bmp_button", sPressBmp(), 556, int(TPressFormat::Bmp));

    m_applyButton = FilmTextButton(base, "apply_button", QStringLiteral("MIDDLEBRBUTTON"), QRect(612, 18, 64, 44),
                                   sPressSave());
    m_applyButton->OnClick = [this](QObject*) {
        PlayButtonSound();
        Save();
    };
}

// Must run after the film is pushed and before Save, which relies on the desktop folder read here.
void TSaveForPressPanel::SetUp() {
    m_dpiEdit->SetAsInteger(kDefaultResolution);
    m_chosenFormat = ReadRegistryInteger(RegistryRoot::CurrentUser, kPageSetupSettingsKey, kSavePressValue, 0);
    // A stored number outside 0 to 3 matches no switch. Save then falls back to TIFF, and the
    // number is written back unchanged unless a format is clicked.
    for (TVelImgBtn* button : {m_tiffButton, m_jpegButton, m_pngButton, m_bmpButton})
        button->SetDown(button->Tag() == m_chosenFormat);
    m_desktopFolder = GetDesktopFolderPath();
    m_targetFolder = PressTargetFolder(m_desktopFolder, Env::now().date());
    m_folderNameLabel->SetCaption(m_targetFolder.isEmpty()
                                      ? QString()
                                      : QLatin1Char('"') + QFileInfo(m_targetFolder).fileName() + QLatin1Char('"'));
}

// With no set-up nothing is written and the result carries only a message. The message window and
// the new folder name follow in either case.
TPressResult TSaveForPressPanel::Save() {
    TMakeUp* makeUp = GetMakeUp();
    TPressResult result;
    if (!makeUp) {
        result.Message = sPageSetupNotSpecified();
    } else {
        // Lives only in this block, so the wait cursor is gone before the message window opens.
        TWaitCursor wait;
        TPressRequest request;
        request.ParentFolder = m_desktopFolder;
        // The bare name is passed, not the previewed path, because SaveMakeUpForPress finds a free
        // name itself. The date is read again, so a film left open past midnight uses the new day.
        request.FolderName = PressFolderBaseName(Env::now().date());
        request.WholePages = m_savePageToFileButton->Down();
        // No format pressed: TIFF, the print shops' own.
        request.Format = m_chosenFormat >= 0 && m_chosenFormat <= 3 ? TPressFormat(m_chosenFormat) : TPressFormat::Tif;
        request.Resolution = m_dpiEdit->AsInteger();
        // The crop mark choice belongs to the Step VI film. If that film is not found, or its
        // button is hidden, the pages are drawn without marks.
        auto* step6 = dynamic_cast<TStep6Panel*>(FilmList().FindFilm(FilmClass<TStep6Panel>()));
        request.DrawCutMarks = step6 && !step6->DrawMarkersButton()->isHidden() && step6->DrawMarkersButton()->Down();
        result = SaveMakeUpForPress(*makeUp, request);
    }
    ShowMessageWindow(result.Message);
    // The next Save takes the name free then.
    m_targetFolder = PressTargetFolder(m_desktopFolder, Env::now().date());
    // The folder just made has taken the previewed name, so the label now shows the next free one.
    if (!m_targetFolder.isEmpty())
        m_folderNameLabel->SetCaption(QLatin1Char('"') + QFileInfo(m_targetFolder).fileName() + QLatin1Char('"'));
    return result;
}

// Needs a film already open and otherwise does nothing. SetUp runs at each opening, so the
// resolution starts at its default again.
void ShowSaveForPress() {
    TFilmList& films = FilmList();
    if (!films.CurrentFilm())
        return;
    films.PushFilm(FilmClass<TSaveForPressPanel>());
    if (auto* panel = dynamic_cast<TSaveForPressPanel*>(films.CurrentFilm()))
        panel->SetUp();
}
