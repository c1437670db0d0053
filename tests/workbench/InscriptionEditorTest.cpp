// The inscription editor and the font film in Step III: every control acts on
// the current view's inscription as one undo step, and does nothing without
// one; the font film orders the fonts by use and applies nothing by itself.

#include "Step3Fixture.h"

#include "workbench/steps/step3/InstalledFonts.h"
#include "workbench/steps/step3/Font.h"
#include "workbench/steps/step3/InscriptionEditor.h"

#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelListBox.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/lib_Registry.h"
#include "model/cardwindow/InscriptionView.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Puts one inscription reading "Harbour" on a card in Step III and makes its view the current one,
// so that the editor panel is the film on top. The tests then work the panel's controls and look
// at three results: the inscription itself, what the panel shows, and the card's undo count and
// caption.
class InscriptionEditor : public Step3InWorkbench {
protected:
    void SetUp() override {
        Step3InWorkbench::SetUp();
        card = openCardInStep(3);
        // The card takes the new element over, and the pointer kept here only refers to it. The
        // cast holds because the element handed in is an inscription.
        inscription =
            static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, true));
        inscription->SetBounds(5, 5, 60, 14);
        inscription->TypeText(QStringLiteral("Harbour"));
        settle();
        // The view belongs to the card window and is searched for after settle(). Without one the
        // assertion ends SetUp, and the test body is not run.
        view = CurrentCardWindow()->CardView()->findChild<TInscriptionView*>();
        ASSERT_NE(view, nullptr);
        SetCurrentView(view);
        settle();
        // The editor is not opened by hand: making the inscription's view current has to bring it
        // up. With another film on top the cast gives null and the test stops here.
        editor = dynamic_cast<TStep3InscriptionEditorPanel*>(FilmList().CurrentFilm());
        ASSERT_NE(editor, nullptr);
    }
    TCard* card = nullptr;
    TInscriptionElement* inscription = nullptr;
    TInscriptionView* view = nullptr;
    TStep3InscriptionEditorPanel* editor = nullptr;
};

// One typed text and the size it must give. The name becomes part of the test's name, so it has to
// be unique and made of letters, digits or underscores.
struct TypedSizeCase {
    const char* name;
    const char* text;
    int points;
};

class TypedFontSizes : public ::testing::TestWithParam<TypedSizeCase> {};

} // namespace

