// Shadows: their names and the newest of them, a contact's changes applied to
// a copy of a card, and taking a shadow over (twice swaps back).

#include "CardWindowSandbox.h"

#include "model/CardThumbnail.h"
#include "model/Shadows.h"
#include "model/StoragePathEncoding.h"
#include "model/inscriptions/InscriptionElement.h"
#include "platform/Errors.h"

#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"

#include <QDir>
#include <QTest>
#include <sys/stat.h>

namespace {

class Shadows : public CardWindowSandbox {
protected:
    // Replaces the shadow hooks after the base has set up its sandbox.
    void SetUp() override {
        CardWindowSandbox::SetUp();
        // As the workbench connects them.
        CardWindowParts().newestShadow = [](const QString& folder) { return GetNewestShadow(folder); };
        CardWindowParts().takeOverNewestShadow = [](const QString& folder) { TakeOverNewestShadow(folder); };
        // Only the path matters here: it tells one contact from another, and the fixture creates
        // no such file.
        contactLinks = m_storage.path() + "/Address Book/01.adr/links.dat";
    }

    // A saved card "Alpha" with inscriptions of the texts, open in the cards
    // list; each inscription is linked to the cell named beside it (none when empty)
    // of the contact 01.adr.
    TCard* cardWith(const std::vector<std::pair<QString, QString>>& textsAndCells) {
        TCard* card = openCard("Alpha");
        for (const auto& [text, cell] : textsAndCells) {
            // The card takes ownership of the new element and hands back a plain pointer, whose
            // real type is known because it was made right here.
            auto* inscription =
                static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, false));
            inscription->SetBounds(5, 5, 40, 10);
            inscription->TypeText(text);
            if (!cell.isEmpty())
                link(inscription->Folder(), cell, contactLinks);
        }
        // Saving comes last, so that texts and bounds are on disk; shadows are copies of the
        // card's folder, not of the objects in memory.
        SaveElement(card);
        return card;
    }
    // A link file holds two lines, the cell key and the encoded path of the contact's links file.
    // Calling this again for the same folder replaces the link.
    static void link(const QString& folder, const QString& cell, const QString& linksFile) {
        TStringList({cell, EncodeStoragePath(linksFile)}).SaveToFile(folder + "/link.lx");
    }
    // Joins the lines with a bar, so a text stored as Bob and Jones on two lines reads
    // "Bob|Jones".
    static QString textOf(const QString& inscriptionFolder) {
        return TStringList::LoadOrEmpty(inscriptionFolder + "/inscription.txt").Lines().join('|');
    }
    // Gives bare folder names in name order, not paths, so results compare directly with
    // timestamps.
    static QStringList shadowsOf(const TCard* card) {
        return QDir(GetShadowsFolder(card->Folder())).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
    static QString childFolder(const TCard* card, int i) { return card->GetChild(i)->Folder(); }
    static QString nameOf(const QString& path) { return GetFileName(path); }

    // The clock stands still during a test, so shadows made one after the other would all get the
    // same name unless the code moves on.
    ScopedVariable clock{"BRINDLE_CLOCK", "2026-03-04T05:06:07"};
    QString contactLinks;
};

TEST_F(Shadows, NamesAndTheNewest) {
    // A last part named Source, in either case and with or without a trailing slash, is replaced
    // by Shadows; any other path, such as the card's root, gets Shadows appended.
    EXPECT_EQ(GetShadowsFolder("/w/A.card/Source"), "/w/A.card/Shadows");
    EXPECT_EQ(GetShadowsFolder("/w/A.card/source/"), "/w/A.card/Shadows");
    EXPECT_EQ(GetShadowsFolder("/w/A.card"), "/w/A.card/Shadows");
    EXPECT_EQ(ShadowName(QDateTime(QDate(2009, 3, 5), QTime(14, 7, 59))), "2009.03.05-14-07-59");

    const QString folder = m_files.mkdir("A.card/Source");
    EXPECT_EQ(GetNewestShadow(folder), "");
    // As plain text, "Old" and "2009x03.05-14-07-60" sort after the expected name, so taking the
    // last entry without checking the form of the name would pick a wrong folder.
    for (const char* name :
         {"Old", "2009.03.05-14-07-58", "2009.03.05-14-07-59", "2009-03.05-14-07-59x", "2009x03.05-14-07-60"})
        m_files.mkdir(QString("A.card/Shadows/") + name);
    m_files.write("A.card/Shadows/2099.03.05-14-07-59", "a file is no shadow");
    EXPECT_EQ(GetNewestShadow(folder), m_files.file("A.card/Shadows/2009.03.05-14-07-59"));
    // The card's root folder leads to the same shadow as its Source folder.
    EXPECT_EQ(GetNewestShadow(m_files.file("A.card")), m_files.file("A.card/Shadows/2009.03.05-14-07-59"));
}

