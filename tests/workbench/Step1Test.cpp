// Step I: the sizes of a card kind, the size film, typed sizes and the lock,
// new cards, the new-works panel, templates and the double clicks.

#include "StepsFixture.h"

#include "workbench/mainpanel/SnailPanel.h"
#include "workbench/steps/StandardSize.h"
#include "workbench/steps/NewWorks.h"

#include "foundation/br_Measures.h"
#include "foundation/controls/ElEdit.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelListBox.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/files/lib_Registry.h"
#include "model/ModelHooks.h"
#include "model/cardwindow/ControllerStack.h"
#include "model/inscriptions/InscriptionElement.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// --- Sizes files ------------------------------------------------------------

struct SizesCase {
    const char* name;
    const char* text;
    // How many lines of the text must survive parsing; 0 means the parser drops a bad line quietly
    // instead of failing.
    int count;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// and not as the raw bytes of the struct.
void PrintTo(const SizesCase& c, std::ostream* os) {
    *os << c.name;
}

class SizesLines : public ::testing::TestWithParam<SizesCase> {};

// Compares just the number of sizes kept; AGoodLineGivesItsItem checks the fields themselves.
TEST_P(SizesLines, KeepOnlyWholePositiveSizes) {
    EXPECT_EQ(int(ParseStandardSizes(QString::fromUtf8(GetParam().text)).size()), GetParam().count);
}

// The bad cases each spoil one thing in the good line "Euro:85:54:mm": a zero, a sign, a missing
// or extra part, a word for a number, an unknown unit. The last case mixes CRLF ends, a blank
// line, fractions and three units and must still give 3. The case names become test names, so they
// must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SizesLines,
    ::testing::Values(SizesCase{"euro", "Euro:85:54:mm", 1}, SizesCase{"zero_width", "Euro:0:54:mm", 0},
                      SizesCase{"negative_height", "Euro:85:-54:mm", 0}, SizesCase{"three_parts", "Euro:85:54", 0},
                      SizesCase{"five_parts", "Euro:85:54:mm:x", 0}, SizesCase{"unreadable", "Euro:abc:54:mm", 0},
                      SizesCase{"unknown_unit", "Euro:85:54:furlong", 0},
                      SizesCase{"crlf_lines_and_units", "A:3.5:2:in\r\nB:8.5:5:cm\r\n\r\nC:200:100:pt\r\n", 3}),
    [](const ::testing::TestParamInfo<SizesCase>& info) { return std::string(info.param.name); });

TEST(StandardSizes, AGoodLineGivesItsItem) {
    const auto sizes = ParseStandardSizes(QStringLiteral("Euro:85:54:mm"));
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0].name, QStringLiteral("Euro"));
    EXPECT_EQ(sizes[0].width, 85);
    EXPECT_EQ(sizes[0].height, 54);
    EXPECT_EQ(sizes[0].unit, QStringLiteral("mm"));
}

TEST(StandardSizes, EveryKindShipsItsSizes) {
    for (const char* kind : {"businesscard", "pass", "badge"}) {
        SCOPED_TRACE(kind);
        // The file is checked before it is read because ReadStandardSizes falls back on four
        // built-in sizes. Without this check a kind whose file was lost would still pass the test
        // for at least 4 sizes below.
        ASSERT_TRUE(QFile::exists(KindsFolder() + QStringLiteral("/%1.txt").arg(QLatin1String(kind))));
        const auto sizes = ReadStandardSizes(QLatin1String(kind));
        EXPECT_GE(sizes.size(), 4u);
        for (const TStandardSize& size : sizes)
            EXPECT_TRUE(size.width > 0 && size.height > 0 && !size.name.isEmpty());
    }
    EXPECT_EQ(ReadStandardSizes(QStringLiteral("nosuchkind")).size(), 4u); // the built-in four
}

// --- The film ---------------------------------------------------------------

class Step1 : public StepsInWorkbench {
protected:
    // Stands for a user who types a side and leaves the field: SetText puts the text in, and
    // OnExit, called by hand, is what hands it to the card.
    void typeSide(TElEdit* edit, const QString& text) {
        edit->SetText(text);
        edit->OnExit(edit);
    }
    // Gives null when the film on top is not the size film, so a test can assert on the result.
    TSelectStandardSizePanel* openSizes() {
        OpenStandardSizeFilm();
        return dynamic_cast<TSelectStandardSizePanel*>(FilmList().CurrentFilm());
    }
};

