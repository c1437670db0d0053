/*
 * Follows a card through its life on disk and in memory: creation, saving, loading, renaming, its
 * background picture, its setters, and folders that are damaged, linked or no card at all. The
 * usual path is to create a card in the works folder, save it with SaveElement, change its files
 * directly where needed, and load a second object from the same folder to compare. The base
 * fixture supplies the works folder, scratch files, the recent works and the messages shown, and
 * tests read the last two as results. Where notifications matter, Record writes their names to a
 * log that has to outlive the card.
 */
#include "CardTestSupport.h"

#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/pictures/lib_ColorLib.h"
#include "model/elements/ElementFiles.h"
#include "model/elements/ElementNotifications.h"
#include "platform/Environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

// A card in a folder called "Source" whose parent does not end in ".card", so there is no project
// folder for a rename to move.
std::unique_ptr<TCard> placedCard(const TestFolder& folder) {
    auto card = std::make_unique<TCard>();
    card->SetFolder(folder.mkdir("Loose/Source"));
    return card;
}

} // namespace

// ---- Creating, saving and loading ------------------------------------------------------

TEST_F(CardTest, ANewCardGetsAProjectFolderInWorksAndARecentWorkButNoFiles) {
    // The colon cannot stay in the folder name and becomes "-", while the card's own name keeps
    // it.
    auto card = CreateNewCard("My: card", "pass");
    const QString source = works() + "/My- card.card/Source";
    EXPECT_EQ(card->Folder(), source);
    EXPECT_TRUE(IsExistingFolder(source));
    EXPECT_TRUE(IsFolderEmpty(source)) << "written at the first save point";
    EXPECT_EQ(card->Name(), "My: card");
    EXPECT_EQ(card->Kind(), "pass");
    EXPECT_EQ(card->LayerCount(), 1);
    EXPECT_EQ(card->Color(), clWhite);
    EXPECT_TRUE(card->ColorEnabled());
    // The recent work is entered with the "Source" path and the name as typed, not with the
    // project folder or its altered name.
    EXPECT_EQ(recent, (std::vector<std::pair<QString, QString>>{{source, "My: card"}}));

    // The name is taken on disk, so the folder gets " 01" before its ".card" ending.
    auto second = CreateNewCard("My: card", "pass");
    EXPECT_EQ(second->Folder(), works() + "/My- card 01.card/Source");
}

TEST_F(CardTest, CardFileRoundTripsEveryValueInItsKeyOrder) {
    auto card = CreateNewCard("Round", "badge");
    card->SetPageMarks("Avery");
    card->SetColor(RGBColor(1, 2, 3));
    card->SetBackgroundEnabled(true);
    card->SetBackgroundBrightness(-20);
    card->SetBackgroundLightness(30);
    card->SetFineTile(true);
    card->SetTileWidth(12.5);
    card->SetTileHeight(7);
    card->SetSaveAspect(true);
    card->SetColorEnabled(false);
    card->SetBackgroundColorMode(1);
    card->SetBackgroundHue(40);
    card->SetTileSaveAspect(true);
    card->SetBackgroundStretch(true);
    // Set with the aspect lock on, so the height follows and both sides have to survive the round
    // trip.
    card->SetWidth(85);
    SaveElement(card.get());

    const QStringList lines = TStringList::LoadOrEmpty(card->GetCardFilePath()).Lines();
    QStringList keys;
    // Keeps the text before the first "=", so "tile-widthmm=12.5" gives "tile-widthmm".
    for (const QString& line : lines)
        keys << line.section('=', 0, 0);
    // Compared as a whole list: a key that is missing, added or out of order fails the test.
    EXPECT_EQ(keys, (QStringList{"name", "pmk", "kind", "color", "enable-background", "brightness", "lightness",
                                 "fine-tile", "tile-widthmm", "tile-heightmm", "source-width", "source-height",
                                 "save-asr", "aspect-ratio", "enable-color", "bg-color-mode", "bg-hue",
                                 "bg-save-asr", "bg-aspect-ratio", "bg-stretch"}))
        << "no background picture: its empty value is not written";
    // Switches are written as 0 for off and -1 for on; the next line shows the other value.
    EXPECT_TRUE(lines.contains("enable-color=0"));
    EXPECT_TRUE(lines.contains("save-asr=-1"));

    auto loaded = LoadCard(card->Folder());
    ASSERT_NE(loaded, nullptr);
    // Puts the values into one list of strings, so a single comparison covers the card and a
    // failure shows both sides. Fractions are compared at six significant digits, the default of
    // QString::number.
    const auto values = [](const TCard& c) {
        return QStringList{c.Name(), c.PageMarks(), c.Kind(), QString::number(c.Color()),
                           QString::number(c.BackgroundEnabled()), QString::number(c.BackgroundBrightness()),
                           QString::number(c.BackgroundLightness()), QString::number(c.Tiling().fine),
                           QString::number(c.Tiling().width), QString::number(c.Tiling().height),
                           QString::number(c.SaveAspect()), QString::number(c.AspectRatio()),
                           QString::number(c.ColorEnabled()), QString::number(c.BackgroundColorMode()),
                           QString::number(c.BackgroundHue()), QString::number(c.Tiling().saveAspect),
                           QString::number(c.Tiling().aspect), QString::number(c.BackgroundStretch()),
                           QString::number(c.Width()), QString::number(c.Height()),
                           QString::number(c.LayerCount())};
    };
    EXPECT_EQ(values(*loaded), values(*card));
}