TEST_F(Shadows, AreMadeAndTakenOverFromTheSourceFolderOnly) {
    TCard* card = cardWith({});
    // The root is the folder above card->Folder(). Passing it must throw before anything is
    // written, which the last check confirms by the absence of a Shadows folder.
    const QString root = GetCardRootFolder(card);
    EXPECT_THROW(MakeShadow(root, false), EAssertionFailed);
    EXPECT_THROW(TakeOverNewestShadow(root), EAssertionFailed);
    EXPECT_THROW(ApplyContactChanges(root, {}), EAssertionFailed);
    EXPECT_FALSE(IsExistingFolder(root + "/Shadows"));
}

TEST_F(Shadows, ANameInUseTakesTheNextSecondUnlessOlderOnesAreCleared) {
    TCard* card = cardWith({{"Anna", "[0]Name"}});
    EXPECT_EQ(nameOf(MakeShadow(card->Folder(), false)), "2026.03.04-05-06-07");
    // The name ending in 07 is taken, so the second shadow moves on to 08 although the clock has
    // not.
    EXPECT_EQ(nameOf(MakeShadow(card->Folder(), false)), "2026.03.04-05-06-08");
    // With true the older shadows go first, which frees the name ending in 07 again; that single
    // folder is what remains.
    const QString shadow = MakeShadow(card->Folder(), true);
    EXPECT_EQ(shadowsOf(card), QStringList{"2026.03.04-05-06-07"});
    // A whole copy of the card, thumbnail and all.
    EXPECT_TRUE(IsExistingFile(shadow + "/card.lx"));
    EXPECT_EQ(textOf(shadow + "/" + nameOf(childFolder(card, 0))), "Anna");
}

TEST_F(Shadows, AnOpenCardIsWrittenBeforeItsShadowIsMade) {
    TCard* card = cardWith({{"Anna", "[0]Name"}});
    auto* inscription = static_cast<TInscriptionElement*>(card->GetChild(0));
    // Typed after cardWith() saved the card, so " Smith" exists only in memory. The shadow can
    // contain it only if the open card is written before the copy.
    inscription->TypeText(" Smith");
    OpenCardWindow(card);
    const QString shadow = MakeShadow(card->Folder(), false);
    EXPECT_EQ(textOf(shadow + "/" + nameOf(inscription->Folder())), "Anna Smith");
}