TEST_F(Step1, ThePreviewTakesTheShapeOfTheSelectedSize) {
    openCardInStep(1);
    TSelectStandardSizePanel* film = openSizes();
    ASSERT_TRUE(film);
    ASSERT_GE(film->SizesList()->Count(), 2);
    EXPECT_EQ(film->SizesList()->ItemIndex(), 0);
    // The longer side of the card gets 84 pixels and the other follows in proportion: 50 * 84 / 90
    // = 46.7, rounded to 47. The panel is 6 pixels larger than the picture in both directions.
    EXPECT_EQ(film->CardPanel()->size(), QSize(84 + 6, 47 + 6)); // 90 x 50 mm
    film->SizesList()->SetItemIndex(1);
    // The selection was changed from code, so the test asks for the new preview itself. The sides
    // are now swapped, which shows that the 84 pixels go to the longer side and not to the width.
    film->ShowPreview();
    EXPECT_EQ(film->CardPanel()->size(), QSize(47 + 6, 84 + 6)); // 50 x 90 mm
    EXPECT_EQ(film->PreviewImage()->pixmap().size(), QSize(47, 84));
}

TEST_F(Step1, TypedSidesAreHeldBetweenOneAnd500MmAndUndone) {
    TCard* card = openCardInStep(1);
    TStep1Panel* film = Step1Film();
    ASSERT_TRUE(film);
    // Typed numbers are read in the current unit, so it is fixed before the first entry.
    SetMeasureUnit(QStringLiteral("mm"));
    const int before = undoCount(card);
    // 0 is raised to the lower limit of 1 mm, and 9999 below is cut to 500. Both entries still
    // count as changes, hence two undo states.
    typeSide(film->WidthEdit(), QStringLiteral("0"));
    EXPECT_EQ(card->Width(), 1);
    typeSide(film->HeightEdit(), QStringLiteral("9999"));
    EXPECT_EQ(card->Height(), 500);
    EXPECT_EQ(undoCount(card), before + 2);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Change card size"));
    // Leaving the field with its text untouched must not add an undo state, even though OnExit
    // runs as before.
    typeSide(film->HeightEdit(), film->HeightEdit()->Text()); // left as shown
    EXPECT_EQ(undoCount(card), before + 2);

    // Only the entry and its display change to inches; the card keeps millimetres, so 2 in becomes
    // 2 * 25.4 = 50.8.
    SetMeasureUnit(QStringLiteral("in"));
    typeSide(film->WidthEdit(), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(card->Width(), 50.8);
    EXPECT_EQ(film->WidthEdit()->Text(), QStringLiteral("2.00"));

    // One step back takes away the 50.8 and returns to the width of 1 from the first entry. The
    // card is fetched again so that the check does not rest on a pointer taken before Undo.
    GetCardHistory(card)->Undo();
    card = CardsList().CurrentCard();
    EXPECT_EQ(card->Width(), 1);
}

TEST_F(Step1, TheLockKeepsTheProportionsAndIsOneUndoStep) {
    TCard* card = openCardInStep(1);
    SetMeasureUnit(QStringLiteral("mm"));
    TStep1Panel* film = Step1Film();
    toggle(film->ChainButtonControl());
    EXPECT_TRUE(card->SaveAspect());
    EXPECT_EQ(undoCaption(card), QStringLiteral("Constrain proportions On"));
    // With the lock on, the height follows the width: 50 * 180 / 90 = 100. The height field must
    // show the new value too, though nobody typed in it.
    typeSide(film->WidthEdit(), QStringLiteral("180"));
    EXPECT_DOUBLE_EQ(card->Height(), 100);
    EXPECT_EQ(film->HeightEdit()->Text(), QStringLiteral("100.0"));
    // A single Undo has to bring back both sides. Had width and height been recorded apart, one of
    // them would still hold its new value here.
    GetCardHistory(card)->Undo();
    card = CardsList().CurrentCard();
    EXPECT_EQ(card->Width(), 90);
    EXPECT_EQ(card->Height(), 50);
}

TEST_F(Step1, AcceptOfTheCardsOwnSizeRecordsNothing) {
    TCard* card = openCardInStep(1);
    TSelectStandardSizePanel* film = openSizes();
    // The film opens with its first size selected, and Accept takes the selected one. The test
    // means something only if that size is the card's own, 90 mm wide.
    ASSERT_EQ(film->Sizes()[0].width, 90);
    const int before = undoCount(card);
    film->Accept();
    EXPECT_EQ(undoCount(card), before);
}

TEST_F(Step1, AcceptOfASmallerSizePullsOutlyingElementsIn) {
    TCard* card = openCardInStep(1);
    // The card is made larger than the 90 x 50 mm that will be accepted, so that elements can lie
    // outside the new size.
    card->SetBounds(0, 0, 100, 80);
    // Adds an 8 x 8 mm inscription at the given corner. The card owns it; the pointer returned is
    // for looking at its place afterwards.
    auto place = [&](double left, double top) {
        TElement* child = card->AddChild(std::make_unique<TInscriptionElement>(), 0, true);
        child->SetBounds(left, top, 8, 8);
        return child;
    };
    TElement* below = place(80, 60);
    TElement* right = place(95, 10);
    TElement* inside = place(5, 5);
    TSelectStandardSizePanel* film = openSizes();
    film->Accept(); // 90 x 50 mm
    EXPECT_EQ(card->Width(), 90);
    EXPECT_EQ(card->Height(), 50);
    // An element is moved only along the side where it falls outside. This one has its top at 60,
    // below the new height of 50, and goes to 50 - 10 = 40, while its left stays at 80. The next
    // one has its left at 95 and goes to 90 - 10 = 80, while its top stays at 10. Both end 10 mm
    // before the edge, not flush at 42 or 82.
    EXPECT_EQ(below->Top(), 40);
    EXPECT_EQ(below->Left(), 80);
    EXPECT_EQ(right->Left(), 80);
    EXPECT_EQ(right->Top(), 10);
    EXPECT_EQ(inside->Left(), 5);
    EXPECT_EQ(inside->Top(), 5);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Change card size"));
}

TEST_F(Step1, NewCardsAreNamedOneAfterTheOtherAndOpenInStep1) {
    std::vector<QString> recent;
    // Takes the place of the list of recent works and notes the folder of each new card; two cards
    // must give two entries.
    ModelHooks().recentWorks.add = [&](const QString& folder, const QString&) { recent.push_back(folder); };
    StartNewProject();
    settle();
    TStep1Panel* film = Step1Film();
    ASSERT_TRUE(film && film->NewWorksPanel());
    // The first card is made through the panel's button and the second by a direct call, so both
    // ways must share the same naming: the second finds the name taken and gets " 01".
    film->NewWorksPanel()->CreateButton(QStringLiteral("businesscard"))->Click();
    TCard* second = CreateCardOfKind(QStringLiteral("businesscard"));
    ASSERT_TRUE(second);
    ASSERT_EQ(CardsList().Count(), 2);
    const QString works = GetStorageFolder(skWorks);
    EXPECT_TRUE(QDir(works).exists(QStringLiteral("Business Card.card/Source/card.lx")));
    EXPECT_TRUE(QDir(works).exists(QStringLiteral("Business Card 01.card/Source/thumbnail.jpg")));
    EXPECT_EQ(second->Width(), 90);
    EXPECT_EQ(second->Height(), 50);
    EXPECT_EQ(recent.size(), 2u);
    EXPECT_FALSE(MainPanel()->CoversVisible());
    // isHidden asks whether the button itself was hidden, whereas isVisible would also depend on
    // its parents being shown.
    for (int step = 2; step <= 6; ++step)
        EXPECT_FALSE(SnailPanel()->StepButton(step)->isHidden()) << step;
    EXPECT_EQ(CurrentCardWindow()->Controllers().Count(), 2);
    // The film was fetched before there was a card. Its controller must nevertheless be on the
    // stack of the window that is current now.
    EXPECT_TRUE(CurrentCardWindow()->Controllers().Contains(film->Binding().Controller()));
}

TEST_F(Step1, HiddenTextStaysHidden) {
    openCardInStep(1);
    TStep1NewWorksPanel* panel = Step1Film()->NewWorksPanel();
    ASSERT_TRUE(panel->TextShown());
    EXPECT_EQ(panel->ButtonsPanel()->property("helpKeyword").toString(), QStringLiteral("StartWork"));
    EXPECT_TRUE(panel->AddressBookButton()->isEnabled());
    panel->HideText();
    // The choice is kept in the registry as "0", which is how it outlives the panel: the panel
    // looked up after the steps change below must come up without its text.
    EXPECT_EQ(ReadRegistryString(RegistryRoot::CurrentUser, QStringLiteral("\\Software\\Quillon\\Brindle\\Help"),
                                 QStringLiteral("step1_new_work_text"), {}),
              QStringLiteral("0"));
    ShowStep(2);
    ShowStep(1);
    settle();
    EXPECT_FALSE(Step1Film()->NewWorksPanel()->TextShown());
    ShowStep(1); // over its own film
    settle();
    // findChildren also finds hidden widgets, so a count of 1 means that the earlier panel is gone
    // and not merely out of sight.
    EXPECT_EQ(MainPanel()->findChildren<TStep1NewWorksPanel*>().size(), 1);
    EXPECT_EQ(MainPanel()->HolderForWorkWindow()->x(), TStep1NewWorksPanel::kWidth);
}

// On the smallest screen the program takes the navigator floats over the
// workbench: it covers none of the buttons of Step I's new-works panel, nor
// the film, and stays on the screen.
TEST_F(Step1, OnTheSmallestScreenTheFloatingNavigatorLeavesTheButtonsFree) {
    SetDesktopWorkAreaProvider([] { return TRect(0, 0, 800, 600); });
    StartNewProject();
    settle();
    TSnailPanel* snail = SnailPanel();
    ASSERT_TRUE(snail && snail->Floating());
    ASSERT_TRUE(snail->isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(snail->geometry())) << snail->x() << "," << snail->y();
    // The navigator's mask is used instead of its rectangle, so parts outside its shape do not
    // count as covering. Mask and visible regions are in widget coordinates and are moved to the
    // screen before they are compared.
    const QRegion navigator = snail->mask().translated(snail->pos());
    const auto onScreen = [](const QWidget* control) {
        return control->visibleRegion().translated(control->mapToGlobal(QPoint(0, 0)));
    };
    for (const char* name : {"create_bcard_button", "create_badge_button", "create_pass_button", "hide_text_button",
                             "address_book_button"}) {
        const auto* button = MainPanel()->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE((onScreen(button) & navigator).isEmpty()) << name;
    }
    EXPECT_TRUE((onScreen(MainPanel()->HolderForFilm()) & navigator).isEmpty());
}

class Step1Templates : public Step1 {
protected:
    // A template card of the colour in Templates/Business Cards; with its
    // "Source" folder, or (old style) its files at the top.
    QString makeTemplate(const QString& name, TColor color, bool withSource) {
        // The template is made as an ordinary card, saved and then moved into the templates
        // folder, so its files are those the program itself writes.
        std::unique_ptr<TCard> card = CreateNewCard(name, QStringLiteral("businesscard"));
        card->SetColor(color);
        SaveElement(card.get());
        const QString templates = GetStorageFolder(skTemplates) + QStringLiteral("/Business Cards");
        QDir().mkpath(templates);
        const QString target = templates + QLatin1Char('/') + name + QStringLiteral(".card");
        const QString root = GetCardRootFolder(card.get());
        // The root folder is read while the card still exists, and the card is destroyed before
        // its folder is moved away from under it.
        card.reset();
        // Moving the whole root keeps "Source" inside the template; moving "Source" itself puts
        // its files at the top, as in the old style. The rename fails if the target exists, so a
        // test needs a different name for each template.
        EXPECT_TRUE(QDir().rename(withSource ? root : root + QStringLiteral("/Source"), target));
        return target;
    }
    TGalleryRequest request;
    std::vector<QString> messages;
    void SetUp() override {
        Step1::SetUp();
        // No gallery opens in these tests. The request is kept, and the test plays the user by
        // calling its acceptItem and openItem.
        ModelHooks().gallery.open = [this](const TGalleryRequest& r) { request = r; };
        ModelHooks().messageWindow.show = [this](const QString& text) { messages.push_back(text); };
    }
};

TEST_F(Step1Templates, AShippedTemplateReplacesTheCardWhichKeepsItsNameAndUndoes) {
    const QString shop = makeTemplate(QStringLiteral("Shop"), RGBColor(10, 200, 30), true);
    TCard* card = openCardInStep(1);
    const QString folder = card->Folder();
    Step1Film()->ChooseTemplateButton()->Click();
    ASSERT_TRUE(request.openItem);
    EXPECT_TRUE(request.startFolder.endsWith(QStringLiteral("/Business Cards")));
    EXPECT_TRUE(request.acceptItem(shop));
    EXPECT_FALSE(request.acceptItem(QStringLiteral("/x/picture.jpg")));
    EXPECT_TRUE(request.openItem(shop));
    card = CardsList().CurrentCard();
    // The look comes from the template, while name and folder stay those of the card that was
    // open.
    EXPECT_EQ(card->Color(), RGBColor(10, 200, 30));
    EXPECT_EQ(card->Name(), QStringLiteral("Alpha"));
    EXPECT_EQ(card->Folder(), folder);
    EXPECT_EQ(undoCaption(card), QStringLiteral("Change card template"));
    EXPECT_TRUE(messages.empty());
    GetCardHistory(card)->Undo();
    EXPECT_EQ(CardsList().CurrentCard()->Color(), clWhite);
}

// The notice about templates opens after the gallery, so that it stands in
// front of it.
TEST_F(Step1Templates, TheTemplateNoticeComesAfterTheGallery) {
    openCardInStep(1);
    std::vector<QString> opened;
    ModelHooks().gallery.open = [&](const TGalleryRequest&) { opened.push_back(QStringLiteral("gallery")); };
    // Noted in the same list as the gallery, so that the comparison below proves the order and
    // also that nothing else was opened.
    WorkbenchParts().showHelp = [&](const QString& keyword, bool forced) {
        EXPECT_FALSE(forced);
        opened.push_back(keyword);
    };
    Step1Film()->ChooseTemplateButton()->Click();
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("gallery"), QStringLiteral("S1TemplateWarning")}));
}

