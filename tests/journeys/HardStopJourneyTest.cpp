// A hard stop: br killed (SIGKILL) while it writes a card of 50 elements, and
// started again. The program run that is killed is this test program again,
// in the same world, running the program and the user's clicks; this process
// kills it a moment after the click that starts the writing, at a different
// moment each time. After each stop the card opens with every element as it
// was before or after, none half; every file of the card is a whole old or
// new one; and nothing half-made shows in the storage or among the variants.

#include "Journey.h"
#include "JourneySteps.h"
#include "JourneyWorld.h"

#include "foundation/controls/VelImgBtn.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/CardsList.h"
#include "model/cardwindow/AdditionalPanel.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryWindows.h"
#include "storage/quickload/QuickLoad.h"
#include "workbench/mainpanel/MainWorkbench.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace {

const char* const kChildWorld = "BRINDLE_JOURNEY_WORLD";
const QString kCardName = QStringLiteral("Harbour Staff");
const QString kVariant = QStringLiteral("2026-01-05-09-30-00");
constexpr int kElements = 50;

QString ElementText(bool after, int i) {
    return QStringLiteral("%1 %2")
        .arg(after ? QStringLiteral("After") : QStringLiteral("Before"))
        .arg(i, 2, 10, QLatin1Char('0'));
}

// Every file below a folder, by its path there, leaving out the hidden ones.
QMap<QString, QByteArray> Files(const QString& folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QDir(folder).relativeFilePath(path).split(QLatin1Char('/')).constLast().startsWith(QLatin1Char('.')))
            continue;
        QFile file(path);
        files[QDir(folder).relativeFilePath(path)] = file.open(QIODevice::ReadOnly) ? file.readAll() : "unreadable";
    }
    return files;
}

// The card of 50 inscriptions, saved, with a variant in its "Saves" in which
// every inscription says something else. Returns the project folder.
QString MakeCardWithVariant() {
    std::unique_ptr<TCard> card = CreateNewCard(kCardName, QStringLiteral("businesscard"));
    card->SetBounds(0, 0, 90, 50);
    std::vector<TInscriptionElement*> texts;
    for (int i = 0; i < kElements; ++i) {
        auto* text =
            static_cast<TInscriptionElement*>(card->AddChild(std::make_unique<TInscriptionElement>(), 0, true));
        text->SetBounds(2 + (i % 5) * 17, 2 + (i / 5) * 4.6, 16, 4);
        text->TypeText(ElementText(true, i));
        texts.push_back(text);
    }
    SaveElement(card.get());
    const QString root = GetCardRootFolder(card.get());
    const QString variant = root + QStringLiteral("/Saves/") + kVariant;
    EXPECT_TRUE(ForceFolders(variant));
    EXPECT_TRUE(CopyFolderTree(card->Folder(), variant));
    for (int i = 0; i < kElements; ++i) {
        texts[size_t(i)]->CaretHome();
        for (int n = 0; n < 5; ++n)
            texts[size_t(i)]->DeleteChar();
        texts[size_t(i)]->TypeText(QStringLiteral("Before"));
    }
    SaveElement(card.get());
    return root;
}

// Opens the stored card from Step IV's works; it shows in Step III.
bool OpenCardFromStorage() {
    QWidget* panel = Journey::StartPanel();
    if (!panel || !User::Click(User::Find(QStringLiteral("storage_button"), panel)))
        return false;
    if (!User::WaitFor([] { return GalleryController() && !Journey::GridNames(GalleryController()).isEmpty(); })) {
        ADD_FAILURE() << "Step IV shows no works";
        return false;
    }
    // The works show the card and nothing half-made beside it.
    EXPECT_TRUE(User::WaitFor([] { return Journey::GridNames(GalleryController()) == QStringList{kCardName}; }))
        << Journey::GridNames(GalleryController()).join(QStringLiteral(", ")).toStdString();
    if (!User::DoubleClick(Journey::GridCell(GalleryController(), kCardName)))
        return false;
    return User::WaitFor([] { return CardsList().CurrentCard() && MainPanel()->CurrentStep() == 3; });
}