// A number out of range goes to the nearer end, so "0" gives 1 and "250" gives 200. Only a text
// without a number gives 12. The twenty nines do not fit into 64 bits and must still count as a
// large number, giving 200 and neither 12 nor a wrapped value.
TEST_P(TypedFontSizes, AreHeldToOneToTwoHundredWithTwelveForNoNumber) {
    EXPECT_EQ(TypedFontSize(QString::fromLatin1(GetParam().text)), GetParam().points);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TypedFontSizes,
                         ::testing::Values(TypedSizeCase{"zero", "0", 1}, TypedSizeCase{"above", "250", 200},
                                           TypedSizeCase{"empty", "", 12}, TypedSizeCase{"plain", "36", 36},
                                           TypedSizeCase{"huge", "99999999999999999999", 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expected font and size are read from the inscription, so the test does not depend on the
// defaults. The alignment buttons with index 0 are down because a new inscription has alignment 0
// both ways.
TEST_F(InscriptionEditor, ShowsTheFormatAtTheCaret) {
    EXPECT_EQ(editor->SelectFontButton()->Caption(), inscription->GetCaretFontName());
    EXPECT_EQ(editor->FontSizeEdit()->text(), QString::number(inscription->GetCaretFontSize()));
    EXPECT_FALSE(editor->BoldButton()->Down());
    EXPECT_TRUE(editor->HAlignButton(0)->Down());
    EXPECT_TRUE(editor->VAlignButton(0)->Down());
}

TEST_F(InscriptionEditor, TheSizeFieldTakesDigitsOnlyAndAppliesOnEnterHeldToItsRange) {
    TElEdit* edit = editor->FontSizeEdit();
    edit->clear();
    // The letters are dropped one by one as they are typed, so 2, 5 and 0 join up to 250. That is
    // above the range on purpose: the field accepts it, and only applying it brings it down to
    // 200.
    QTest::keyClicks(edit, QStringLiteral("2x5y0"));
    EXPECT_EQ(edit->text(), QStringLiteral("250"));
    const int before = undoCount(card);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(inscription->GetCaretFontSize(), 200);
    EXPECT_EQ(edit->text(), QStringLiteral("200"));
    EXPECT_EQ(undoCount(card), before + 1);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Select font size"));
    // Leaving the field as it shows the size changes nothing.
    editor->ApplyFontSize();
    EXPECT_EQ(undoCount(card), before + 1);
    // An empty field is not left alone when it is applied: it sets the size to 12, as in the typed
    // sizes above.
    edit->clear();
    editor->ApplyFontSize();
    EXPECT_EQ(inscription->GetCaretFontSize(), 12);
}

// One step up and two down end one below the start: from 20 the size would go to 21, 20 and 19.
// The field has to follow the button without being applied itself.
TEST_F(InscriptionEditor, TheStepButtonsChangeTheSizeByOne) {
    const int size = inscription->GetCaretFontSize();
    editor->FontSizeIncButton()->Click();
    EXPECT_EQ(inscription->GetCaretFontSize(), size + 1);
    EXPECT_EQ(editor->FontSizeEdit()->text(), QString::number(size + 1));
    editor->FontSizeDecButton()->Click();
    editor->FontSizeDecButton()->Click();
    EXPECT_EQ(inscription->GetCaretFontSize(), size - 1);
}

TEST_F(InscriptionEditor, BoldOnTwoSelectedCharactersIsOneUndoStep) {
    // Columns 1 to 3 of "Harbour" hold the two letters "ar". A caret at column 2 stands inside
    // them and one at column 5 well behind them, which shows that the rest of the text stayed as
    // it was.
    inscription->SetSelection(0, 1, 0, 3);
    const int before = undoCount(card);
    toggle(editor->BoldButton());
    EXPECT_EQ(undoCount(card), before + 1);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Select font"));
    inscription->SetCaretColumn(2);
    EXPECT_TRUE(inscription->IsCaretBold());
    inscription->SetCaretColumn(5);
    EXPECT_FALSE(inscription->IsCaretBold());
    // A single undo has to take bold off both letters, so the caret is tried at column 2 and at
    // column 3. Bold recorded letter by letter would leave one of them bold.
    GetCardHistory(card)->Undo();
    for (int column : {2, 3}) {
        inscription->SetCaretColumn(column);
        EXPECT_FALSE(inscription->IsCaretBold()) << column;
    }
}

TEST_F(InscriptionEditor, AlignmentButtonsAreTwoExclusiveGroups) {
    // Sends a real mouse click, so that the button's own down state and its group take part, which
    // a direct call of the handler would pass by. The point (8, 8) has to lie inside the button.
    const auto click = [](TVelImgBtn* button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, 8)); };
    click(editor->HAlignButton(1));
    EXPECT_TRUE(editor->HAlignButton(1)->Down());
    EXPECT_FALSE(editor->HAlignButton(0)->Down());
    EXPECT_TRUE(editor->VAlignButton(0)->Down());
    EXPECT_EQ(inscription->HAlign(), 1);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Select alignment"));
    click(editor->VAlignButton(2));
    EXPECT_EQ(inscription->VAlign(), 2);
    EXPECT_TRUE(editor->HAlignButton(1)->Down());
    EXPECT_FALSE(editor->VAlignButton(0)->Down());
    // The alignment it has already records nothing.
    const int before = undoCount(card);
    // A click on the button that is already down must not let it spring up, which would leave the
    // group without a choice.
    click(editor->VAlignButton(2));
    EXPECT_TRUE(editor->VAlignButton(2)->Down());
    EXPECT_EQ(undoCount(card), before);
}

TEST_F(InscriptionEditor, ControlsDoNothingWithoutACurrentInscription) {
    // The inscription stays on the card and the panel stays usable; only the current view is gone.
    // The undo count is taken after this, so that clearing the view cannot count as a step.
    SetCurrentView(nullptr);
    const int before = undoCount(card);
    // The handlers are called directly with values that differ from what the inscription has, bold
    // against plain and alignment 2 against 0. Had one of them still reached the inscription, the
    // checks below would show it.
    editor->BoldButton()->SetDown(true);
    editor->BoldClick();
    editor->FontSizeStep(1);
    editor->HAlignClick(2);
    editor->FontSizeEdit()->setText(QStringLiteral("40"));
    editor->ApplyFontSize();
    EXPECT_EQ(undoCount(card), before);
    EXPECT_FALSE(inscription->IsCaretBold());
    EXPECT_EQ(inscription->HAlign(), 0);
}

TEST_F(InscriptionEditor, TheFontFilmShowsTheCurrentFontAndAppliesOnlyAChoice) {
    inscription->SetFontName(QStringLiteral("DejaVu Sans"));
    // Counted after the font was set directly, so that only what the film does is measured.
    const int before = undoCount(card);
    // Puts the font film over the editor, which is why the current film is asked for again. The
    // editor stays underneath and is still used at the end of the test.
    editor->SelectFontClick();
    auto* fonts = dynamic_cast<TStep3FontPanel*>(FilmList().CurrentFilm());
    ASSERT_NE(fonts, nullptr);
    TVelCustListBox* list = fonts->FontList();
    EXPECT_EQ(list->Items().value(0), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(undoCount(card), before);
    // The index is -1 when the face is not installed, and the assertion then stops the test before
    // a wrong row is chosen.
    const int serif = int(list->Items().indexOf(QStringLiteral("DejaVu Serif")));
    ASSERT_GE(serif, 0);
    list->SetItemIndex(serif);
    // Selecting the row and reporting the change together make exactly one undo step. The caption
    // of the editor's font button has to follow although the font film still lies over it.
    fonts->FontListChange();
    EXPECT_EQ(inscription->GetCaretFontName(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(undoCount(card), before + 1);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Select font"));
    EXPECT_EQ(editor->SelectFontButton()->Caption(), QStringLiteral("DejaVu Serif"));
}

// Typing after a font was picked goes on in the text, never in the card
// window's name field, which would take the keyboard from the closing list.
TEST_F(InscriptionEditor, TheTextKeepsTheKeyboardWhileAFontIsPicked) {
    QWidget* window = view->window();
    window->activateWindow();
    // Qt names a focus widget only while one of the program's windows is active. Without this wait
    // the focus checks below could fail for reasons that have nothing to do with the film.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    view->setFocus();
    editor->SelectFontClick();
    auto* fonts = dynamic_cast<TStep3FontPanel*>(FilmList().CurrentFilm());
    ASSERT_NE(fonts, nullptr);
    // Half an item's height down is the middle of the first visible row, so the click picks a font
    // and does not land beside the list. The list must not take the focus from the view by being
    // clicked.
    QTest::mouseClick(fonts->FontList(), Qt::LeftButton, {}, QPoint(40, fonts->FontList()->HeightItem() / 2));
    EXPECT_EQ(QApplication::focusWidget(), view);
    FilmList().PopFilm();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), view);
    const QString name = card->Name();
    // The keys go to whatever widget has the focus, not to the view by name. If the name field had
    // taken the keyboard, "Bay" would end up in the card's name.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Bay"));
    EXPECT_EQ(card->Name(), name);
}

TEST_F(InscriptionEditor, AFontNotInstalledSelectsArialAndTheInscriptionKeepsItsFont) {
    inscription->SetFontName(QStringLiteral("No Such Face Anywhere"));
    // Selecting Arial in the list is only a display: neither the inscription's font nor the undo
    // count may move from here on.
    const int before = undoCount(card);
    editor->SelectFontClick();
    auto* fonts = dynamic_cast<TStep3FontPanel*>(FilmList().CurrentFilm());
    ASSERT_NE(fonts, nullptr);
    const int index = fonts->FontList()->ItemIndex();
    ASSERT_GE(index, 0);
    EXPECT_EQ(fonts->FontList()->Items().at(index), QStringLiteral("Arial"));
    EXPECT_EQ(inscription->GetCaretFontName(), QStringLiteral("No Such Face Anywhere"));
    EXPECT_EQ(undoCount(card), before);
}

// ---- The font film on its own -------------------------------------------------

namespace {

// Runs the font film without an inscription. Two callbacks stand in for one: the first takes the
// chosen name and counts the call, the second tells the film which font is current.
class FontFilm : public Step3InWorkbench {
protected:
    void SetUp() override {
        Step3InWorkbench::SetUp();
        openCardInStep(3);
        // The fonts used last are kept in the registry and outlast a film. Left there, the choices
        // of an earlier test would change the order of this one.
        DeleteRegistryStringList(RecentFontsKey(), kRecentFontsValue);
    }
    // Opens the film over Step III with the fonts, the user picks the name, and
    // the film is closed again.
    void chooseInOneOpening(const QString& name) {
        TStep3FontPanel* film = openWith();
        const int index = int(film->FontList()->Items().indexOf(name));
        // A failed assertion in a helper leaves only the helper, not the test that called it, and
        // the film then stays open.
        ASSERT_GE(index, 0) << name.toStdString();
        film->FontList()->SetItemIndex(index);
        film->FontListChange();
        FilmList().PopFilm();
        settle();
    }
    // Leaves the film open for the caller to look at. The callbacks refer to this fixture, and the
    // fonts are handed over here, so a test that wants other fonts has to set them first.
    TStep3FontPanel* openWith() {
        auto* film = FilmList().Push<TStep3FontPanel>();
        film->Start([this](const QString& name) { current = name, ++applied; }, [this] { return current; }, fonts);
        return film;
    }
    static QStringList stored() {
        QStringList list;
        ReadRegistryStringList(list, RecentFontsKey(), kRecentFontsValue);
        return list;
    }
    // Out of alphabetical order on purpose, so that a sorted list can only come from the film.
    // Dingbats alone is marked as a symbol font.
    std::vector<TInstalledFont> fonts{{"Echo", false},    {"Alpha", false}, {"Golf", false},
                                      {"Charlie", false}, {"Bravo", false}, {"Foxtrot", false},
                                      {"Delta", false},   {"Arial", false}, {"Dingbats", true}};
    QString current = QStringLiteral("Golf");
    int applied = 0;
};

} // namespace

TEST_F(FontFilm, FiveFontsChosenInTurnLeaveTheLastFourOnTopAndTheRestAlphabetical) {
    // Each font gets an opening of its own, because the order by use is looked at from one opening
    // to the next. After Delta the last four are Delta, Charlie, Bravo and Alpha; Echo then pushes
    // Alpha out.
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
        chooseInOneOpening(QString::fromLatin1(name));
    EXPECT_EQ(stored(), (QStringList{"Echo", "Delta", "Charlie", "Bravo"}));
    TStep3FontPanel* film = openWith();
    // Echo is both the current font and the one used last, yet it is listed once. Alpha, no longer
    // among the last four, is back in its alphabetical place.
    EXPECT_EQ(film->FontList()->Items(),
              (QStringList{"Echo", "Delta", "Charlie", "Bravo", "Alpha", "Arial", "Dingbats", "Foxtrot", "Golf"}));
    EXPECT_EQ(film->FontList()->ItemIndex(), 0);
}

TEST_F(FontFilm, TheCurrentFontComesFirstSelectedWithNothingApplied) {
    TStep3FontPanel* film = openWith();
    // Golf was never chosen in a film and is not among the stored fonts, so it stands first only
    // because it is current.
    EXPECT_EQ(film->FontList()->Items().value(0), QStringLiteral("Golf"));
    EXPECT_EQ(film->FontList()->ItemIndex(), 0);
    EXPECT_EQ(film->FontSampleLabel()->font().family(), QStringLiteral("Golf"));
    EXPECT_EQ(applied, 0);
    film->UpdateFilm();
    EXPECT_EQ(applied, 0);
}

TEST_F(FontFilm, ASymbolFontIsListedReadablyAndStillApplied) {
    TStep3FontPanel* film = openWith();
    EXPECT_TRUE(film->IsSymbolFont(QStringLiteral("Dingbats")));
    EXPECT_FALSE(film->IsSymbolFont(QStringLiteral("Alpha")));
    film->FontList()->SetItemIndex(int(film->FontList()->Items().indexOf(QStringLiteral("Dingbats"))));
    film->FontListChange();
    EXPECT_EQ(current, QStringLiteral("Dingbats"));
}

// Every installed face draws its name inside its own row, whatever its
// ascent and descent, so that no row covers another.
TEST_F(FontFilm, EveryFaceDrawsItsNameWithinItsRow) {
    fonts = InstalledFonts();
    TStep3FontPanel* film = openWith();
    TVelCustListBox* list = film->FontList();
    ASSERT_TRUE(list->OnDrawItem);
    // The middle one of three rows of 19 pixels in an image 57 high. The empty rows above and
    // below catch whatever a tall face draws beyond its own.
    const QRect row(0, 19, 300, 19);
    for (int i = 0; i < list->Count(); ++i) {
        QImage image(300, 57, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The painter lives in a block of its own, so that it has finished with the image
            // before the pixels are read.
            QPainter painter(&image);
            list->OnDrawItem(list, painter, i, row);
        }
        int inRow = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    ++(row.contains(x, y) ? inRow : outside);
        EXPECT_EQ(outside, 0) << list->Items().at(i).toStdString();
        // A face that drew nothing at all would pass the check for stray pixels, so some ink
        // inside the row is required too.
        EXPECT_GT(inRow, 0) << list->Items().at(i).toStdString();
    }
}

TEST(InstalledFonts, ListTheOfficeNamesOfTheirMetricTwinsOnce) {
    if (MetricTwinOf(QStringLiteral("Times New Roman")).isEmpty())
        GTEST_SKIP() << "no metric twin of Times New Roman is installed (fonts-liberation2)";
    const std::vector<TInstalledFont> fonts = InstalledFonts();
    QStringList names;
    for (const TInstalledFont& font : fonts)
        names << font.name;
    // The office name appears once, whether it comes from the font itself or from its twin, and
    // the twin stays in the list under its own name as well.
    EXPECT_EQ(names.count(QStringLiteral("Times New Roman")), 1);
    EXPECT_EQ(names.count(QStringLiteral("Arial")), 1);
    EXPECT_TRUE(names.contains(QStringLiteral("Liberation Serif")));
    // One entry for a family several foundries make.
    EXPECT_FALSE(std::any_of(names.begin(), names.end(), [](const QString& name) { return name.endsWith(']'); }));
    // Sorting a copy without regard to case and comparing shows that the list comes sorted
    // already, and prints both orders when it does not.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);
}
