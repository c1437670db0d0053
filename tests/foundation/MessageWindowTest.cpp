// The message window: one skinned window for the messages the user must see.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/VelAnimationForButton.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/MessageWindowBase.h"
#include "foundation/controls/MessageWindow.h"
#include "foundation/lib_Sounds.h"
#include "tests/support/TestFolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

using namespace testing_controls;

namespace {

const QString kShort = QStringLiteral("Printer is not set");
const QString kLong = QStringLiteral(
    "Page Setup is not specified. Go to Step V and specify the number of business cards you want to print. ");

QRect WorkArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Takes the window's present size, so it must be called after any resize. The area leaves out
// panels and may not begin at 0, hence its own x and y are added. A window 433 wide in an area
// 1920 wide from x = 0 goes to (1920 - 433) / 2 = 743, rounded down.
QPoint CentredOrigin(const QWidget* window) {
    const QRect area = WorkArea();
    return {area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2};
}

// Null when the window has no label of that name. The tests use the result unchecked, so a renamed
// label would crash them rather than fail them.
TVelElHTMLLabel* TextLabel(QWidget* window) {
    return window->findChild<TVelElHTMLLabel*>(QStringLiteral("text_label"));
}

// Both the type and the object name must match: a control of another class under the right name
// gives null.
template <class T>
T* Part(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Frees what a test left open: the message window, and windows released with
// deleteLater.
void FlushWindows() {
    if (OpenMessageWindow())
        delete OpenMessageWindow();
    // No event loop runs between the tests, so deferred deletes have to be sent by hand. Otherwise
    // a window closed in one test would live on into the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Records the sounds the one player plays.
class RecordingOutput final : public TSoundOutput {
public:
    // Keeps a reference to the test's own list, so the player must be given another output before
    // that list goes out of scope.
    explicit RecordingOutput(QStringList& played) : m_played(played) {}
    void Play(const QString& path) override { m_played << path; }
    void PlayAndWait(const QString& path) override { m_played << path; }
    void Stop() override {}

private:
    QStringList& m_played;
};

class MessageWindows : public testing::Test {
protected:
    void SetUp() override { RegisterMessageWindowClass<TMessageWindow>(); }
    void TearDown() override {
        FlushWindows();
        // The registered kind outlives a test, and some tests replace it with an empty factory or
        // one of their own. Registering it again keeps their choice from leaking out of this
        // fixture.
        RegisterMessageWindowClass<TMessageWindow>();
    }
};

} // namespace

TEST_F(MessageWindows, NothingShowsBeforeAWindowKindIsRegistered) {
    // With an empty factory there is no window to create, so showing, changing and closing must
    // each pass quietly without one.
    RegisterMessageWindowClass(TMessageWindowFactory());
    ShowMessageWindow(kShort);
    SetMessageText(kShort);
    CloseMessageWindow();
    EXPECT_EQ(OpenMessageWindow(), nullptr);
}

TEST_F(MessageWindows, AMessageShowsCentredOnTopWithoutTakingTheFocus) {
    ShowMessageWindow(kShort);
    TMessageWindowBase1* window = OpenMessageWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(TextLabel(window)->Caption(), kShort);
    EXPECT_EQ(window->size(), QSize(433, 265));
    EXPECT_EQ(window->pos(), CentredOrigin(window));

    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(window->isModal());
    EXPECT_NE(QApplication::activeWindow(), window);

    // Shaped by its frame: the rounded corners are cut away, the middle is not.
    const QRegion shape = window->mask();
    // The corners are the outermost pixels of a 433 x 265 window: counted from 0, the last column
    // is 432 and the last row 264.
    for (QPoint corner : {QPoint(0, 0), QPoint(432, 0), QPoint(0, 264), QPoint(432, 264)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(shape.contains(QPoint(216, 132)));

    // The frame: its close button with its hint, the title, and the lamps,
    // blinking and lit from the start.
    auto* close = Part<TVelImgBtn>(window, "close_button");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isVisible());
    EXPECT_EQ(close->Hint(), QStringLiteral("Close message"));
    EXPECT_EQ(Part<TVelElHTMLLabel>(window, "header_label")->Caption(), QStringLiteral("MESSAGE"));
    auto* base = qobject_cast<TMessageWindowBase*>(window);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->LeftLamp().Running());
    EXPECT_TRUE(base->RightLamp().Running());
    EXPECT_EQ(base->LeftLamp().Interval(), 300);
    EXPECT_FALSE(base->LeftLight()->Pic().IsEmpty());
    // A copy to compare with. Ticking by hand then steps the lamp without waiting for its
    // interval, so the check does not depend on timing.
    const QImage before = base->LeftLight()->Pic().Image();
    base->LeftLamp().Tick();
    base->LeftLamp().Tick();
    EXPECT_NE(base->LeftLight()->Pic().Image(), before);

    // The help window's controls stay hidden.
    for (const char* hidden : {"back_button", "forward_button", "dont_show_button", "dont_show_label"})
        EXPECT_FALSE(Part<QWidget>(window, hidden)->isVisible()) << hidden;
}

// Once the program has its main window, a message floats above it (a window
// manager keeps it there, also when that window fills the screen) and no
// longer above other programs; a message shown before that window came
// floats above it once it is on the screen.
TEST_F(MessageWindows, AMessageFloatsAboveTheWindowItBelongsTo) {
    QWidget workbench;
    workbench.setGeometry(0, 0, 800, 600);
    ShowMessageWindow(kShort);
    QPointer<TMessageWindowBase1> window = OpenMessageWindow();
    ASSERT_NE(window, nullptr);

    // The owner is set before it is shown, when it has no native window yet. The open message can
    // therefore get its transient parent only once the owner appears, which is what the two lines
    // below bring about.
    TMessageBox::Instance().SetOwnerWindow(&workbench);
    workbench.show();
    QCoreApplication::processEvents();
    // Captures by reference, so after the pointer is set to the fresh window further down, the
    // same checks apply to that one.
    const auto floatsAboveWorkbench = [&] {
        EXPECT_EQ(window->windowType(), Qt::Tool);
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowHandle()->transientParent(), workbench.windowHandle());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->pos(), CentredOrigin(window));
    };
    floatsAboveWorkbench();

