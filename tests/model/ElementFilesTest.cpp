#include "TestElement.h"
#include "model/elements/Element.h"
#include "model/elements/ElementClipboard.h"
#include "model/elements/ElementFiles.h"
#include "model/elements/ElementNotifications.h"

#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "platform/Errors.h"
#include "platform/SavePoint.h"
#include "tests/support/TestFolder.h"

#include <QClipboard>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The stored trees hold test elements, which the factory must know to load.
struct ElementFiles : testing::Test {
    ElementFiles() { RegisterTestElementClass(); }
};

// A card-like tree: a root with two layers, a picture with a child of its own on
// layer 0, and one on layer 1.
std::unique_ptr<TElement> makeTree(const QString& folder) {
    auto root = std::make_unique<TElement>();
    root->SetFolder(folder);
    root->SetBounds(0, 0, 85.6, 53.98);
    root->AddLayer();
    root->AddLayer()->SetColor(0x00FF00);
    auto* photo = static_cast<TTestElement*>(root->AddChild(std::make_unique<TTestElement>(), 0, true));
    photo->SetBounds(1.5, 2.25, 40, 30);
    photo->SetNote(QString::fromUtf8("Grüße = ok"));
    auto* badge = static_cast<TTestElement*>(photo->AddChild(std::make_unique<TTestElement>(), 0, true));
    badge->SetBounds(-3, 0.1, 12.5, 1e-3);
    auto* logo = static_cast<TTestElement*>(root->AddChild(std::make_unique<TTestElement>(), 1, true));
    logo->SetNote("logo");
    return root;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

bool anyChanged(const TElement& e) {
    if (e.IsChanged())
        return true;
    for (int i = 0; i < e.ChildCount(); ++i)
        if (anyChanged(*e.GetChild(i)))
            return true;
    return false;
}

// A save of the tree killed between its writes and its renames: its new files
// stay beside the old ones, under the id of a process that is gone.
void saveKilledBeforeItsRenames(TElement* tree) {
    const pid_t killed = ::fork();
    if (killed == 0) {
        new SavePoint; // never ends: the save joins it and is never put in place
        SaveElement(tree);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(killed, &status, 0);
    // Left by an earlier run: old enough to be known as stale.
    QDirIterator it(tree->Folder(), {"*.tmp"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        AgeFile(it.next(), 3600);
}

// The temporary files below a folder.
QStringList temporaryFiles(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, {"*.tmp"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

} // namespace

TEST_F(ElementFiles, ATreeSavesAsItsFolderOfKeyValueFilesAndLoadsBackEqual) {
    TestFolder t;
    const QString source = t.file("My card.card/Source");
    auto tree = makeTree(source);
    SaveElement(tree.get());
    EXPECT_FALSE(anyChanged(*tree));

    EXPECT_EQ(readFile(source + "/element.lx"),
              "class_name=TElement\r\nleftmm=0\r\ntopmm=0\r\nwidthmm=85.6\r\nheightmm=53.98\r\nlayers=2\r\n");
    EXPECT_EQ(readFile(source + "/layers.lx"), "color=255\r\ncolor=65280\r\n");
    EXPECT_EQ(readFile(source + "/childs.lx"), "<0>01.picture\r\n<1>02.picture\r\n");
    EXPECT_EQ(readFile(source + "/01.picture/element.lx"),
              "class_name=TTestElement\r\nleftmm=1.5\r\ntopmm=2.25\r\nwidthmm=40\r\nheightmm=30\r\nlayers=1\r\n");
    EXPECT_EQ(readFile(source + "/01.picture/childs.lx"), "<0>01.picture\r\n");
    EXPECT_EQ(readFile(source + "/01.picture/test.lx"), QString::fromUtf8("note=Grüße = ok\r\n").toUtf8());
    EXPECT_EQ(readFile(source + "/02.picture/element.lx"),
              "class_name=TTestElement\r\nleftmm=0\r\ntopmm=0\r\nwidthmm=10\r\nheightmm=10\r\nlayers=0\r\n");
    EXPECT_FALSE(IsExistingPath(source + "/02.picture/layers.lx"));
    EXPECT_FALSE(IsExistingPath(source + "/02.picture/childs.lx"));

    const std::unique_ptr<TElement> loaded = LoadElement(source, true);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Describe(*loaded), Describe(*tree));
    EXPECT_EQ(loaded->GetChild(1)->Parent(), loaded.get());
    EXPECT_EQ(static_cast<TTestElement*>(loaded->GetChild(1))->loadDataCalls, 1);

    // Loading the layer colours marks the elements that have layers, and only them.
    EXPECT_TRUE(loaded->IsChanged());
    EXPECT_TRUE(loaded->GetChild(0)->IsChanged());
    EXPECT_FALSE(loaded->GetChild(1)->IsChanged());
}

TEST_F(ElementFiles, ASavePointWritesOnlyTheChangedElements) {
    TestFolder t;
    const QString source = t.file("Source");
    auto tree = makeTree(source);
    SaveElement(tree.get());
    auto* logo = static_cast<TTestElement*>(tree->GetChild(1));
    auto* photo = static_cast<TTestElement*>(tree->GetChild(0));
    const int photoWrites = photo->saveDataCalls;

    QFile::remove(source + "/element.lx");
    logo->SetNote("changed");
    SaveElement(tree.get());
    EXPECT_EQ(readFile(source + "/02.picture/test.lx"), "note=changed\r\n");
    EXPECT_EQ(photo->saveDataCalls, photoWrites);
    EXPECT_FALSE(IsExistingPath(source + "/element.lx")); // the unchanged root was not written

    // A read-only file of a changed element is written all the same.
    QFile::setPermissions(source + "/02.picture/element.lx", QFileDevice::ReadOwner);
    logo->SetLeft(4);
    SaveElement(tree.get());
    EXPECT_TRUE(readFile(source + "/02.picture/element.lx").contains("leftmm=4\r\n"));
    SaveElement(nullptr);
}

TEST_F(ElementFiles, ChildsAndLayersFilesFollowTheTree) {
    TestFolder t;
    auto tree = makeTree(t.file("Source"));
    SaveElement(tree.get());
    TElement* photo = tree->GetChild(0);
    const QString photoFolder = photo->Folder();

    // No children: "childs.lx" goes, even though one was written before.
    photo->DeleteChild(photo->GetChild(0));
    SaveElement(tree.get());
    EXPECT_FALSE(IsExistingPath(photoFolder + "/childs.lx"));

    // No layers: the count 0 is written and an old "layers.lx" is left alone.
    auto bare = LoadElement(photoFolder, false);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->LayerCount(), 0);
    EXPECT_EQ(bare->ChildCount(), 0);
    bare->MarkChanged();
    SaveElement(bare.get());
    EXPECT_TRUE(readFile(photoFolder + "/element.lx").contains("layers=0\r\n"));
    EXPECT_EQ(readFile(photoFolder + "/layers.lx"), "color=255\r\n");
}

TEST_F(ElementFiles, DamagedFilesLoadWithDefaults) {
    TestFolder t;
    const QString root = t.mkdir("Source");
    writeFile(root + "/element.lx", "class_name=TTestElement\r\n");
    auto plain = LoadElement(root, true);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->ClassName(), "TTestElement");
    EXPECT_EQ(Describe(*plain), QStringList{"TTestElement Source [0 0 90 50] layer -1 colours () note "});

    // An unknown class stands in as a plain element, and is written back so.
    writeFile(root + "/element.lx", "CLASS_NAME=TFutureThing\r\nwidthmm=abc\r\nLayers=3\r\n");
    writeFile(root + "/layers.lx", "color=7\r\nnothing\r\ncolor=9\r\ncolor=11\r\n");
    auto unknown = LoadElement(root, true);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(Describe(*unknown), QStringList{"TElement Source [0 0 90 50] layer -1 colours (7 0 9 11)"});
    SaveElement(unknown.get());
    EXPECT_TRUE(readFile(root + "/element.lx").startsWith("class_name=TElement\r\n"));

    // Fewer colour lines than layers leave the rest at 255; an absurd count is capped.
    writeFile(root + "/element.lx", "layers=3\r\n");
    writeFile(root + "/layers.lx", "color=1\r\n");
    EXPECT_EQ(Describe(*LoadElement(root, true)), QStringList{"TElement Source [0 0 90 50] layer -1 colours (1 255 255)"});
    writeFile(root + "/element.lx", "layers=2000000000\r\n");
    EXPECT_EQ(LoadElement(root, true)->LayerCount(), kMaxLayerCount);

    // No readable "element.lx": nothing is loaded (the folder is made by the attempt).
    EXPECT_EQ(LoadElement(t.file("missing"), true), nullptr);
    EXPECT_TRUE(IsExistingFolder(t.file("missing")));
    EXPECT_EQ(LoadElement("", true), nullptr);
}

TEST_F(ElementFiles, ChildLinesAreReadSafely) {
    TestFolder t;
    TestFolder outside;
    const QString root = t.mkdir("Source");
    writeFile(root + "/element.lx", "class_name=TElement\r\nlayers=2\r\n");
    for (const char* name : {"a.picture", "b.picture", "c.picture"})
        writeFile(t.mkdir(QString("Source/") + name) + "/element.lx", "class_name=TTestElement\r\n");
    writeFile(outside.mkdir("stolen") + "/element.lx", "class_name=TTestElement\r\n");
    ASSERT_EQ(::symlink(QFile::encodeName(outside.file("stolen")).constData(),
                        QFile::encodeName(root + "/link.picture").constData()), 0);
    writeFile(root + "/childs.lx",
              "<7>a.picture\r\n"               // past the last layer: into the top one
              "b.picture\r\n"                  // no "<": layer 0
              "<1>../../stolen\r\n"            // climbs out
              "<0>" + outside.file("stolen").toUtf8() + "\r\n" // an absolute path
              "<0>sub/a.picture\r\n"           // more than one component
              "<0>..\r\n<0>.\r\n<0>\r\n<1\r\n" // no name at all
              "<0>link.picture\r\n"            // a link out of the card
              "<x>c.picture\r\n"               // a bad number: layer 0
              "\r\n<1>gone.picture\r\n");      // a missing folder is skipped (and made)
    auto tree = LoadElement(root, true);
    ASSERT_TRUE(tree);
    EXPECT_EQ(Describe(*tree), (QStringList{"TElement Source [0 0 90 50] layer -1 colours (255 255)",
                                            "  TTestElement b.picture [0 0 90 50] layer 0 colours () note ",
                                            "  TTestElement c.picture [0 0 90 50] layer 0 colours () note ",
                                            "  TTestElement a.picture [0 0 90 50] layer 1 colours () note "}));
    EXPECT_TRUE(IsExistingFolder(root + "/gone.picture"));
    EXPECT_FALSE(IsExistingPath(t.file("stolen")));

    // A "childs.lx" in an element without layers gets it a first layer.
    writeFile(root + "/element.lx", "class_name=TElement\r\n");
    writeFile(root + "/childs.lx", "a.picture\r\n");
    EXPECT_EQ(LoadElement(root, true)->LayerCount(), 1);
}

TEST_F(ElementFiles, ReloadReadsTheFilesAgainBetweenTwoNotifications) {
    QStringList log, childLog; // outlive the tree, whose recorders hear its end
    TestFolder t;
    const QString source = t.file("Source");
    auto tree = makeTree(source);
    SaveElement(tree.get());
    const QStringList saved = Describe(*tree);

    // The tree changes in memory; the files are what an undo would restore.
    tree->GetChild(0)->SetLeft(70);
    tree->AddChild(std::make_unique<TTestElement>(), 1, false);
    Record(*tree, &log);
    Record(*tree->GetChild(0), &childLog);
    tree->Reload();
    EXPECT_EQ(log, (QStringList{"NBeforeReloadElement", "NAfterReloadElement"}));
    EXPECT_EQ(childLog, QStringList{"NDeletingElement"});
    EXPECT_EQ(Describe(*tree), saved);

    QFile::remove(source + "/element.lx");
    EXPECT_THROW(tree->Reload(), EStreamError);
    EXPECT_EQ(tree->ChildCount(), 0);
    EXPECT_EQ(tree->LayerCount(), 0);
}

TEST_F(ElementFiles, CopyToClipboardLeavesOnlyTheCopyInTheTempFolder) {
    TestFolder t;
    auto tree = makeTree(t.file("Source"));
    SaveElement(tree.get());
    const QString temp = GetTempFolder();
    ASSERT_TRUE(ForceFolders(temp + "old-copy"));
    writeFile(temp + "stale.tmp", "x");

    TElement* photo = tree->GetChild(0);
    photo->SetTop(9); // saved by the copy
    ASSERT_TRUE(photo->CopyToClipboard());
    EXPECT_FALSE(photo->IsChanged());
    EXPECT_FALSE(IsExistingPath(temp + "stale.tmp"));
    EXPECT_FALSE(IsExistingPath(temp + "old-copy"));
    EXPECT_TRUE(readFile(temp + "01.picture/element.lx").contains("topmm=9\r\n"));
    EXPECT_TRUE(IsExistingFile(temp + "01.picture/01.picture/element.lx"));

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(ElementClipboardMimeType()));
    const QByteArray bytes = data->data(ElementClipboardMimeType());
    EXPECT_EQ(bytes, QByteArray("\x0a\0\0\0" "01.picture", 14));
    EXPECT_EQ(DecodeElementClipboardName(bytes), "01.picture");
    EXPECT_EQ(DecodeElementClipboardName(EncodeElementClipboardName("../x")), "");
    EXPECT_EQ(DecodeElementClipboardName(QByteArray("\x09\0\0\0" "01.picture", 14)), "");
    EXPECT_EQ(DecodeElementClipboardName("\x01"), "");
    DeleteTempTree(temp);
}

// A "childs.lx" naming one child a hundred times at each of three levels once
// loaded a million elements. A folder is one child, and a tree larger or
// deeper than any card is refused.
TEST_F(ElementFiles, RepeatedChildLinesLoadOnceAndRunawayTreesAreRefused) {
    TestFolder t;
    QString folder = t.mkdir("Source");
    writeFile(folder + "/element.lx", "class_name=TElement\r\nlayers=1\r\n");
    for (int level = 0; level < 3; ++level) {
        QByteArray lines;
        for (int i = 0; i < 100; ++i)
            lines += "<0>x.picture\r\n";
        writeFile(folder + "/childs.lx", lines);
        folder = t.mkdir(folder.mid(t.path().size() + 1) + "/x.picture");
        writeFile(folder + "/element.lx", "class_name=TElement\r\nlayers=1\r\n");
    }
    const auto tree = LoadElement(t.file("Source"), true);
    ASSERT_TRUE(tree);
    EXPECT_EQ(Describe(*tree).size(), 4);

    // Wider than any card: distinct children past the element cap.
    TestFolder wide;
    const QString root = wide.mkdir("Source");
    writeFile(root + "/element.lx", "class_name=TElement\r\nlayers=1\r\n");
    QByteArray lines;
    for (int i = 0; i < kMaxTreeElements; ++i) {
        const QString name = QString("%1.picture").arg(i);
        lines += "<0>" + name.toUtf8() + "\r\n";
        writeFile(wide.mkdir("Source/" + name) + "/element.lx", "class_name=TElement\r\n");
    }
    writeFile(root + "/childs.lx", lines);
    EXPECT_THROW(LoadElement(root, true), EDamagedElementFiles);

    // Deeper than any card: a chain of nested children.
    TestFolder deep;
    QString level = deep.mkdir("Source");
    for (int depth = 0; depth <= kMaxTreeDepth; ++depth) {
        writeFile(level + "/element.lx", "class_name=TElement\r\nlayers=1\r\n");
        writeFile(level + "/childs.lx", "<0>d.picture\r\n");
        level = deep.mkdir(level.mid(deep.path().size() + 1) + "/d.picture");
    }
    writeFile(level + "/element.lx", "class_name=TElement\r\n");
    EXPECT_THROW(LoadElement(deep.file("Source"), true), EDamagedElementFiles);
}

// Values beyond any card reach no conversion to pixels: they are clamped, and
// what is no number reads as the default.
TEST_F(ElementFiles, SizesAndPositionsOutOfRangeAreClampedWhenRead) {
    TestFolder t;
    const QString root = t.mkdir("Source");
    writeFile(root + "/element.lx", "class_name=TElement\r\nleftmm=-1e300\r\ntopmm=nan\r\nwidthmm=1e12\r\n"
                                    "heightmm=-inf\r\n");
    const auto element = LoadElement(root, false);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->Left(), -kMaxStoredLengthMm);
    EXPECT_EQ(element->Top(), 0);
    EXPECT_EQ(element->Width(), kMaxStoredLengthMm);
    EXPECT_EQ(element->Height(), 50);
}