// The quick-load window of the current card, opened from its window's extra features.
TQuickLoadPanel* OpenQuickLoad() {
    auto* side = User::Find<TAdditionalPanel>(QStringLiteral("TAdditionalPanel"), MainPanel());
    if (!side)
        return nullptr;
    if (!side->IsOpen())
        User::Click(User::Find(QStringLiteral("open_button"), side));
    if (!User::Click(User::Find(QStringLiteral("quick_load_button"), side)))
        return nullptr;
    User::WaitFor([] { return QuickLoadController() && QuickLoadController()->Window(); });
    return QuickLoadController() ? QuickLoadController()->Window() : nullptr;
}

// What the killed run does: it opens the card and loads its variant back,
// then quick-saves it, saying on its output before each click.
void ChildRun() {
    const int result = RunProgram([] {
        ASSERT_TRUE(OpenCardFromStorage());
        TQuickLoadPanel* quickLoad = OpenQuickLoad();
        ASSERT_TRUE(quickLoad);
        TCommonHandler* variants = QuickLoadController()->Controller();
        ASSERT_TRUE(User::WaitFor([&] { return Journey::GridCell(variants, kCardName) != nullptr; }));
        ASSERT_TRUE(User::Click(Journey::GridCell(variants, kCardName)));
        std::fputs("writing\n", stdout);
        std::fflush(stdout);
        ASSERT_TRUE(User::Click(quickLoad->load_button));
        ASSERT_TRUE(User::Click(User::Find(QStringLiteral("quick_save_button"))));
        std::fputs("written\n", stdout);
        std::fflush(stdout);
        ASSERT_TRUE(Journey::CloseWorkbench());
    });
    EXPECT_EQ(result, 0);
}

// Runs the child in this world and kills it the delay after it said it
// starts writing; with no delay it runs to its end. Returns how long after
// that the child said it had written, or -1 when it did not.
qint64 RunAndKill(const QString& world, std::optional<qint64> delayMicroseconds) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildWorld), world);
    child.setProcessEnvironment(environment);
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    const auto readUntil = [&](const QByteArray& line, const std::function<bool()>& more) {
        while (!output.contains(line) && child.state() != QProcess::NotRunning && more()) {
            child.waitForReadyRead(1);
            output += child.readAllStandardOutput();
        }
        return output.contains(line);
    };
    const bool writing = readUntil("writing\n", [&] { return clock.elapsed() < 60000; });
    QElapsedTimer since;
    since.start();
    qint64 written = -1;
    if (writing && delayMicroseconds) {
        while (since.nsecsElapsed() < *delayMicroseconds * 1000)
            QThread::usleep(20);
        child.kill();
    } else if (writing && readUntil("written\n", [&] { return since.elapsed() < 60000; })) {
        written = since.nsecsElapsed() / 1000;
    }
    child.waitForFinished(60000);
    output += child.readAllStandardOutput();
    EXPECT_TRUE(writing) << output.toStdString() << child.readAllStandardError().toStdString();
    return written;
}

} // namespace