    // The next message, in the same window or a fresh one, does too.
    ShowMessageWindow(kLong);
    floatsAboveWorkbench();
    CloseMessageWindow();
    // Destroys the closed window now, so that the next message has to build a new one while its
    // owner is already on the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShowMessageWindow(kShort);
    window = OpenMessageWindow();
    floatsAboveWorkbench();
    // The message box is shared and the workbench is a local of this test, so it must be forgotten
    // before it is destroyed.
    TMessageBox::Instance().SetOwnerWindow(nullptr);
}

TEST_F(MessageWindows, ASecondMessageReusesTheWindowAndFitsItsHeight) {
    ShowMessageWindow(kShort);
    QPointer<TMessageWindowBase1> window = OpenMessageWindow();
    TVelElHTMLLabel* label = TextLabel(window);

    // A long text grows the window downwards by the label's extra height; the
    // label keeps its place and width.
    const QString longText = kLong.repeated(6);
    ShowMessageWindow(longText);
    ASSERT_EQ(OpenMessageWindow(), window.data());
    // 361 is the label's width and 153 its usual height, so the text has to be taller than 153 for
    // the growth to be tested at all. For a text 200 high the label becomes 212 and the window 265
    // + 212 - 153 = 324.
    const int textHeight = label->TextSize(361).height();
    ASSERT_GT(textHeight, 153);
    const int grown = textHeight + 12; // the text keeps some room below it
    EXPECT_EQ(label->geometry(), QRect(32, 56, 361, grown));
    EXPECT_EQ(label->Layout(), tlTop);
    EXPECT_EQ(window->height(), 265 + grown - 153);
    EXPECT_EQ(window->pos(), CentredOrigin(window));
    EXPECT_FALSE(window->mask().contains(QPoint(0, window->height() - 1))); // shape follows

    // Back to a short text: the window shrinks to its own size and no lower,
    // however often it is reused.
    for (int round = 0; round < 2; ++round) {
        ShowMessageWindow(kShort);
        EXPECT_EQ(window->height(), 265);
        EXPECT_EQ(label->geometry(), QRect(32, 56, 361, 153));
        EXPECT_EQ(label->Layout(), tlCenter);
        EXPECT_EQ(window->pos(), CentredOrigin(window));
        // Growing again must give the same height as the first time. If the extra height were
        // added to what an earlier message left behind, the window would creep taller with each
        // round.
        ShowMessageWindow(longText);
        EXPECT_EQ(window->height(), 265 + grown - 153);
    }
    EXPECT_EQ(label->Caption(), longText);
}

