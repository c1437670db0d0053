// "What is this?" offscreen: a click on a label inside a panel opens the
// panel's page; a control without a keyword plays the "no help" sound; Escape
// and losing the focus end the mode; the cursor is restored on every way out
// and the click never reaches the control.

#include "HelpSiteFixture.h"
#include "storage/help/ContextHelp.h"
#include "storage/help/HelpPageView.h"
#include "storage/help/HelpWindow.h"

#include "foundation/controls/HelpKeyword.h"
#include "foundation/lib_Sounds.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Both ways of playing add the path to a list that lives in the fixture, so a test can read which
// sounds were asked for without any being heard. The output holds only a reference to that list,
// which must outlive it.
class RecordingOutput final : public TSoundOutput {
public:
    explicit RecordingOutput(QStringList& played) : m_played(played) {}
    void Play(const QString& path) override { m_played << path; }
    void PlayAndWait(const QString& path) override { m_played << path; }
    void Stop() override {}

private:
    QStringList& m_played;
};

class ContextHelpTest : public testing::Test {
protected:
    // The keyword S2 leads to page 7 in two steps: the names file maps 7 to S2, and the page
    // itself lies in the folder numbered 7. Only the panel carries S2; the label and the button
    // get no keyword here.
    ContextHelpTest() {
        m_oldProgramDir = qgetenv("BRINDLE_PROGRAM_DIR");
        qputenv("BRINDLE_PROGRAM_DIR", m_program.path().toUtf8());
        const QString folder = QStringLiteral("Storage/Help.site/p") + HelpNumberText(7);
        m_program.mkdir(folder);
        m_program.write(folder + QStringLiteral("/page.lx"), HelpFileBytes({QStringLiteral("page-height=100")}));
        m_program.write(QStringLiteral("Storage/Help.site/internet_page_names.lx"), "7=S2\r\n");
        m_sounds.write(QStringLiteral("sounds_list.txt"), "WAVE_02__NOHELP=nohelp.wav\r\n");
        m_sounds.write(QStringLiteral("nohelp.wav"), "RIFF");
        m_oldSounds = SoundPlayer().Folder();
        SoundPlayer().SetFolder(m_sounds.path());
        SoundPlayer().SetOutput(std::make_unique<RecordingOutput>(played));

        workbench.setGeometry(50, 50, 600, 400);
        panel = new QWidget(&workbench);
        panel->setGeometry(10, 10, 300, 200);
        SetHelpKeyword(panel, QStringLiteral("S2"));
        label = new QLabel(QStringLiteral("Colours"), panel);
        label->setGeometry(20, 20, 100, 30);
        button = new QPushButton(QStringLiteral("Plain"), &workbench);
        button->setGeometry(400, 10, 100, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        workbench.show();
        SetHelpReferenceWindow(&workbench);
        HelpHistory().Clear();
    }
    // The help is closed and deferred deletions are carried out while the workbench still exists.
    // The recording output must be replaced here, because the played list it refers to is
    // destroyed once the body ends.
    ~ContextHelpTest() override {
        CloseHelp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHelpReferenceWindow(nullptr);
        SoundPlayer().SetOutput(CreateSystemSoundOutput());
        SoundPlayer().SetFolder(m_oldSounds);
        // qgetenv gives a null array for a variable that was not set, so the variable is then
        // removed again instead of being left behind as an empty one.
        if (m_oldProgramDir.isNull())
            qunsetenv("BRINDLE_PROGRAM_DIR");
        else
            qputenv("BRINDLE_PROGRAM_DIR", m_oldProgramDir);
    }

    // The deferred deletions are delivered by hand, because the tests run no event loop of their
    // own; without this, objects released by the click could still be there when the checks run.
    static void ClickOn(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QWidget workbench;
    QWidget* panel;
    QLabel* label;
    QPushButton* button;
    int buttonClicks = 0;
    QStringList played;

private:
    TestFolder m_program;
    TestFolder m_sounds;
    QByteArray m_oldProgramDir;
    QString m_oldSounds;
};

} // namespace

TEST_F(ContextHelpTest, ALabelInAPanelOpensThePanelsPage) {
    StartContextHelp();
    EXPECT_TRUE(ContextHelpActive());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    ClickOn(label);
    EXPECT_FALSE(ContextHelpActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_NE(HelpWindow(), nullptr);
    ASSERT_NE(CurrentPageView(), nullptr);
    // The label has no keyword, so 7 can only have come from its parent, the panel, whose S2 the
    // names file gives to page 7.
    EXPECT_EQ(CurrentPageView()->Page()->Number(), 7);
    EXPECT_FALSE(HelpWindow()->DontShowOffered()) << "the user asked for it";
}

TEST_F(ContextHelpTest, AControlWithoutAKeywordPlaysTheNoHelpSoundAndIsNotClicked) {
    StartContextHelp();
    ClickOn(button);
    EXPECT_EQ(buttonClicks, 0);
    ASSERT_EQ(played.size(), 1);
    EXPECT_TRUE(played[0].endsWith(QStringLiteral("nohelp.wav")));
    EXPECT_EQ(HelpWindow(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The same click now reaches the button, which also shows that the zero above came from the
    // mode and not from a click that missed.
    ClickOn(button);
    EXPECT_EQ(buttonClicks, 1) << "the mode is over";
}

TEST_F(ContextHelpTest, EscapeAndLosingTheFocusEndTheModeWithoutAPage) {
    StartContextHelp();
    QTest::keyClick(&workbench, Qt::Key_Escape);
    EXPECT_FALSE(ContextHelpActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    StartContextHelp();
    StartContextHelp(); // a second start replaces the first, one cursor only
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(ContextHelpActive());
    // Override cursors form a stack in Qt. Had the second start pushed another one, a single
    // restore would leave the first in place and this would not be null.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ClickOn(label);
    EXPECT_EQ(HelpWindow(), nullptr);
    EXPECT_TRUE(played.isEmpty());
}
