// Every film and every window or button that has a page of its own on the help
// site answers "?" and "What is this?" with that page: each film's help key,
// the keywords of the settings and error buttons, of the gallery, the
// quick-load window and the montage desk, and the navigator's "?" in Step IV
// each name the page of the site built beside the test program that is
// written for it.

#include "CardWindowsFixture.h"

#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/pagesetup/PrinterSetup.h"
#include "workbench/pagesetup/SaveForPress.h"
#include "workbench/pagesetup/Step5.h"
#include "workbench/pagesetup/Step6.h"
#include "workbench/settings/SettingsFilm.h"
#include "workbench/steps/BackgroundColors.h"
#include "workbench/steps/Mosaic.h"
#include "workbench/steps/SelectColor.h"
#include "workbench/steps/SelectColor2.h"
#include "workbench/steps/StandardSize.h"
#include "workbench/steps/Step1.h"
#include "workbench/steps/Step2.h"
#include "workbench/steps/pictureeditor/ArtTools.h"
#include "workbench/steps/pictureeditor/Crop.h"
#include "workbench/steps/pictureeditor/Forms.h"
#include "workbench/steps/pictureeditor/PictureEditor.h"
#include "workbench/steps/pictureeditor/ShadowAndRelief.h"
#include "workbench/steps/pictureeditor/TileFill.h"
#include "workbench/steps/pictureeditor/TurnsAndReflections.h"
#include "workbench/steps/pictureeditor/WorkWithColors.h"
#include "workbench/steps/step3/Font.h"
#include "workbench/steps/step3/InscriptionEditor.h"
#include "workbench/steps/step3/InsertText.h"
#include "workbench/steps/step3/Step3.h"

#include "foundation/controls/HelpKeyword.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "model/cardwindow/CardWindow.h"
#include "model/cardwindow/MontageDesk.h"
#include "storage/gallery/GalleryWindows.h"
#include "storage/help/HelpWindow.h"
#include "storage/quickload/QuickLoad.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The path starts from the executable's own folder rather than the working directory, so the site
// is found wherever the tests are started from.
QString BuiltSite() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Storage/Help.site");
}

// Looks for the names file and not merely the folder, because OpensItsOwnPage reads that file
// first. A site folder without it counts as not built, and both fixtures below then skip.
bool SiteBuilt() {
    return QFile::exists(BuiltSite() + QStringLiteral("/internet_page_names.lx"));
}

// The page ShowHelp opens for the keyword is the one written for it: the
// names file leads to a page whose own keyword it is.
testing::AssertionResult OpensItsOwnPage(const QString& keyword) {
    // The lookup runs in two stages: the names file turns the keyword into a page number, then
    // that page's own file must name the same keyword. The second stage catches a keyword that
    // leads to an existing page belonging to another one.
    QFile names(BuiltSite() + QStringLiteral("/internet_page_names.lx"));
    // Opened without QIODevice::Text, which could turn the line ends into "\n" on reading and
    // leave the split below with nothing to split at.
    if (!names.open(QIODevice::ReadOnly))
        return testing::AssertionFailure() << "no names file";
    const QStringList lines = QString::fromLatin1(names.readAll()).split(QStringLiteral("\r\n"));
    const int number = FindHelpPageNumber(lines, keyword);
    if (number < 0)
        return testing::AssertionFailure() << "no page for \"" << keyword.toStdString() << '"';
    // The number is padded with zeros to four digits, so page 7 is read from "p0007/page.lx".
    QFile page(BuiltSite() + QStringLiteral("/p%1/page.lx").arg(number, 4, 10, QLatin1Char('0')));
    // The line ends on both sides are part of the search, so the whole line has to match: "S1" is
    // not satisfied by a page whose keyword is "S1Sizes". A page file that cannot be opened gives
    // the same failure as a page with another keyword.
    if (!page.open(QIODevice::ReadOnly) ||
        !page.readAll().contains("\r\ninternet-page-name=" + keyword.toUtf8() + "\r\n"))
        return testing::AssertionFailure()
               << "\"" << keyword.toStdString() << "\" opens page " << number << ", written for another";
    return testing::AssertionSuccess();
}

// One row of the table below: the name shown in test names and messages, the class entry whose
// create makes the film, and the keyword expected of it. Two films may share a page, as the two
// with "S3Picture" do.
struct TFilmKey {
    const char* film;
    TFilmClass type;
    const char* page;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TFilmKey. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const TFilmKey& key, std::ostream* out) {
    *out << key.film;
}

