// What a print run and a print-shop export leave behind: the process is as
// small after the job as before it. Each job runs in a child process with the
// program's allocator settings, as the program runs it.

#include "PrintingFixtures.h"

#include "foundation/pictures/DecodedPictures.h"
#include "model/pictures/PictureElement.h"
#include "platform/MemorySettings.h"
#include "platform/codecs/JpegFile.h"
#include "tests/support/ChildTest.h"
#include "tests/support/RandomPicture.h"
#include "workbench/pagesetup/PressFiles.h"
#include "workbench/printing/MakeUpPrintRun.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <functional>

namespace {

using namespace printing_test;

constexpr char kChildJob[] = "BRINDLE_TEST_JOB_MEMORY";

// The resident memory of this process in bytes.
int64_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

class JobMemoryTest : public PrintingTest {
protected:
    // Ten cards at 300 dpi, each with a photograph stretched over it and a
    // picture element of its own, on one A4 sheet.
    TMakeUp& tenCards() {
        Printer().SetResolution(300);
        QStringList folders;
        QList<int> quantities;
        for (int i = 0; i < 10; ++i) {
            const QString photo = m_files.file(QStringLiteral("photo%1.jpg").arg(i));
            SaveJpegFile(RandomPicture(800, 600, 24, uint32_t(i)), photo, 90);
            std::unique_ptr<TCard> card = CreateNewCard(QStringLiteral("Card %1").arg(i), "businesscard");
            card->SetBounds(0, 0, 85, 55);
            card->SetBackgroundPicture(photo);
            card->SetBackgroundStretch(true);
            card->SetBackgroundEnabled(true);
            auto* picture =
                static_cast<TPictureElement*>(card->AddChild(std::make_unique<TPictureElement>(), 0, false));
            picture->SetOriginalPicture(photo);
            picture->SetBounds(5, 5, 40, 30);
            SaveElement(card.get());
            folders << card->Folder();
            quantities << 1;
        }
        return makeUpOf(folders, quantities);
    }

    // Runs this test again in a child process that does the job.
    void runChild(const char* job) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildJob), QString::fromLatin1(job));
        const ChildTestRun run = RerunThisTest(environment, 120000);
        ASSERT_TRUE(run.endedNormally()) << run.output.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
    }

    // In the child: the job on the ten cards gives back what it took (many
    // times the margin allowed: a sheet, a card on every worker, their
    // pictures) a moment after it ended, the decoded pictures too.
    void checkJobGivesMemoryBack(const std::function<bool(TMakeUp&)>& job) {
        TMakeUp& makeUp = tenCards();
        // What making the cards left in the heap goes first.
        malloc_trim(0);
        const int64_t before = residentBytes();
        ASSERT_TRUE(job(makeUp));
        // Kept for a job that follows at once, then given back.
        EXPECT_GT(TDecodedPictures::Shared().KeptBytes(), 0);
        EXPECT_TRUE(QTest::qWaitFor([] { return TDecodedPictures::Shared().KeptBytes() == 0; }, 30000));
        const int64_t after = residentBytes();
        EXPECT_LT(after - before, int64_t(20) << 20)
            << "resident before " << (before >> 20) << " MB, after " << (after >> 20) << " MB";
    }
};

TEST_F(JobMemoryTest, APrintGivesItsMemoryBackWhenItEnds) {
    if (!qEnvironmentVariableIsSet(kChildJob))
        return runChild("print");
    ApplyPictureMemorySettings();
    checkJobGivesMemoryBack([](TMakeUp& makeUp) {
        const TPrintResult result = PrintMakeUp(&makeUp, true);
        QFile::remove(result.PdfFile);
        return result.Outcome == TPrintOutcome::Printed;
    });
}

TEST_F(JobMemoryTest, AnExportGivesItsMemoryBackWhenItEnds) {
    if (!qEnvironmentVariableIsSet(kChildJob))
        return runChild("export");
    ApplyPictureMemorySettings();
    checkJobGivesMemoryBack([this](TMakeUp& makeUp) {
        const TPressRequest request{m_files.path(), QStringLiteral("Ready"), true, TPressFormat::Tif, 300, true};
        return SaveMakeUpForPress(makeUp, request).Saved;
    });
}

} // namespace