TEST_F(ElementFiles, ATreeThatCannotBePutInPlaceKeepsItsOldFilesAndItsMarks) {
    TestFolder t;
    const QString source = t.file("Source");
    auto tree = makeTree(source);
    SaveElement(tree.get());
    const QByteArray before = readFile(source + "/01.picture/element.lx");
    auto* photo = static_cast<TTestElement*>(tree->GetChild(0));
    auto* logo = static_cast<TTestElement*>(tree->GetChild(1));
    photo->SetLeft(9);
    logo->SetNote("changed");

    for (const SavePoint::Step failing : {SavePoint::Step::Sync, SavePoint::Step::Rename}) {
        SavePoint::setFaultForTests([failing](SavePoint::Step step, int index) { return step == failing && index == 0; });
        EXPECT_THROW(SaveElement(tree.get()), EStreamError);
        SavePoint::setFaultForTests(nullptr);
        EXPECT_EQ(readFile(source + "/01.picture/element.lx"), before);
        EXPECT_EQ(readFile(source + "/02.picture/test.lx"), "note=logo\r\n");
        EXPECT_TRUE(photo->IsChanged());
        EXPECT_TRUE(logo->IsChanged());
    }
    SaveElement(tree.get());
    EXPECT_TRUE(readFile(source + "/01.picture/element.lx").contains("leftmm=9\r\n"));
    EXPECT_EQ(readFile(source + "/02.picture/test.lx"), "note=changed\r\n");
    EXPECT_FALSE(logo->IsChanged());
}