TEST_F(CardTest, AMissingOrDamagedCardFileReadsAsTheDefaults) {
    auto card = CreateNewCard("Plain", "pass");
    SaveElement(card.get());
    // Only card.lx goes. The folder still loads as a card, so what makes it one is kept elsewhere.
    QFile::remove(card->GetCardFilePath());
    auto loaded = LoadCard(card->Folder());
    ASSERT_NE(loaded, nullptr);
    // A new card is white and this one was saved as a "pass", so black and "businesscard" below
    // can only be the defaults for missing keys.
    EXPECT_EQ(loaded->Color(), clBlack) << "a card.lx without colour reads black";
    EXPECT_EQ(loaded->Kind(), "businesscard");
    EXPECT_TRUE(loaded->ColorEnabled());
    EXPECT_EQ(loaded->Tiling().width, 10);

    TStringList damaged;
    // A ratio of 0 or below cannot be used to derive one side from the other, so both ratios read
    // as 1.
    damaged.SetValue("aspect-ratio", "0");
    damaged.SetValue("bg-aspect-ratio", "-3");
    damaged.SetValue("background-picture", "../../outside.jpg");
    damaged.SaveToFile(card->GetCardFilePath());
    loaded = LoadCard(card->Folder());
    EXPECT_EQ(loaded->AspectRatio(), 1);
    EXPECT_EQ(loaded->Tiling().aspect, 1);
    EXPECT_EQ(loaded->BackgroundPicture(), QString()) << "a picture name must be a file of the card folder";
}