TEST_F(Shadows, ContactChangesGoIntoOneShadowOfTheCard) {
    // Two inscriptions share one cell, one will receive the text it already has, and one has no
    // link at all.
    TCard* card = cardWith({{"Anna", "[0]Name"}, {"555", "[0]Tel"}, {"Anna again", "[0]Name"}, {"free", ""}});
    TCardWindow* window = OpenCardWindow(card);
    MakeShadow(card->Folder(), false); // an older shadow, which goes
    const QString a = nameOf(childFolder(card, 0)), tel = nameOf(childFolder(card, 1)),
                  b = nameOf(childFolder(card, 2)), free = nameOf(childFolder(card, 3));
    // The list runs in groups of three: folder name of the inscription, "new-text=" with the cell
    // key, and the new text. Both inscriptions of [0]Name change, "555" is equal already, and the
    // unlinked one keeps "free" despite its entry.
    const QString shadow = ApplyContactChanges(card->Folder(),
                                               {a, "new-text=[0]Name", "Bob\r\nJones", tel, "new-text=[0]Tel", "555", b,
                                                "new-text=[0]Name", "Bob\r\nJones", free, "new-text=[0]Name", "x"},
                                               contactLinks);
    ASSERT_FALSE(shadow.isEmpty());
    // Exactly one shadow is left, so the older one made above has been cleared.
    EXPECT_EQ(shadowsOf(card), QStringList{nameOf(shadow)});
    EXPECT_EQ(textOf(shadow + "/" + a), "Bob|Jones");
    EXPECT_EQ(textOf(shadow + "/" + b), "Bob|Jones");
    EXPECT_EQ(textOf(shadow + "/" + tel), "555");
    EXPECT_EQ(textOf(shadow + "/" + free), "free");
    // The card itself is untouched; its window shows the shadow.
    EXPECT_EQ(textOf(childFolder(card, 0)), "Anna");
    EXPECT_TRUE(IsExistingFile(shadow + "/thumbnail.jpg"));
    // isVisibleTo() asks whether the panel would show inside its window, so the result does not
    // depend on the window itself being on screen.
    EXPECT_TRUE(window->ShadowPanel()->isVisibleTo(window));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Shadows, UnchangedTextsLeaveNoShadowAndClearOlderOnes) {
    TCard* card = cardWith({{"Anna", "[0]Name"}});
    TCardWindow* window = OpenCardWindow(card);
    const QString name = nameOf(childFolder(card, 0));
    // Creates the shadow that the second call has to clear; without it the checks below would pass
    // on a card that never had one.
    ApplyContactChanges(card->Folder(), {name, "new-text=[0]Name", "Bob"});
    ASSERT_TRUE(window->ShadowPanel()->isVisibleTo(window));
    // The new text is compared with the card, which still says "Anna", and not with the earlier
    // shadow, which says "Bob". Nothing differs, so no shadow is made and the path returned is
    // empty.
    EXPECT_EQ(ApplyContactChanges(card->Folder(), {name, "new-text=[0]Name", "Anna"}), "");
    EXPECT_TRUE(shadowsOf(card).isEmpty());
    EXPECT_EQ(GetNewestShadow(card->Folder()), "");
    // The window no longer shows the shadow that went.
    EXPECT_FALSE(window->ShadowPanel()->isVisibleTo(window));
}

TEST_F(Shadows, ADeletedCellTakesItsInscriptionOutOfTheShadow) {
    TCard* card = cardWith({{"Anna", "[0]Name"}, {"555", "[0]Tel"}});
    const QString tel = nameOf(childFolder(card, 1));
    // A deletion takes two entries, the folder name and "delete=" with the key; no text follows.
    const QString shadow = ApplyContactChanges(card->Folder(), {tel, "delete=[0]Tel"}, contactLinks);
    ASSERT_FALSE(shadow.isEmpty());
    EXPECT_FALSE(IsExistingFolder(shadow + "/" + tel));
    // The child list must lose its entry together with the folder, or the shadow would name a
    // child that is not there.
    EXPECT_EQ(TStringList::LoadOrEmpty(shadow + "/childs.lx").Lines(),
              QStringList{"<0>" + nameOf(childFolder(card, 0))});
    EXPECT_EQ(LoadCard(shadow)->ChildCount(), 1);
    // The deletion concerns the copy alone: the card keeps the inscription's folder.
    EXPECT_TRUE(IsExistingFolder(childFolder(card, 1)));
}

TEST_F(Shadows, OnlyInscriptionsLinkedToTheKeyAndTheSavingContactChange) {
    TCard* card = cardWith({{"Anna", "[0]Name"}, {"Bea", "[0]Name"}});
    // Moves the second inscription to another contact while keeping its key, so that key and
    // contact can be told apart.
    link(childFolder(card, 1), "[0]Name", m_storage.path() + "/Address Book/02.adr/links.dat");
    const QString a = nameOf(childFolder(card, 0)), b = nameOf(childFolder(card, 1));
    // Each entry fails on one condition: the first names a key its inscription is not linked to,
    // the second has the right key but belongs to 02.adr. With nothing left to change, the result
    // is empty.
    EXPECT_EQ(
        ApplyContactChanges(card->Folder(), {a, "new-text=[0]Tel", "x", b, "new-text=[0]Name", "x"}, contactLinks), "");
    // Without a contact named, the key alone decides.
    const QString shadow = ApplyContactChanges(card->Folder(), {b, "new-text=[0]Name", "x"});
    EXPECT_EQ(textOf(shadow + "/" + b), "x");
}