TEST(Journey, AHardStopWhileACardOf50ElementsIsWritten) {
    if (qEnvironmentVariableIsSet(kChildWorld)) {
        const JourneyWorld world(qEnvironmentVariable(kChildWorld));
        ChildRun();
        return;
    }
    JourneyWorld world;
    const int first = RunProgram([] {
        ASSERT_TRUE(Journey::AnswerFirstStart());
        ASSERT_TRUE(Journey::ExitFromStartPanel());
    });
    ASSERT_EQ(first, 0);
    const QString root = MakeCardWithVariant();
    const QMap<QString, QByteArray> before = Files(root + QStringLiteral("/Source"));
    const QMap<QString, QByteArray> after = Files(root + QStringLiteral("/Saves/") + kVariant);
    ASSERT_GE(before.size(), kElements * 2);

    // A run to the end measures how long the writing takes; then runs are
    // killed at once and at moments through it.
    const qint64 writing = RunAndKill(world.Root(), std::nullopt);
    ASSERT_GT(writing, 0) << "the run did not write";
    std::printf("writing the card and its variant took %lld us\n", static_cast<long long>(writing));
    int midway = 0;
    for (const qint64 delay :
         {qint64(-1), qint64(0), writing / 64, writing / 32, writing / 16, writing / 8, writing / 2}) {
        SCOPED_TRACE(delay);
        // What an earlier stop left half-made (hidden, never shown) goes
        // first, so that this stop's is seen.
        DeleteFolder(root + QLatin1Char('/') + kCardSourceArrivingName);
        for (const QString& hidden :
             QDir(root + QStringLiteral("/Saves"))
                 .entryList({QStringLiteral(".*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            DeleteFolder(root + QStringLiteral("/Saves/") + hidden);
        if (delay >= 0)
            RunAndKill(world.Root(), delay);
        // A stop while the variant arrived or while it was saved leaves its
        // half in a hidden folder.
        const bool halfway = QFileInfo::exists(root + QLatin1Char('/') + kCardSourceArrivingName) ||
                             !QDir(root + QStringLiteral("/Saves"))
                                  .entryList({QStringLiteral(".*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)
                                  .isEmpty();
        midway += halfway;

        // Each file of the card is whole: as it was before or as the variant
        // has it; the thumbnail the program renders is a whole picture.
        for (auto [path, bytes] : Files(root + QStringLiteral("/Source")).asKeyValueRange()) {
            if (path == kThumbnailFileName) {
                EXPECT_TRUE(LoadCardThumbnail(root + QStringLiteral("/Source")).has_value());
            } else {
                EXPECT_TRUE(bytes == before.value(path) || bytes == after.value(path)) << path.toStdString();
            }
        }

        // Each saved variant is whole: the variant loaded back, saved again.
        for (const QString& variant :
             QDir(root + QStringLiteral("/Saves")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (auto [path, bytes] : Files(root + QStringLiteral("/Saves/") + variant).asKeyValueRange()) {
                if (path != kThumbnailFileName) {
                    EXPECT_EQ(bytes, after.value(path)) << variant.toStdString() << "/" << path.toStdString();
                }
            }
        }

        // Started again: the card opens with each element before or after.
        int afterCount = 0;
        const int again = RunProgram([&] {
            ASSERT_TRUE(OpenCardFromStorage());
            TCard* card = CardsList().CurrentCard();
            ASSERT_EQ(card->ChildCount(), kElements);
            for (int i = 0; i < kElements; ++i) {
                const auto* text = dynamic_cast<const TInscriptionElement*>(card->GetChild(i));
                ASSERT_TRUE(text);
                const QString shown = text->Lines().join(QLatin1Char('\n'));
                EXPECT_TRUE(shown == ElementText(false, i) || shown == ElementText(true, i)) << shown.toStdString();
                afterCount += shown == ElementText(true, i);
            }
            // The variants are those saved whole.
            TQuickLoadPanel* quickLoad = OpenQuickLoad();
            ASSERT_TRUE(quickLoad);
            TCommonHandler* grid = QuickLoadController()->Controller();
            EXPECT_TRUE(User::WaitFor([&] {
                const QStringList names = Journey::GridNames(grid);
                return !names.isEmpty() && names.count(kCardName) == names.size();
            })) << Journey::GridNames(grid).join(QStringLiteral(", ")).toStdString();
            User::Shot(QStringLiteral("hard-stop-again"));
            ASSERT_TRUE(Journey::CloseWorkbench());
        });
        EXPECT_EQ(again, 0);
        // The start took away the killed run's private temp folder.
        EXPECT_EQ(QDir(world.Temp()).entryList({QStringLiteral("BRTMP-*")}, QDir::Dirs | QDir::Hidden), QStringList());
        std::printf("stopped %lld us into the writing%s: %d of %d elements after\n", static_cast<long long>(delay),
                    halfway ? " (halfway)" : "", afterCount, kElements);

        // The card before the stop, for the next run.
        for (auto [path, bytes] : before.asKeyValueRange()) {
            QFile file(root + QStringLiteral("/Source/") + path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
    }
    std::printf("%d of the stops left a half-made copy\n", midway);
}
