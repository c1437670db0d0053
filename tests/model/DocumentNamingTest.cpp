/*
 * Checks how names typed by a user become folder and file names on disk. Characters that a name
 * cannot hold turn into dashes, a name already taken gets a number, and an empty result stands for
 * failure.
 */
#include "model/DocumentNaming.h"

#include "foundation/files/lib_Files.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

TEST(DocumentNaming, CreateUniqueSubfolderMakesTheFolder) {
    TestFolder t;
    const QString works = t.path();
    // The colon becomes a dash. The same call again finds that folder taken and adds 01 before the
    // extension.
    EXPECT_EQ(CreateUniqueSubfolder(works, "My: card", ".card"), works + "/My- card.card");
    EXPECT_EQ(CreateUniqueSubfolder(works, "My: card", ".card"), works + "/My- card 01.card");
    EXPECT_TRUE(IsExistingFolder(works + "/My- card 01.card"));
    // With no name the number alone is used and starts at 01. A slash at the end of the parent
    // path is not doubled.
    EXPECT_EQ(CreateUniqueSubfolder(works + "/", "", ".picture"), works + "/01.picture");
    EXPECT_EQ(CreateUniqueSubfolder(works, "", ".picture"), works + "/02.picture");
    // Two dots would mean the parent folder, so they are replaced as well.
    EXPECT_EQ(CreateUniqueSubfolder(works, "..", ""), works + "/--");
    EXPECT_EQ(CreateUniqueSubfolder("", "x", ".card"), "");
}

TEST(DocumentNaming, RenameToUniqueNameKeepsFolderAndExtension) {
    TestFolder t;
    const QString mine = t.mkdir("Mine.card");
    t.mkdir("Other.card");
    t.write("Mine.card/Source/element.lx", "class_name=TCard\r\n");

    EXPECT_EQ(RenameToUniqueName(mine, "Mine"), mine); // its own name: nothing renamed
    EXPECT_TRUE(IsExistingFolder(mine));
    const QString renamed = RenameToUniqueName(mine, "Other");
    EXPECT_EQ(renamed, t.file("Other 01.card"));
    // The file inside is read back to show that the folder was moved with its contents and not
    // created anew.
    EXPECT_EQ(t.read("Other 01.card/Source/element.lx"), "class_name=TCard\r\n");
    EXPECT_EQ(RenameToUniqueName(renamed, "Bad/name?"), t.file("Bad-name-.card"));
    EXPECT_EQ(RenameToUniqueName(t.file("Gone.card"), "New"), "");
    // A file keeps its extension too.
    const QString file = t.write("photo.jpg", "x");
    EXPECT_EQ(RenameToUniqueName(file, "Holiday"), t.file("Holiday.jpg"));
}