TEST_F(Shadows, ChangeListsCannotReachOutOfTheShadow) {
    TCard* card = cardWith({{"Anna", "[0]Name"}});
    TestFolder outside;
    outside.write("x/inscription.txt", "keep\r\n");
    // The outside folder gets a valid link to the right cell and contact, so a missing link cannot
    // be what keeps it from being changed.
    link(outside.file("x"), "[0]Name", contactLinks);
    // A linked inscription folder that is a link to a folder elsewhere.
    ASSERT_TRUE(QFile::link(outside.file("x"), card->Folder() + "/09.inscription"));
    // A path that climbs out of the card's folder and reaches the outside folder by name.
    const QString relative = QDir(card->Folder()).relativeFilePath(outside.file("x"));
    // Joined to the shadow's path, ".." would mean the folder holding the shadows and an empty
    // name the shadow itself. The list also mixes groups of three with deletions of two entries.
    EXPECT_EQ(ApplyContactChanges(card->Folder(),
                                  {relative, "new-text=[0]Name", "bad", "09.inscription", "new-text=[0]Name", "bad",
                                   "09.inscription", "delete=[0]Name", "..", "delete=[0]Name", "", "delete=[0]Name"},
                                  contactLinks),
              "");
    EXPECT_EQ(outside.read("x/inscription.txt"), "keep\r\n");
    EXPECT_TRUE(IsExistingFolder(card->Folder()));
    EXPECT_TRUE(IsExistingFolder(childFolder(card, 0)));
}

TEST_F(Shadows, LinkedShadowFoldersAreNeitherClearedNorTakenOver) {
    TCard* card = cardWith({{"Anna", "[0]Name"}});
    TestFolder outside;
    outside.write("keep.txt", "keep");
    outside.write("2001.01.01-00-00-00/card.lx", "not this card");
    const QString shadows = GetShadowsFolder(card->Folder());
    // Here the whole Shadows folder is a link. Looking up the newest shadow still reads through
    // it, but clearing older shadows would delete files elsewhere, so making a new one is refused
    // with one message.
    ASSERT_TRUE(QFile::link(outside.path(), shadows));
    EXPECT_EQ(GetNewestShadow(card->Folder()), shadows + "/2001.01.01-00-00-00");
    EXPECT_EQ(ApplyContactChanges(card->Folder(), {nameOf(childFolder(card, 0)), "new-text=[0]Name", "Bob"}), "");
    EXPECT_EQ(outside.read("keep.txt"), "keep");
    EXPECT_EQ(messages.size(), 1);

    // A shadow that is a link is no shadow.
    QFile::remove(shadows);
    // Now the Shadows folder is real and a single shadow in it is the link. Removing the old link
    // above left its target alone, since QFile::remove() deletes the link itself.
    QDir().mkdir(shadows);
    ASSERT_TRUE(QFile::link(outside.file("2001.01.01-00-00-00"), shadows + "/2002.01.01-00-00-00"));
    EXPECT_EQ(GetNewestShadow(card->Folder()), "");
    // With no real shadow to take, the card keeps its own text.
    TakeOverNewestShadow(card->Folder());
    EXPECT_EQ(textOf(childFolder(card, 0)), "Anna");
}

// A shadow that cannot be made whole is removed and told; the card stays.
TEST_F(Shadows, AShadowThatCannotBeMadeWholeIsRemovedAndTold) {
    // The first pass makes the thumbnail fail, the second the copying of the folder.
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "thumbnail");
        TCard* card = cardWith({{"Anna", "[0]Name"}});
        if (copy) {
            // A named pipe is not a regular file and cannot be copied like one: opening it to read
            // would wait for a writer.
            ASSERT_EQ(::mkfifo((card->Folder() + "/pipe").toUtf8().constData(), 0600), 0);
        } else {
            QFile::remove(card->Folder() + "/thumbnail.jpg");
            // A folder that bears the picture's name keeps the thumbnail from being written as a
            // file.
            ASSERT_TRUE(QDir().mkdir(card->Folder() + "/thumbnail.jpg"));
        }
        // Cleared in each pass, so that the single message counted below belongs to this failure.
        messages.clear();
        EXPECT_EQ(ApplyContactChanges(card->Folder(), {nameOf(childFolder(card, 0)), "new-text=[0]Name", "Bob"}), "");
        EXPECT_TRUE(shadowsOf(card).isEmpty());
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(textOf(childFolder(card, 0)), "Anna");
    }
}