TEST_F(Step1Templates, AnOldTemplateWithoutSourceIsCopiedWhole) {
    const QString old = makeTemplate(QStringLiteral("Old"), RGBColor(90, 80, 70), false);
    openCardInStep(1);
    ASSERT_TRUE(ApplyTemplate(old));
    EXPECT_EQ(CardsList().CurrentCard()->Color(), RGBColor(90, 80, 70));
}

TEST_F(Step1Templates, AFailingCopyLeavesTheCardAndTellsTheUser) {
    TCard* card = openCardInStep(1);
    card->SetColor(RGBColor(1, 2, 3));
    // The colour is saved first, so it must be there whether the card stays in memory or is read
    // again after the failed copy.
    SaveElement(card);
    EXPECT_FALSE(ApplyTemplate(storage.path() + QStringLiteral("/missing.card")));
    EXPECT_EQ(CardsList().CurrentCard()->Color(), RGBColor(1, 2, 3));
    EXPECT_TRUE(QFile::exists(card->Folder() + QStringLiteral("/card.lx")));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(Step1, DoubleClicksLeadToStepsTwoAndThree) {
    TCard* card = openCardInStep(1);
    // This controller is on no window's stack; the test calls it directly to see where a double
    // click leads.
    TStep1Controller controller;
    controller.DblClick(CurrentCardWindow()->CardView());
    EXPECT_EQ(MainPanel()->CurrentStep(), 2);
    ShowStep(1);
    auto* text = static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, true));
    text->SetBounds(10, 10, 30, 10);
    settle();
    TElementView* textView = nullptr;
    // The card's own view is a TElementView as well and has to be passed over. What remains is the
    // view of the one inscription just added.
    for (TElementView* view : CurrentCardWindow()->findChildren<TElementView*>())
        if (!dynamic_cast<TCardView*>(view))
            textView = view;
    ASSERT_TRUE(textView);
    controller.DblClick(textView);
    EXPECT_EQ(MainPanel()->CurrentStep(), 3);
}

TEST_F(Step1, AStepControllerWhoseDoubleClickLeavesTheStepSurvivesItsHandler) {
    openCardInStep(1);
    // Unlike the test above, this uses the film's own controller, whose film is left while its
    // DblClick is still running.
    TController* controller = Step1Film()->Binding().Controller();
    controller->DblClick(CurrentCardWindow()->CardView()); // frees nothing while it runs
    EXPECT_EQ(MainPanel()->CurrentStep(), 2);
    // The pointer serves just for a comparison here: the controller must be off the stack as soon
    // as the handler returns.
    EXPECT_FALSE(CurrentCardWindow()->Controllers().Contains(controller));
    settle();
}

} // namespace