TEST_F(CardTest, LoadCardMigratesAnOldLayoutProjectOnce) {
    auto card = CreateNewCard("Old", "pass");
    card->SetColor(RGBColor(9, 9, 9));
    SaveElement(card.get());
    // Asked of the card while it lives; the folders are rearranged only after the card is gone.
    const QString root = GetCardRootFolder(card.get());
    card.reset();
    // The old layout: the card's files directly in the ".card" folder.
    QDir(root).rename("Source", "../tmp-source");
    // The files go out through a temporary folder beside the project and back in one level higher,
    // which leaves no "Source" behind.
    MoveFolderContents(works() + "/tmp-source", root);
    QDir(works()).rmdir("tmp-source");
    // The ending in capitals and the slash in the LoadCard call below check that neither hides the
    // project from the migration.
    QDir(works()).rename("Old.card", "Old.CARD");
    // The entry an old-layout card would have: the project folder itself, without "Source".
    recent = {{works() + "/Old.CARD", "Old"}};

    auto loaded = LoadCard(works() + "/Old.CARD/");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Folder(), works() + "/Old.CARD/Source");
    EXPECT_EQ(loaded->Color(), RGBColor(9, 9, 9));
    EXPECT_EQ(QDir(works() + "/Old.CARD").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Source"});
    // The entry is pointed at the new path; a second one beside it would list the same card twice.
    EXPECT_EQ(recent, (std::vector<std::pair<QString, QString>>{{loaded->Folder(), "Old"}}));

    // A second load must find the "Source" already there and move nothing, or the files would sink
    // one level deeper each time.
    const QStringList before = QDir(loaded->Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_NE(LoadCard(works() + "/Old.CARD"), nullptr);
    EXPECT_EQ(QDir(loaded->Folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// A run that ended between setting the card's files aside for a saved
// variant and putting the variant in their place: the card loads as it was,
// by its project or by its "Source" (as the recent works name it), and
// nothing of the variant's arrival is left.
TEST_F(CardTest, ACardWhoseSourceWasSetAsideForAVariantLoadsAsItWas) {
    // Two separate cards, because a load repairs the folder and the second way in would find
    // nothing left to repair.
    for (const bool bySource : {false, true}) {
        SCOPED_TRACE(bySource ? "by its Source" : "by its project");
        auto card = CreateNewCard(bySource ? "Stopped B" : "Stopped A", "businesscard");
        card->SetColor(RGBColor(20, 40, 60));
        SaveElement(card.get());
        const QString root = GetCardRootFolder(card.get());
        const QString source = card->Folder();
        card.reset();
        // Builds the stopped state by hand: a full copy under the arriving name, the card's own
        // files under the set-aside name, and no "Source".
        ASSERT_TRUE(ForceFolders(root + "/" + kCardSourceArrivingName));
        ASSERT_TRUE(CopyFolderTree(source, root + "/" + kCardSourceArrivingName));
        ASSERT_TRUE(QDir().rename(source, root + "/" + kCardSourceSetAsideName));

        // When loading by its Source, the path given does not exist yet; the load has to look at
        // the project around it first.
        auto loaded = LoadCard(bySource ? source : root);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->Folder(), source);
        EXPECT_EQ(loaded->Color(), RGBColor(20, 40, 60));
        // Hidden entries are listed as well, so a leftover cannot escape the check by its name.
        EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"Source"});
    }
}

TEST_F(CardTest, LoadCardGivesNoneForWhatIsNoCard) {
    EXPECT_EQ(LoadCard(m_files.file("Missing.card")), nullptr);
    EXPECT_FALSE(IsExistingPath(m_files.file("Missing.card"))) << "no folder made for a missing card";

    // A folder with a properly saved element in it is still refused when that element is not a
    // card.
    TElement plain;
    plain.SetFolder(m_files.mkdir("Plain"));
    plain.MarkChanged();
    SaveElement(&plain);
    EXPECT_EQ(LoadCard(plain.Folder()), nullptr);
}

// ---- Setters -----------------------------------------------------------------------------

TEST_F(CardTest, SettersStoreMarkAndNotifyAsEachOneSays) {
    // One setter per case. "prepare" runs before the recorder is attached, so its own
    // notifications are not counted; "change" runs twice, and "expected" is what its first run
    // sends.
    struct Case {
        const char* what;
        std::function<void(TCard&)> prepare;
        std::function<void(TCard&)> change;
        QStringList expected;
    };
    const auto none = [](TCard&) {};
    const QStringList onOff{"NBackgroundOnOff"};
    const QStringList change{"NBackgroundChange"};
    // What is sent depends on what can be seen: a colour that is switched off, or a mode for a
    // hidden background, changes the value and sends nothing. A hue has nothing to turn in the
    // white of a new card, but it does turn red, and then the colour's notification is sent.
    const std::vector<Case> cases{
        {"page marks", none, [](TCard& c) { c.SetPageMarks("A4"); }, {}},
        {"colour shown", none, [](TCard& c) { c.SetColor(clRed); }, onOff},
        {"colour hidden", [](TCard& c) { c.SetColorEnabled(false); }, [](TCard& c) { c.SetColor(clRed); }, {}},
        {"colour switch", none, [](TCard& c) { c.SetColorEnabled(false); }, onOff},
        {"background switch", none, [](TCard& c) { c.SetBackgroundEnabled(true); }, onOff},
        {"stretch", none, [](TCard& c) { c.SetBackgroundStretch(true); }, onOff},
        {"brightness", none, [](TCard& c) { c.SetBackgroundBrightness(5); }, change},
        {"lightness", none, [](TCard& c) { c.SetBackgroundLightness(-5); }, change},
        {"fine tile", none, [](TCard& c) { c.SetFineTile(true); }, change},
        {"tile width", none, [](TCard& c) { c.SetTileWidth(3); }, change},
        {"tile height", none, [](TCard& c) { c.SetTileHeight(3); }, change},
        {"mode, background hidden", none, [](TCard& c) { c.SetBackgroundColorMode(1); }, {}},
        {"mode, background shown", [](TCard& c) { c.SetBackgroundEnabled(true); },
         [](TCard& c) { c.SetBackgroundColorMode(1); }, change},
        {"hue, background hidden, grey colour", none, [](TCard& c) { c.SetBackgroundHue(30); }, {}},
        {"hue turns a shown colour", [](TCard& c) { c.SetColor(clRed); }, [](TCard& c) { c.SetBackgroundHue(30); },
         onOff},
        {"aspect lock", none, [](TCard& c) { c.SetSaveAspect(true); }, {}},
        {"tile aspect lock", none, [](TCard& c) { c.SetTileSaveAspect(true); }, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QStringList log; // declared first: it outlives the card, whose recorder hears its end
        TCard card;
        test.prepare(card);
        Record(card, &log);
        // Saving needs a folder, and only a save clears the change mark that prepare may have set.
        card.SetFolder(m_files.mkdir("setters"));
        SaveElement(&card); // clears the change mark
        test.change(card);
        // Holds for silent cases as well: page marks send nothing but still have to be saved.
        EXPECT_TRUE(card.IsChanged());
        EXPECT_EQ(log, test.expected);
        log.clear();
        SaveElement(&card);
        // Setting the value a card already has must neither mark it nor notify. For the hue this
        // also means that a second 30 does not turn the colour again.
        test.change(card); // the same value again
        EXPECT_FALSE(card.IsChanged());
        EXPECT_EQ(log, QStringList());
    }
}

TEST_F(CardTest, TheAspectLockActsThroughTheSideSettersOnly) {
    QStringList log;
    TCard card;
    // 20 by 10 gives the ratio 2 that the lock takes when it is switched on.
    card.SetBounds(0, 0, 20, 10);
    card.SetSaveAspect(true);
    EXPECT_EQ(card.AspectRatio(), 2);
    Record(card, &log);

    // 0.1 / 2 would be 0.05, below the smallest side, so the height stops at 0.1 and the ratio
    // does not hold for this size.
    card.SetWidth(0.1);
    EXPECT_EQ(card.Height(), 0.1) << "raised to 0.1 mm, not 0.05";
    // 5 * 2 = 10: the ratio used is the stored 2, not the 1 that the present sides of 0.1 by 0.1
    // would give.
    card.SetHeight(5);
    EXPECT_EQ(card.Width(), 10);
    // One notification for each call, although each call moved both sides.
    EXPECT_EQ(log, (QStringList{"NChangeBounds", "NChangeBounds"}));
    card.SetBounds(1, 2, 30, 30);
    EXPECT_EQ(card.Height(), 30) << "SetBounds does not apply the lock";

    // A side of 0 never reaches a division: the lock keeps its last ratio.
    card.SetSaveAspect(false);
    card.SetBounds(0, 0, 8, 0);
    card.SetSaveAspect(true);
    EXPECT_EQ(card.AspectRatio(), 2);
    // The height follows to 8 / 2 = 4, and the next call takes the width to 3 * 2 = 6, both by the
    // ratio kept from before.
    card.SetWidth(8);
    card.SetHeight(3);
    EXPECT_EQ(card.Width(), 6);
}

TEST_F(CardTest, TheTileLockFollowsTheOtherSideAndSurvivesAZeroSide) {
    TCard card;
    // 30 / 10 gives the ratio 3 when the lock goes on.
    card.SetTileWidth(30);
    card.SetTileHeight(10);
    card.SetTileSaveAspect(true);
    EXPECT_EQ(card.Tiling().aspect, 3);
    // 0.15 / 3 = 0.05 is raised to 0.1; the stored ratio stays 3, so a height of 2 gives a width
    // of 6 again.
    card.SetTileWidth(0.15);
    EXPECT_EQ(card.Tiling().height, 0.1);
    card.SetTileHeight(2);
    EXPECT_EQ(card.Tiling().width, 6);

    // A side of 0 is held at 0.1 mm, so the lock finds a ratio to keep.
    card.SetTileSaveAspect(false);
    card.SetTileHeight(0);
    EXPECT_EQ(card.Tiling().height, 0.1);
    card.SetTileWidth(-5);
    EXPECT_EQ(card.Tiling().width, 0.1);
    card.SetTileWidth(6);
    card.SetTileSaveAspect(true);
    // 6 / 0.1 = 60. Compared with a small tolerance because 0.1 has no exact binary form.
    EXPECT_DOUBLE_EQ(card.Tiling().aspect, 60);
}

TEST_F(CardTest, RestoreSourceSizeKeepsTheLockWithTheSourceRatio) {
    QStringList log;
    TCard card;
    // A square locked at ratio 1: if that ratio were applied during the restore, the sides could
    // not come out as 90 by 50.
    card.SetBounds(0, 0, 40, 40);
    card.SetSaveAspect(true);
    Record(card, &log);
    card.RestoreSourceSize();
    EXPECT_EQ(card.Width(), 90);
    EXPECT_EQ(card.Height(), 50);
    EXPECT_TRUE(card.SaveAspect());
    // 90 / 50: the lock is on again afterwards, but with the ratio of the restored size.
    EXPECT_DOUBLE_EQ(card.AspectRatio(), 1.8);
    // A single restore sends three bounds notifications, so a listener must not count them as
    // separate user changes.
    EXPECT_EQ(log, (QStringList{"NChangeBounds", "NChangeBounds", "NChangeBounds"}));
}

TEST_F(CardTest, TheBackgroundHueWrapsAndTurnsTheCardColor) {
    TCard card;
    card.SetColor(clRed);
    // 190 lies outside the range and is stored as 190 - 360 = -170. Red has hue 0, so the card
    // colour ends at the same angle.
    card.SetBackgroundHue(190);
    EXPECT_EQ(card.BackgroundHue(), -170);
    EXPECT_EQ(GetColorHue(card.Color()), -170);
    // From -170 to -150 is a turn of 20; turning by the full -150 instead would leave the colour
    // at 40.
    card.SetBackgroundHue(-150);
    EXPECT_EQ(GetColorHue(card.Color()), -150) << "turned by the change, 20 degrees";
    // The range is above -180 up to and including 180, so the two names of the same angle are
    // stored as one.
    card.SetBackgroundHue(-180);
    EXPECT_EQ(card.BackgroundHue(), 180);
}

// ---- Name ---------------------------------------------------------------------------------

TEST_F(CardTest, RenamingMovesTheProjectAndItsTreeAndWritesTheNameAtOnce) {
    QStringList log;
    // Kept alive and holding "Taken.card", which forces the rename below to a numbered folder.
    auto other = CreateNewCard("Taken", "pass");
    auto card = CreateNewCard("First", "pass");
    auto* child = card->AddChild(std::make_unique<TTestElement>(), 0, false);
    // Puts the card and its child on disk, so the rename has a real tree to move.
    SaveElement(card.get());
    Record(*card, &log);

    card->SetName("Taken");
    const QString source = works() + "/Taken 01.card/Source";
    EXPECT_EQ(card->Folder(), source);
    // The child was not touched itself; its path has to follow the project's new folder.
    EXPECT_EQ(child->Folder(), source + "/01.picture");
    EXPECT_FALSE(IsExistingPath(works() + "/First.card"));
    // No save is called after the rename, and the file already has the name as typed, without the
    // folder's " 01".
    EXPECT_EQ(TStringList::LoadOrEmpty(source + "/card.lx").Value("name"), "Taken");
    EXPECT_EQ(recent.back(), std::make_pair(source, QString("Taken")));
    EXPECT_EQ(recent.size(), 2u) << "the card's entry was renamed, not added";
    EXPECT_EQ(log, QStringList{"NCardNameChanged"});

    // A card without an entry gets one.
    recent.clear();
    card->SetName("Again");
    // The list was emptied, so this entry had to be made new.
    EXPECT_EQ(recent, (std::vector<std::pair<QString, QString>>{{works() + "/Again.card/Source", "Again"}}));
}

TEST_F(CardTest, RenamingACardOutsideAProjectFolderRenamesNoFolder) {
    QStringList log;
    // The card's own folder is called "Source", so the name of that folder alone must not be taken
    // as the sign of a project.
    auto card = placedCard(m_files);
    const QString folder = card->Folder();
    Record(*card, &log);
    card->SetName("Elsewhere");
    EXPECT_EQ(card->Folder(), folder);
    EXPECT_TRUE(IsExistingFolder(m_files.file("Loose")));
    // Only the folder part of a rename is left out: the name is still written to the file and the
    // notification still sent.
    EXPECT_EQ(TStringList::LoadOrEmpty(folder + "/card.lx").Value("name"), "Elsewhere");
    EXPECT_EQ(log, QStringList{"NCardNameChanged"});
}

// ---- Background picture -----------------------------------------------------------------

TEST_F(CardTest, ABackgroundPictureIsCopiedInUnderAFreeNameBeforeTheOldOneGoes) {
    QStringList log;
    auto card = CreateNewCard("Pictures", "pass");
    Record(*card, &log);

    // A picture called like the thumbnail never takes the thumbnail's name
    // (this one does not decode: its tile size stays 0).
    card->SetBackgroundPicture(m_files.write("a/thumbnail.jpg", "not a picture"));
    // The number comes before the ending, and the thumbnail's name is avoided even though no
    // thumbnail has been saved yet.
    EXPECT_EQ(card->BackgroundPicture(), "thumbnail 01.jpg");
    EXPECT_EQ(log.last(), "NBackgroundOnOff");

    const QString sky = writePicture("b/sky.bmp", 96, 48);
    card->SetBackgroundPicture(sky);
    EXPECT_EQ(card->BackgroundPicture(), "sky.bmp");
    EXPECT_FALSE(IsExistingFile(card->Folder() + "/thumbnail 01.jpg")) << "the old picture is deleted";
    // The tile takes the picture's size at the screen's resolution: at 96 pixels per inch, 96 by
    // 48 pixels is 25.4 by 12.7 mm.
    EXPECT_DOUBLE_EQ(card->Tiling().width, PixelsToMm(96, Env::screenPixelsPerInch()));
    EXPECT_DOUBLE_EQ(card->Tiling().height, PixelsToMm(48, Env::screenPixelsPerInch()));

    // Another sky.bmp from elsewhere arrives beside the present one first.
    const QString sky2 = writePicture("c/sky.bmp", 10, 10);
    card->SetBackgroundPicture(sky2);
    // The old sky.bmp is still there when the new one is copied in, hence the number; only then is
    // the old file deleted. In the other order a failed copy would leave the card without a
    // picture.
    EXPECT_EQ(card->BackgroundPicture(), "sky 01.bmp");
    EXPECT_FALSE(IsExistingFile(card->Folder() + "/sky.bmp"));

    // The present picture again, in other letter case, or a missing file: nothing.
    card->MarkChanged();
    // Clears the change mark, so one found below could come only from the two calls that should do
    // nothing.
    SaveElement(card.get());
    log.clear();
    card->SetBackgroundPicture(card->GetBackgroundPicturePath().toUpper());
    card->SetBackgroundPicture(m_files.file("c/none.bmp"));
    EXPECT_FALSE(card->IsChanged());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(CardTest, AFailedBackgroundCopyRaisesAndLeavesTheCardAsItWas) {
    auto card = CreateNewCard("Failing", "pass");
    card->SetBackgroundPicture(writePicture("sky.bmp", 4, 4));
    // Saved so that the check after the failure starts from a card without a change mark.
    SaveElement(card.get());
    // The card folder is replaced by a file, so nothing can be copied into it.
    const QString folder = card->Folder();
    // A plain file under the folder's name stops the copy for any user, whereas a read-only folder
    // would not stop root.
    QDir(folder).removeRecursively();
    QFile file(folder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // The exception reaches the caller, and the name and the change mark are set only after a copy
    // that worked.
    EXPECT_THROW(card->SetBackgroundPicture(writePicture("other.bmp", 4, 4)), EStreamError);
    EXPECT_EQ(card->BackgroundPicture(), "sky.bmp");
    EXPECT_FALSE(card->IsChanged());
}

// ---- Damaged and foreign cards -----------------------------------------------------------

// A "card.lx" of random bytes once opened with every value at its default and
// was written back so. It is refused, named, and left as it is.
TEST_F(CardTest, ADamagedCardFileRefusesTheCardAndStaysAsItIs) {
    auto card = CreateNewCard("Damaged", "pass");
    SaveElement(card.get());
    const QString folder = card->Folder();
    const QString path = card->GetCardFilePath();
    // The card is closed before its file is overwritten, so no live object can write to it
    // afterwards.
    card.reset();
    QByteArray junk;
    // The same bytes in every run: 13, 151 and so on. In 300 steps the sequence passes through
    // each value from 0 to 250, so it has zero bytes and bytes above 127, which no card file text
    // would hold.
    for (int i = 0; i < 300; ++i)
        junk.append(char((i * 7919 + 13) % 251));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(junk);
    }
    EXPECT_EQ(LoadCard(folder), nullptr);
    ASSERT_EQ(messages.size(), 1);
    // The message has to name the file, or the user could not tell which card was refused.
    EXPECT_TRUE(messages.first().contains(path)) << messages.first().toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte: refusing the card must not write defaults over a file that might
    // still be rescued.
    EXPECT_EQ(file.readAll(), junk);
}

// A ".card" that is a link once had its target's read-only marks cleared and
// everything in it moved into a new "Source". A project of the old layout
// that is no link moves into its "Source" wherever it lies.
TEST_F(CardTest, AnOldLayoutMovesIntoItsSourceWhereverItLiesButNeverThroughALink) {
    const QString outside = m_files.mkdir("Elsewhere");
    // With this file the target looks like a card of the old layout, so the link is the only
    // reason left to refuse it.
    m_files.write("Elsewhere/element.lx", "class_name=TCard\r\n");
    m_files.write("Elsewhere/private.txt", "the user's own file");
    // Read-only, to show afterwards whether the load lifted the mark on its way to moving the
    // files.
    QFile(m_files.file("Elsewhere/private.txt")).setPermissions(QFileDevice::ReadOwner);
    const QString link = works() + "/Linked.card";
    // No card was created in this test, so the works folder may not exist yet and the link needs a
    // place to lie in.
    ForceFolders(works());
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(link).constData()), 0);
    const auto contents = [](const QString& folder) {
        // Resolves the link first, so the listing is always that of the real folder behind it.
        return QDir(QFileInfo(folder).canonicalFilePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    };
    const QStringList before = contents(link);
    EXPECT_EQ(LoadCard(link), nullptr);
    EXPECT_EQ(contents(link), before);
    EXPECT_FALSE(QFile::permissions(m_files.file("Elsewhere/private.txt")) & QFileDevice::WriteOwner);

    // Outside the storage, as a card folder given on its own would be.
    const QString foreign = m_files.mkdir("Foreign.card");
    // The same layout in a real folder outside the works folder: this one is migrated, so the
    // place is not what decides.
    m_files.write("Foreign.card/element.lx", "class_name=TCard\r\n");
    m_files.write("Foreign.card/card.lx", "name=Foreign\r\n");
    const auto loaded = LoadCard(foreign);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Name(), "Foreign");
    EXPECT_EQ(loaded->Folder(), foreign + "/Source");
    EXPECT_EQ(contents(foreign), QStringList{"Source"});
}

// A card reached through a link is read, never changed: its files named as a
// killed save's stay, and a child folder its list names but that is missing is
// not made through the link. The program's own card gets both.
TEST_F(CardTest, ACardReachedThroughALinkIsReadAndNeverChanged) {
    auto card = CreateNewCard("Shared", "pass");
    SaveElement(card.get());
    const QString source = card->Folder();
    card.reset();
    // A child process that ends at once gives a process number that belonged to a real process and
    // is no longer in use.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0)
        ::_exit(0);
    // Until it is waited for, an ended child keeps its number and would still look like a running
    // process.
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    // The name carries the ended process's number, which marks the file as left by a save that can
    // no longer finish.
    const QString killedSave = QStringLiteral(".card.lx.%1.k3j2a.tmp").arg(ended);
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(source + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(killedSave, "a killed save's");
    // Made old as well, so the file does not look like one that is being written right now.
    AgeFile(source + "/" + killedSave, 3600);
    // Names a child folder that does not exist, which loading the card by its real path creates.
    write("childs.lx", "<0>Missing.pic\r\n");
    const auto contents = [&] {
        // Hidden entries are needed here, because the leftover's name begins with a dot.
        return QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    const QStringList before = contents();

    const QString projectLink = m_files.file("Project link.card");
    const QString sourceLink = m_files.file("Source link");
    // One link stands for the project folder and the other for the "Source" in it, since a card
    // can be opened by either path.
    ASSERT_EQ(::symlink(QFile::encodeName(GetFolderOfPath(source)).constData(), QFile::encodeName(projectLink).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(source).constData(), QFile::encodeName(sourceLink).constData()), 0);
    for (const QString& link : {projectLink, sourceLink}) {
        SCOPED_TRACE(link.toStdString());
        const auto loaded = LoadCard(link);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->Name(), "Shared");
        EXPECT_EQ(contents(), before);
    }

    // The same folder by its real path: now the leftover goes and the child folder is made, so it
    // was the link that held both back above.
    ASSERT_NE(LoadCard(source), nullptr);
    const QStringList after = contents();
    EXPECT_FALSE(after.contains(killedSave));
    EXPECT_TRUE(after.contains("Missing.pic"));
}

// A pipe put in place of a card's files does not hold up the card's opening:
// it reads as a file that cannot be read (a damaged "card.lx" refuses the
// card with a message, a child list that cannot be read lists no children).
TEST_F(CardTest, APipeInPlaceOfACardFileReadsAsUnreadable) {
    auto card = CreateNewCard("Piped", "pass");
    SaveElement(card.get());
    const QString folder = card->Folder();
    card.reset();
    const auto pipeInPlaceOf = [&](const QString& name) {
        const QString path = folder + "/" + name;
        // mkfifo fails when the name exists, so the real file has to go first.
        QFile::remove(path);
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    };
    ASSERT_TRUE(pipeInPlaceOf("childs.lx"));
    // Opening a pipe for reading normally waits until someone writes to it, so a load that did not
    // check the file's kind would hang here.
    auto loaded = LoadCard(folder);
    ASSERT_NE(loaded, nullptr);
    // "pass" differs from the default kind, which shows that card.lx was read although the child
    // list could not be.
    EXPECT_EQ(loaded->Kind(), "pass");
    EXPECT_EQ(loaded->ChildCount(), 0);
    loaded.reset();

    // The child list is still a pipe, but one message is expected below: only an unreadable
    // card.lx is reported.
    ASSERT_TRUE(pipeInPlaceOf("card.lx"));
    EXPECT_EQ(LoadCard(folder), nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(folder + "/card.lx")) << messages.first().toStdString();
}

TEST_F(CardTest, CardSizesOutOfRangeAreClampedWhenRead) {
    auto card = CreateNewCard("Huge", "pass");
    SaveElement(card.get());
    TStringList element;
    // Loaded first and then changed in one value, so the rest of the file stays valid and the card
    // still opens.
    element.LoadFromFile(card->Folder() + "/element.lx");
    element.SetValue("widthmm", "1e12");
    element.SaveToFile(card->Folder() + "/element.lx");
    TStringList values;
    values.LoadFromFile(card->GetCardFilePath());
    values.SetValue("tile-widthmm", "1e15");
    // "nan" compares false with every limit, so clamping alone would let it through; the height
    // falls back to its default of 50.
    values.SetValue("source-height", "nan");
    values.SaveToFile(card->GetCardFilePath());
    const auto loaded = LoadCard(card->Folder());
    ASSERT_NE(loaded, nullptr);
    // A length that is only too large is kept at the limit and does not make the card damaged.
    EXPECT_EQ(loaded->Width(), kMaxStoredLengthMm);
    EXPECT_EQ(loaded->Tiling().width, kMaxStoredLengthMm);
    EXPECT_EQ(loaded->SourceHeight(), 50);
}