// What a killed save left goes when the tree is next loaded, or when the
// element whose folder holds it is saved, so that it never travels with the
// card into its copies; the old files are read.
TEST_F(ElementFiles, WhatAKilledSaveLeftGoesWhenTheTreeIsLoadedOrSaved) {
    TestFolder t;
    const QString source = t.file("Source");
    auto tree = makeTree(source);
    SaveElement(tree.get());
    auto* logo = static_cast<TTestElement*>(tree->GetChild(1));
    tree->SetLeft(3);
    logo->SetNote("lost");
    saveKilledBeforeItsRenames(tree.get());
    ASSERT_FALSE(temporaryFiles(source).isEmpty());

    const std::unique_ptr<TElement> loaded = LoadElement(source, true);
    EXPECT_EQ(temporaryFiles(source), QStringList());
    EXPECT_EQ(loaded->Left(), 0);
    EXPECT_EQ(static_cast<TTestElement*>(loaded->GetChild(1))->Note(), "logo");

    saveKilledBeforeItsRenames(tree.get());
    ASSERT_FALSE(temporaryFiles(source).isEmpty());
    SaveElement(tree.get());
    EXPECT_EQ(temporaryFiles(source), QStringList());
    EXPECT_EQ(readFile(source + "/02.picture/test.lx"), "note=lost\r\n");
}
