// The gallery bound to cards: captions, icons and hints of stored items in
// both measure units, the marks of saved variants, and variant entries.

#include "tests/support/StorageSandbox.h"
#include "foundation/br_Measures.h"
#include "storage/gallery/GalleryBinding.h"
#include "storage/gallery/GalleryGrid.h"
#include "storage/quickload/QuickLoad.h"

#include <QTreeWidget>

namespace {

// One measure unit and the size line expected for it. The name becomes the end of the test's name,
// so it has to be unique and free of spaces.
struct UnitCase {
    const char* name;
    const char* unit;
    const char* sizeLine;
};

// GoogleTest finds this overload by the argument's type and prints the name in its messages;
// without it the parameter would show as raw bytes.
void PrintTo(const UnitCase& c, std::ostream* os) {
    *os << c.name;
}

class StoredItems : public StorageSandbox {
protected:
    void SetUp() override {
        StorageSandbox::SetUp();
        SetMainStorageFolder(m_root.mkdir("Workshop"));
        for (int kind = 0; kind < StorageKindCount; ++kind)
            QDir().mkpath(GetStorageFolder(kind));
    }
    // A stored card folder; with "Source" or with its files in the folder itself.
    QString Card(const QString& name, const QString& kind, bool withSource = true) {
        const QString root = GetStorageFolder(skWorks) + "/" + name + ".card";
        const QString source = withSource ? root + "/Source" : root;
        QDir().mkpath(source);
        // The sandbox writes by paths relative to its root, while the storage folders are
        // absolute, so the path is turned back into a relative one.
        m_root.write(QDir(m_root.path()).relativeFilePath(source + "/card.lx"),
                     ("kind=" + kind + "\r\nname=" + name + "\r\n").toUtf8());
        m_root.write(QDir(m_root.path()).relativeFilePath(source + "/element.lx"),
                     "class_name=TCard\r\nwidthmm=90\r\nheightmm=50\r\n");
        return root;
    }
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// beside the one the sandbox already has.
class HintUnits : public StoredItems, public testing::WithParamInterface<UnitCase> {};

} // namespace

TEST_P(HintUnits, PicturesAndCardsTellTheirSizeInTheUsersUnit) {
    SetMeasureUnit(QString::fromLatin1(GetParam().unit));
    const QString picture = GetStorageFolder(skPictures) + "/Logo.picture";
    QDir().mkpath(picture);
    m_root.write("Workshop/" + QFileInfo(GetStorageFolder(skPictures)).fileName() + "/Logo.picture/element.lx",
                 "widthmm=90\r\nheightmm=50\r\n");
    TFileInfo entry;
    entry.path = picture;
    LoadStorageGridItem(entry, QSize(60, 60));
    EXPECT_EQ(entry.type, "Image");
    EXPECT_EQ(entry.hint, "Image\r\n" + QString::fromLatin1(GetParam().sizeLine));

    TFileInfo card;
    card.path = Card("Orchard", "pass");
    LoadStorageGridItem(card, QSize(60, 60));
    EXPECT_EQ(card.type, "ID");
    EXPECT_EQ(card.name, "Orchard");
    EXPECT_EQ(card.hint, "ID \"Orchard\"\r\n" + QString::fromLatin1(GetParam().sizeLine));
}

INSTANTIATE_TEST_SUITE_P(Units, HintUnits,
                         testing::Values(UnitCase{"millimetres", "mm", "size 90.0 x 50.0 mm"},
                                         UnitCase{"inches", "in", "size 3.54 x 1.97 in"}),
                         [](const testing::TestParamInfo<UnitCase>& info) { return std::string(info.param.name); });

TEST_F(StoredItems, TreeItemsOfStoredItemsAreHiddenAndStorageFoldersGetTheirKindIcon) {
    const QString card = Card("Harbour", "businesscard", false); // read from its own folder
    const QString clients = GetStorageFolder(skWorks) + "/Clients";
    QDir().mkpath(clients);
    const QString templates = GetStorageFolder(skTemplates) + "/Modern";
    QDir().mkpath(templates);
    QTreeWidget tree;
    // Each item starts with its folder's name and the plain folder icon, so a check that still
    // finds tiFolder or the old caption shows that the decoration left it alone.
    const auto decorate = [&](const QString& folder) {
        auto* item = new QTreeWidgetItem(&tree);
        item->setText(0, QFileInfo(folder).fileName());
        SetTreeItemFolder(item, folder);
        SetTreeItemIcon(item, tiFolder);
        DecorateStorageItem(tiFolder, item);
        return item;
    };
    QTreeWidgetItem* cardItem = decorate(card);
    EXPECT_EQ(cardItem->text(0), "Card \"Harbour\"");
    EXPECT_EQ(TreeItemIcon(cardItem), 22);
    EXPECT_TRUE(cardItem->isHidden());
    // The works folder and a folder inside it get the same icon; the folder inside the templates,
    // further down, keeps the plain one.
    EXPECT_EQ(TreeItemIcon(decorate(clients)), 20);
    EXPECT_EQ(TreeItemIcon(decorate(GetStorageFolder(skWorks))), 20);
    EXPECT_EQ(TreeItemIcon(decorate(templates)), tiFolder);
    // A page set-up without a name keeps its caption and stays visible.
    const QString makeup = GetStorageFolder(skMakeUps) + "/Sheet.makeup";
    QDir().mkpath(makeup);
    QTreeWidgetItem* makeupItem = decorate(makeup);
    EXPECT_EQ(makeupItem->text(0), "Sheet.makeup");
    EXPECT_FALSE(makeupItem->isHidden());
}

TEST_F(StoredItems, ACardWithOneVariantShowsOnlyTheVariantsMark) {
    const QString card = Card("Harbour", "businesscard");
    QImage thumbnail(90, 50, QImage::Format_RGB32);
    thumbnail.fill(Qt::white);
    ASSERT_TRUE(thumbnail.save(card + "/Source/thumbnail.jpg", "JPG"));
    // The folder name is the date and time of saving, its parts without leading zeros:
    // 2006-3-14-9-5-7 is 14 March 2006, 09:05:07, the value the type is compared with below.
    const QString variant = card + "/Saves/2006-3-14-9-5-7";
    QDir().mkpath(variant);
    // QFile::copy does not create folders, so the variant's folder has to be made first.
    QFile::copy(card + "/Source/card.lx", variant + "/card.lx");
    QFile::copy(card + "/Source/element.lx", variant + "/element.lx");
    // This name cannot be read as a date, so the count below stays at 1.
    QDir().mkpath(card + "/Saves/not-a-variant");
    EXPECT_EQ(CountVariants(card + "/Saves"), 1);
    TFileInfo entry;
    entry.path = card;
    LoadStorageGridItem(entry, QSize(64, 64));
    EXPECT_TRUE(entry.hint.endsWith("\r\nVariants exist: 1"));
    EXPECT_FALSE(entry.hint.contains("Shadow"));
    ASSERT_EQ(entry.thumbnail.size(), QSize(64, 64));
    // The mark sits in the bottom-right corner; the top-left stays the pale ground.
    EXPECT_EQ(entry.thumbnail.pixelColor(1, 1), QColor(225, 240, 255));
    // This is the pixel at (51, 51), inside the mark's corner of the 64 x 64 square.
    EXPECT_NE(entry.thumbnail.pixelColor(64 - 3 - 10, 64 - 3 - 10), QColor(225, 240, 255));

    // The variant's own entry: its date, and the saved line of the hint.
    TFileInfo saved;
    saved.path = variant;
    LoadVariantGridItem(saved, QSize(64, 64));
    EXPECT_EQ(saved.name, "Harbour");
    EXPECT_EQ(saved.type, VariantDateText(QDateTime(QDate(2006, 3, 14), QTime(9, 5, 7))));
    EXPECT_TRUE(saved.hint.startsWith("Card \"Harbour\"\r\nsize"));
    EXPECT_TRUE(saved.hint.endsWith("Saved: " + saved.type));
    // Month 13 and day 40 do not exist, so no date comes of the name and its text is empty.
    EXPECT_TRUE(VariantDateText(VariantDate("2006-13-40-1-1-1")).isEmpty());
}