TEST_F(Shadows, TakingOverTwiceSwapsBack) {
    TCard* card = cardWith({{"Anna", "[0]Name"}});
    TCardWindow* window = OpenCardWindow(card);
    const QString name = nameOf(childFolder(card, 0));
    ApplyContactChanges(card->Folder(), {name, "new-text=[0]Name", "Bob"}, contactLinks);

    // As the card window does, the present state gets its picture first.
    RenderCardThumbnail(*card, 96);
    // A swap: the shadow's content becomes the card's, and the card's former content becomes the
    // one shadow. A second call therefore restores the start, with "Anna" in the card and "Bob" in
    // the shadow.
    TakeOverNewestShadow(card->Folder());
    EXPECT_EQ(textOf(card->Folder() + "/" + name), "Bob");
    // The child is fetched from the card again after each swap, so the test does not rely on an
    // earlier element object surviving it.
    EXPECT_EQ(static_cast<TInscriptionElement*>(card->GetChild(0))->Lines(), QStringList{"Bob"});
    ASSERT_EQ(shadowsOf(card).size(), 1);
    EXPECT_EQ(textOf(GetNewestShadow(card->Folder()) + "/" + name), "Anna");
    EXPECT_TRUE(window->ShadowPanel()->isVisibleTo(window));

    TakeOverNewestShadow(card->Folder());
    EXPECT_EQ(static_cast<TInscriptionElement*>(card->GetChild(0))->Lines(), QStringList{"Anna"});
    ASSERT_EQ(shadowsOf(card).size(), 1);
    EXPECT_EQ(textOf(GetNewestShadow(card->Folder()) + "/" + name), "Bob");
    EXPECT_TRUE(messages.isEmpty());
    // Nothing is left of the swap beside the card's folders.
    EXPECT_EQ(QDir(GetCardRootFolder(card)).entryList({".*"}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
}

TEST_F(Shadows, ADoubleClickOnTheShadowPanelTakesItOver) {
    TCard* card = cardWith({{"Anna", "[0]Name"}});
    TCardWindow* window = OpenCardWindow(card);
    const QString name = nameOf(childFolder(card, 0));
    ApplyContactChanges(card->Folder(), {name, "new-text=[0]Name", "Bob"}, contactLinks);
    ASSERT_TRUE(window->ShadowPanel()->isVisibleTo(window));
    QTest::mouseDClick(window->ShadowPanel(), Qt::LeftButton, {}, QPoint(3, 3));
    settle();
    EXPECT_EQ(static_cast<TInscriptionElement*>(card->GetChild(0))->Lines(), QStringList{"Bob"});
    EXPECT_EQ(textOf(GetNewestShadow(card->Folder()) + "/" + name), "Anna");
}

TEST_F(Shadows, TakingOverWithoutAShadowDoesNothing) {
    TCard* card = cardWith({{"Anna", "[0]Name"}});
    TakeOverNewestShadow(card->Folder());
    // Not even an empty Shadows folder may be created by the attempt.
    EXPECT_FALSE(IsExistingFolder(GetShadowsFolder(card->Folder())));
    EXPECT_EQ(textOf(childFolder(card, 0)), "Anna");
}

TEST_F(Shadows, ATakeOverWhoseCopyCannotArriveLeavesTheCard) {
    TCard* card = cardWith({{"Anna", "[0]Name"}});
    const QString name = nameOf(childFolder(card, 0));
    const QString shadow = ApplyContactChanges(card->Folder(), {name, "new-text=[0]Name", "Bob"}, contactLinks);
    // Added once the shadow is complete, so making it succeeds and only the copy back into the
    // card fails.
    ASSERT_EQ(::mkfifo((shadow + "/pipe").toUtf8().constData(), 0600), 0);
    TakeOverNewestShadow(card->Folder());
    EXPECT_EQ(textOf(card->Folder() + "/" + name), "Anna");
    // The failed attempt costs neither side anything: the card keeps "Anna", the shadow stays
    // available under its name, and one message is shown.
    EXPECT_EQ(shadowsOf(card), QStringList{nameOf(shadow)});
    EXPECT_EQ(messages.size(), 1);
}

} // namespace