// Every film of the program, with the page its "?" opens.
const TFilmKey kFilms[] = {
    {"TStep1Panel", FilmClass<TStep1Panel>(), "S1"},
    {"TSelectStandardSizePanel", FilmClass<TSelectStandardSizePanel>(), "S1Sizes"},
    {"TStep2Panel", FilmClass<TStep2Panel>(), "S2"},
    {"TStep2BackgroundPanel", FilmClass<TStep2BackgroundPanel>(), "S2Mosaic"},
    {"TStep2BackgroundWorkWithColorPanel", FilmClass<TStep2BackgroundWorkWithColorPanel>(), "S2Colors"},
    {"TStep3_0_3__SelectColorPanel", FilmClass<TStep3_0_3__SelectColorPanel>(), "WBSelectColor"},
    {"TStep3_0_3_1__SelectColor2Panel", FilmClass<TStep3_0_3_1__SelectColor2Panel>(), "WBSelectColor2"},
    {"TSettingsPanel", FilmClass<TSettingsPanel>(), "WBSettings"},
    {"TStep3Panel", FilmClass<TStep3Panel>(), "S3"},
    {"TInsertTextPanel", FilmClass<TInsertTextPanel>(), "S3InsertText"},
    {"TStep3PictureEditorPanel", FilmClass<TStep3PictureEditorPanel>(), "S3Picture"},
    {"TStep3ArtToolsPanel", FilmClass<TStep3ArtToolsPanel>(), "S3Picture"},
    {"TStep3WorkWithColorsPanel", FilmClass<TStep3WorkWithColorsPanel>(), "S3Color"},
    {"TStep3ShadowAndReliefPanel", FilmClass<TStep3ShadowAndReliefPanel>(), "S3Shadow"},
    {"TStep3FormsPanel", FilmClass<TStep3FormsPanel>(), "S3Forms"},
    {"TStep3TurnsAndReflectionsPanel", FilmClass<TStep3TurnsAndReflectionsPanel>(), "S3Turns"},
    {"TStep3CropPanel", FilmClass<TStep3CropPanel>(), "S3Crop"},
    {"TStep3TileFillPanel", FilmClass<TStep3TileFillPanel>(), "S3Mosaic"},
    {"TStep3InscriptionEditorPanel", FilmClass<TStep3InscriptionEditorPanel>(), "S3Inscription"},
    {"TStep3FontPanel", FilmClass<TStep3FontPanel>(), "S3Font"},
    {"TStep5Panel", FilmClass<TStep5Panel>(), "S5"},
    {"TStep5PrinterSetupPanel", FilmClass<TStep5PrinterSetupPanel>(), "F3.2.2"},
    {"TStep6Panel", FilmClass<TStep6Panel>(), "S6"},
    {"TSaveForPressPanel", FilmClass<TSaveForPressPanel>(), "S6SaveForPress"},
};

// Needs no workbench: each film is created alone on a bare widget, one test to a row of the table.
class FilmHelpKey : public testing::TestWithParam<TFilmKey> {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so a missing site shows as skipped
        // tests and not as failures.
        if (!SiteBuilt())
            GTEST_SKIP() << "the help site is not built beside the test program";
    }
};

TEST_P(FilmHelpKey, OpensTheFilmsOwnPage) {
    // Declared before the film so that it is destroyed after it; the film never outlives the
    // widget it was created on.
    QWidget holder;
    std::unique_ptr<TFilmBase> film(GetParam().type.create(&holder));
    // An EXPECT, so that a film with a wrong key still goes through the two checks below.
    EXPECT_EQ(film->HelpFile().toStdString(), GetParam().page);
    EXPECT_TRUE(OpensItsOwnPage(film->HelpFile()));
    // "What is this?" over the film finds the same page.
    EXPECT_EQ(FindHelpKeyword(film->FilmBase()), film->HelpFile());
}

// Parameter names must be unique and hold only letters, digits and underscores. The page keywords
// would not do: "F3.2.2" has dots and "S3Picture" occurs twice.
INSTANTIATE_TEST_SUITE_P(EveryFilm, FilmHelpKey, testing::ValuesIn(kFilms),
                         [](const testing::TestParamInfo<TFilmKey>& info) { return std::string(info.param.film); });

class WindowHelpKeys : public CardWindowsInWorkbench {
protected:
    void SetUp() override {
        // The base comes first even when the test is about to be skipped, because GoogleTest still
        // calls TearDown after a skip and the workbench has to be there to be taken down.
        CardWindowsInWorkbench::SetUp();
        if (!SiteBuilt())
            GTEST_SKIP() << "the help site is not built beside the test program";
    }
};

TEST_F(WindowHelpKeys, EachWindowAndButtonWithAPageOpensIt) {
    OpenRecentWork(storedCard(QStringLiteral("Harbour Cafe")));
    TBrindleMainPanel* panel = MainPanel();
    ASSERT_NE(panel, nullptr);
    TCardWindow* window = CurrentCardWindow();
    ASSERT_NE(window, nullptr);
    auto* deskButton = window->findChild<TVelHorzSizableImgBtn*>(QStringLiteral("montage_desk_button"));
    ASSERT_NE(deskButton, nullptr);
    QTest::mouseClick(deskButton, Qt::LeftButton, {}, QPoint(10, 10));
    // The desk exists from the click on, and the table below needs it: the loop calls objectName()
    // on each control when it reports a failure.
    ASSERT_NE(MontageDeskOf(window), nullptr);
    // These three are built directly, without opening a gallery or a quick-load window, since the
    // keyword is looked up from the widget itself. Being locals, they are gone before the
    // fixture's TearDown runs.
    TGalleryPanel gallery(nullptr);
    TGalleryTreePanel tree(nullptr);
    TQuickLoadPanel quickLoad(nullptr);

    const std::pair<QWidget*, const char*> controls[] = {{panel->SettingsButton(), "WBSettings"},
                                                         {panel->ErrorButton(), "WBSendError"},
                                                         {MontageDeskOf(window), "WBMontageDesk"},
                                                         {&gallery, "S4"},
                                                         {&tree, "S4"},
                                                         {&quickLoad, "WBQuickLoad"}};
    for (const auto& [control, page] : controls) {
        // Two separate questions: whether the control carries the expected keyword, and whether
        // the site has a page of its own for that keyword. Either can fail without the other.
        EXPECT_EQ(FindHelpKeyword(control).toStdString(), page) << control->objectName().toStdString();
        EXPECT_TRUE(OpensItsOwnPage(QString::fromLatin1(page)));
    }

    // Step IV shows no film: the navigator's "?" opens the storage's page.
    panel->ShowStep4();
    // Must hold before the next check, or the keyword could have come from a film still on show.
    // The page for "S4" itself was already checked in the loop, through the gallery.
    ASSERT_EQ(FilmList().CurrentFilm(), nullptr);
    EXPECT_EQ(panel->CurrentHelpKeyword(), QStringLiteral("S4"));
}

} // namespace