TEST_F(MessageWindows, TextIsPlainAndLineEndsBreakLines) {
    // The displayed text must equal the input character for character: tags are not applied, and
    // neither a bare ampersand nor an entity is decoded.
    ShowMessageWindow(QStringLiteral("Card <b>one</b> & file &amp;1.txt"));
    TVelElHTMLLabel* label = TextLabel(OpenMessageWindow());
    EXPECT_FALSE(label->IsHTML());
    EXPECT_EQ(label->DisplayText(), QStringLiteral("Card <b>one</b> & file &amp;1.txt"));

    ShowMessageWindow(QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(label->DisplayText(), QStringLiteral("first\nsecond"));
    // Measured before the text is replaced. Both texts are measured at the same width, so the
    // greater height comes from the line break alone. The label stays valid because the open
    // window is reused.
    const int twoLines = label->TextSize(361).height();
    SetMessageText(QStringLiteral("first second"));
    EXPECT_GT(twoLines, label->TextSize(361).height());
}

TEST_F(MessageWindows, AMessageTallerThanTheScreenKeepsHeaderAndCloseButtonOnIt) {
    QString huge;
    for (int line = 1; line <= 400; ++line)
        huge += QStringLiteral("Line %1\r\n").arg(line);
    ShowMessageWindow(huge);
    TMessageWindowBase1* window = OpenMessageWindow();
    const QRect area = WorkArea();
    EXPECT_LE(window->height(), area.height());
    auto* close = Part<TVelImgBtn>(window, "close_button");
    auto* header = Part<TVelTripleCImage>(window, "top_border_image");
    // Child positions are relative to the parent while the work area is in screen coordinates, so
    // both rectangles are mapped before they are compared.
    const QRect closeOnScreen(close->mapToGlobal(QPoint(0, 0)), close->size());
    const QRect headerOnScreen(header->mapToGlobal(QPoint(0, 0)), header->size());
    EXPECT_TRUE(area.contains(closeOnScreen));
    EXPECT_TRUE(area.contains(headerOnScreen));
    // The text is cut above the bottom frame, never drawn over it.
    TVelElHTMLLabel* label = TextLabel(window);
    // In an uncut window this holds with 7 pixels to spare: the usual label ends at 56 + 153 - 1 =
    // 208, and 265 - 50 = 215. Growth adds the same amount to both sides, so only cutting the
    // window without the label could break it.
    EXPECT_LE(label->geometry().bottom(), window->height() - 50);
}

TEST_F(MessageWindows, ClosingPlaysTheCloseSoundAndTheNextMessageOpensAFreshWindow) {
    TestFolder sounds;
    sounds.write(QStringLiteral("sounds_list.txt"), "WAVE_MESSAGE_BOX__CANDLE_BUTTON=close.wav\r\n");
    sounds.write(QStringLiteral("close.wav"), "RIFF");
    QStringList played;
    // The player is shared by the whole program, so its folder is kept here and put back at the
    // end, along with a system output.
    const QString oldFolder = SoundPlayer().Folder();
    SoundPlayer().SetFolder(sounds.path());
    SoundPlayer().SetOutput(std::make_unique<RecordingOutput>(played));

    ShowMessageWindow(kShort);
    QPointer<TMessageWindowBase1> first = OpenMessageWindow();
    auto* close = Part<TVelImgBtn>(first, "close_button");
    Enter(close);
    Click(close, {18, 18});
    // Comparing the whole list shows more than the close sound: opening the window and moving onto
    // the button played nothing, and the click played once.
    EXPECT_EQ(played, QStringList{sounds.file(QStringLiteral("close.wav"))});
    // The window cannot be destroyed within the click, because its own button is still handling
    // it. It is hidden and forgotten at once, and freed only when the deferred deletes are sent.
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(OpenMessageWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    ShowMessageWindow(kLong);
    EXPECT_NE(OpenMessageWindow(), nullptr);
    EXPECT_TRUE(OpenMessageWindow()->isVisible());

    SoundPlayer().SetOutput(CreateSystemSoundOutput());
    SoundPlayer().SetFolder(oldFolder);
}

TEST_F(MessageWindows, OnLargeFontScreensTheFrameTextIsNotBold) {
    const QByteArray old = qgetenv("BRINDLE_SCREEN_PPI");
    for (const auto& [ppi, bold] : {std::pair{"96", true}, std::pair{"120", false}}) {
        qputenv("BRINDLE_SCREEN_PPI", ppi);
        // Built anew in each round, after the variable is set, so that its fonts are chosen for
        // that resolution.
        TMessageWindow window;
        EXPECT_EQ(window.font().bold(), bold) << ppi;
        EXPECT_EQ(window.TextLabel()->font().bold(), bold) << ppi;
    }
    qputenv("BRINDLE_SCREEN_PPI", old);
}

TEST_F(MessageWindows, TheFrameMovesTheWindowAndOnlyTheHelpFrameResizesByItsGrip) {
    const QPoint start(60, 70);
    TMessageWindowBase help;
    help.AttachHandlers();
    ShowExposed(help);
    help.move(start);
    auto* bottom = help.BottomBorder();
    // In the bottom border's own coordinates, 5 pixels in from its right and lower edges.
    const QPoint grip(bottom->width() - 5, bottom->height() - 5);
    ASSERT_TRUE(help.InGrip(grip.x(), grip.y()));
    EXPECT_FALSE(help.InGrip(bottom->width() / 2, 20));

    // The cursor tells what a press would do.
    Move(bottom, grip);
    EXPECT_EQ(bottom->cursor().shape(), Qt::SizeFDiagCursor);
    Move(bottom, {bottom->width() / 2, 20});
    EXPECT_EQ(bottom->cursor().shape(), Qt::SizeAllCursor);

    // Sizing by the grip: the corner follows the mouse; the shape follows.
    Press(bottom, grip);
    Move(bottom, grip + QPoint(50, 30), Qt::LeftButton);
    Release(bottom, grip + QPoint(50, 30));
    // The drag of (50, 30) is added to the size: 433 + 50 = 483 and 265 + 30 = 295. The top-left
    // corner stays where it was.
    EXPECT_EQ(help.size(), QSize(483, 295));
    EXPECT_EQ(help.pos(), start);
    EXPECT_FALSE(help.mask().contains(QPoint(482, 294)));
    EXPECT_TRUE(help.mask().contains(QPoint(482, 150)));
    // Never below its own size.
    Press(help.BottomBorder(), {help.BottomBorder()->width() - 5, 45});
    // Going from y = 45 to -300 asks for 345 pixels less than a height of 295, which would be
    // negative. The size must stop at 433 x 265.
    Move(help.BottomBorder(), {-300, -300}, Qt::LeftButton);
    Release(help.BottomBorder(), {-300, -300});
    EXPECT_EQ(help.size(), QSize(433, 265));

    // The title moves it, with the left button only.
    auto* title = help.HeaderLabel();
    Press(title, {10, 10});
    Move(title, {30, 25}, Qt::LeftButton);
    Release(title, {30, 25});
    EXPECT_EQ(help.pos(), start + QPoint(20, 15));
    // If this drag counted, it would add (30, 30) to the position reached above.
    Press(title, {10, 10}, Qt::RightButton);
    Move(title, {40, 40}, Qt::RightButton);
    EXPECT_EQ(help.pos(), start + QPoint(20, 15));

    // The message window's bottom frame moves it instead, grip or not.
    TMessageWindow message;
    ShowExposed(message);
    message.move(start);
    auto* frame = message.BottomBorder();
    // Starts at the spot that resizes the help window. The mouse travels (50, 30), which must show
    // up in the position and leave the size alone.
    Press(frame, {frame->width() - 5, 45});
    Move(frame, {frame->width() + 45, 75}, Qt::LeftButton);
    Release(frame, {frame->width() + 45, 75});
    EXPECT_EQ(message.size(), QSize(433, 265));
    EXPECT_EQ(message.pos(), start + QPoint(50, 30));
}

TEST_F(MessageWindows, MissingSkinPicturesNeverKeepAMessageFromShowing) {
    // A window whose every picture, lamp frame included, is missing.
    RegisterMessageWindowClass([]() -> TMessageWindowBase1* {
        auto* window = new TMessageWindow();
        for (auto* image : window->findChildren<TVelCImage*>())
            image->SetPicResource(QStringLiteral("NO_SUCH_PICTURE"));
        for (auto* image : window->findChildren<TVelTripleCImage*>())
            image->SetPicResource(QStringLiteral("NO_SUCH_FRAME"));
        // The lamps are buttons too, so this loop also empties their pictures. Each button passes
        // through an unknown name, an empty name and an empty picture, and must survive all three.
        for (auto* button : window->findChildren<TVelImgBtn*>()) {
            button->SetPicResource(QStringLiteral("NO_SUCH_BUTTON"));
            button->SetPicResource(QString());
            button->SetPic(TPicture());
        }
        return window;
    });
    ShowMessageWindow(kShort);
    TMessageWindowBase1* window = OpenMessageWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Nothing is cut away, and the text is drawn.
    EXPECT_TRUE(window->mask().contains(QPoint(0, 0)));
    TVelElHTMLLabel* label = TextLabel(window);
    const QImage shot = Shot(label);
    // Counts the pixels with a blue value below 140 as text. Asking for more than 30 keeps a few
    // stray dark pixels from passing as a message.
    int textPixels = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            textPixels += qBlue(shot.pixel(x, y)) < 140 ? 1 : 0;
    EXPECT_GT(textPixels, 30);

    // No frame is found under this prefix, although four are asked for. Starting and ticking must
    // cope with an empty list, where stepping round by the frame count would divide by zero.
    TAnimationForButton noFrames(Part<TVelImgBtn>(window, "left_light"), QStringLiteral("NO_LAMP_"), 4);
    EXPECT_EQ(noFrames.FrameCount(), 0);
    noFrames.Start();
    noFrames.Tick();
    CloseMessageWindow();
    EXPECT_EQ(OpenMessageWindow(), nullptr);
}
