// The program's own help site, as the build writes it beside the programs:
// every keyword the program opens finds its own page, every page link leads to
// a page of the site, the site map leads to every page, the wallpapers show,
// and pictures of the help window go to the build folder's "screenshots" folder
// to be looked at.

#include "storage/help/ContextHelp.h"
#include "storage/help/HelpBodyViews.h"
#include "storage/help/HelpElementViews.h"
#include "storage/help/HelpPageView.h"
#include "storage/help/HelpWindow.h"

#include "foundation/controls/VelScrollbar.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QtTest/QTest>

#include <set>

#include <gtest/gtest.h>

namespace {

// Every keyword the program asks the help for: the films' help keys, the
// controls' help keywords, the automatic pages and the navigator's buttons.
// clang-format off
const QStringList kKeywords = {
    "Start",  "StartWork",          "About",       "FNoHelp",        "S1",          "S1TemplateWarning",
    "S2",     "S3",                 "S3Color",     "S3Forms",        "S5",          "S5PaperMarkWarning",
    "F3.2.2", "S6",                 "S6SaveForPress", "WBSelectColor", "WBSelectColor2", "WBSnail",
    "WBCardWindow", "WBAddressBook", "WBRecycleBin", "WBHelpWindow", "WBSettings", "WBSendError"};
// clang-format on

QString BuiltStorage() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Storage");
}

void CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

QStringList NamesFileLines() {
    QFile names(BuiltStorage() + QStringLiteral("/Help.site/internet_page_names.lx"));
    if (!names.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(names.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// The page numbers the names file lists.
std::set<int> SitePages() {
    std::set<int> pages;
    for (const QString& line : NamesFileLines())
        pages.insert(line.section(QLatin1Char('='), 0, 0).toInt());
    return pages;
}

// The links of a text or site-map body.
QStringList BodyLinks(TLBodyView& view) {
    QStringList links;
    QTextDocument& document = view.Editor().Document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QString href = it.fragment().charFormat().anchorHref(); !href.isEmpty())
                links << href;
    return links;
}

// The page number of a page link; -1 for any other link.
int LinkedPage(const QString& text) {
    TLLink link;
    ParseLink(nullptr, text, link);
    return link.Kind == TLLinkKind::Page ? link.Target.toInt() : -1;
}

// A copy of the built site in a program folder of its own (pages that grow
// rewrite their files), and a workbench-sized window to show it over.
// The text of every body on the page shown now.
QString ShownPageText() {
    QString text;
    for (TLBodyView* body : CurrentPageView()->findChildren<TLBodyView*>())
        text += body->Editor().Document().toPlainText();
    return text;
}

class HelpSiteTour : public testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(BuiltStorage() + QStringLiteral("/Help.site/internet_page_names.lx")))
            GTEST_SKIP() << "the help site is not built beside the test program";
        CopyTree(BuiltStorage() + QStringLiteral("/Help.site"),
                 m_program.path() + QStringLiteral("/Storage/Help.site"));
        m_oldProgramDir = qgetenv("BRINDLE_PROGRAM_DIR");
        qputenv("BRINDLE_PROGRAM_DIR", m_program.path().toUtf8());
        workbench.setGeometry(40, 40, 1000, 700);
        QPalette palette = workbench.palette();
        palette.setColor(QPalette::Window, QColor(0x4b, 0x5d, 0x6e));
        workbench.setPalette(palette);
        workbench.setAutoFillBackground(true);
        workbench.show();
        SetHelpReferenceWindow(&workbench);
        HelpHistory().Clear();
    }
    void TearDown() override {
        CloseHelp();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetHelpReferenceWindow(nullptr);
        if (m_oldProgramDir.isNull())
            qunsetenv("BRINDLE_PROGRAM_DIR");
        else
            qputenv("BRINDLE_PROGRAM_DIR", m_oldProgramDir);
    }
    // The workbench with the help window over it, as the user sees them.
    void Shoot(const QString& name) {
        QCoreApplication::processEvents();
        QImage shot = workbench.grab().toImage();
        if (THelpWindow* window = HelpWindow()) {
            QPainter painter(&shot);
            painter.drawImage(window->geometry().topLeft() - workbench.geometry().topLeft(), window->grab().toImage());
        }
        const QString path = ScreenshotPath(name);
        QFile::remove(path);
        ASSERT_TRUE(shot.save(path));
    }

    QWidget workbench;

private:
    TestFolder m_program;
    QByteArray m_oldProgramDir;
};

} // namespace

TEST_F(HelpSiteTour, EveryKeywordOpensItsOwnPage) {
    for (const QString& keyword : kKeywords) {
        ShowHelp(keyword, true);
        ASSERT_NE(CurrentPageView(), nullptr) << keyword.toStdString();
        EXPECT_EQ(CurrentPageView()->Page()->InternetName, keyword);
        EXPECT_EQ(HelpWindow()->Keyword(), keyword);
        EXPECT_GT(CurrentPageView()->findChildren<TLElementView*>().size(), 1) << keyword.toStdString();
    }
}

TEST_F(HelpSiteTour, StepSixSaysWhereTheCropMarksAreDrawn) {
    // The print puts the cards edge to edge and draws two strokes along the
    // edges at every corner of a card: crosses where four corners meet.
    ShowHelp(QStringLiteral("S6"), true);
    ASSERT_NE(CurrentPageView(), nullptr);
    const QString text = ShownPageText();
    EXPECT_TRUE(text.contains(QStringLiteral("edge to edge"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("cross"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("outside the cards"))) << text.toStdString();
}

TEST_F(HelpSiteTour, EveryPageLeadsOnByButtonsToPagesOfTheSite) {
    const std::set<int> pages = SitePages();
    ASSERT_GT(pages.size(), kKeywords.size());
    for (const int number : pages) {
        ShowHelpPage(number, true);
        ASSERT_NE(CurrentPageView(), nullptr) << number;
        const QString keyword = CurrentPageView()->Page()->InternetName;
        const auto buttons = CurrentPageView()->findChildren<TLButtonView*>();
        EXPECT_FALSE(buttons.isEmpty()) << keyword.toStdString();
        QStringList links;
        for (TLButtonView* button : buttons)
            links << button->Button().Button().Link;
        for (TLBodyView* body : CurrentPageView()->findChildren<TLBodyView*>())
            links << BodyLinks(*body);
        for (const QString& link : links) {
            if (!link.startsWith(QLatin1Char('1')))
                continue;
            EXPECT_TRUE(pages.count(LinkedPage(link))) << keyword.toStdString() << " " << link.toStdString();
        }
    }
}

TEST_F(HelpSiteTour, TheSiteMapLeadsToEveryPage) {
    const int siteMap = FindHelpPageNumber(NamesFileLines(), QStringLiteral("SiteMap"));
    ShowHelpPage(siteMap, true);
    ASSERT_NE(CurrentPageView(), nullptr);
    std::set<int> listed = {siteMap};
    for (TLBodyView* body : CurrentPageView()->findChildren<TLBodyView*>()) {
        if (body->Element().Kind() != TLElementKind::SiteMap)
            continue;
        for (const QString& link : BodyLinks(*body))
            listed.insert(LinkedPage(link));
    }
    EXPECT_EQ(listed, SitePages());
}

TEST_F(HelpSiteTour, PagesWithAWallpaperShowIt) {
    for (const char* keyword : {"Start", "About", "SiteMap"}) {
        ShowHelp(QString::fromLatin1(keyword), true);
        ASSERT_NE(CurrentPageView(), nullptr) << keyword;
        EXPECT_TRUE(CurrentPageView()->Page()->ShowWallpaper) << keyword;
        EXPECT_GT(CurrentPageView()->WallpaperTile().Width(), 1) << keyword;
    }
}

TEST_F(HelpSiteTour, PressingALinkButtonShowsItsPage) {
    ShowHelp(QStringLiteral("S3"), true);
    ASSERT_NE(CurrentPageView(), nullptr);
    const auto buttons = CurrentPageView()->findChildren<TLButtonView*>();
    ASSERT_FALSE(buttons.isEmpty());
    const int target = LinkedPage(buttons.first()->Button().Button().Link);
    ASSERT_GT(target, 0);
    QTest::mousePress(buttons.first(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(CurrentPageView() && CurrentPageView()->Page()->Number() == target);
    EXPECT_EQ(HelpHistory().Pages().size(), 2u);
}

TEST_F(HelpSiteTour, PicturesOfTheHelpWindow) {
    ShowHelp(QStringLiteral("Start"), false);
    ASSERT_NE(HelpWindow(), nullptr);
    Shoot(QStringLiteral("help-start.png"));
    // The window alone, for the help's own page on it.
    ASSERT_TRUE(HelpWindow()->grab().save(ScreenshotPath(QStringLiteral("help-window.png"))));

    ShowHelp(QStringLiteral("About"), true);
    Shoot(QStringLiteral("help-about.png"));

    ShowHelp(QStringLiteral("S3"), true);
    ShowHelpPage(FindHelpPageNumber(NamesFileLines(), QStringLiteral("SiteMap")), true);
    if (HelpWindow()->Scroller()->isVisible())
        HelpWindow()->Scroller()->SetPosition(HelpWindow()->Scroller()->Max() / 2);
    Shoot(QStringLiteral("help-long-page-scrolled.png"));

    // The pages that show the program's own pictures.
    ShowHelp(QStringLiteral("WBSettings"), true);
    Shoot(QStringLiteral("help-settings.png"));
    ShowHelp(QStringLiteral("WBSendError"), true);
    Shoot(QStringLiteral("help-send-error.png"));

    StartContextHelp();
    Shoot(QStringLiteral("help-what-is-this.png"));
    EXPECT_TRUE(ContextHelpActive());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&workbench, &escape);
    EXPECT_FALSE(ContextHelpActive());
    for (const char* name : {"help-start.png", "help-window.png", "help-about.png", "help-long-page-scrolled.png",
                             "help-settings.png", "help-send-error.png", "help-what-is-this.png"})
        EXPECT_TRUE(QFile::exists(ScreenshotPath(QString::fromLatin1(name)))) << name;
}

// Every page in its window, one picture a page (help-page-<keyword>.png), to
// read each against the window it describes.
TEST_F(HelpSiteTour, PicturesOfEveryPage) {
    for (const int number : SitePages()) {
        ShowHelpPage(number, true);
        ASSERT_NE(HelpWindow(), nullptr);
        QCoreApplication::processEvents();
        const QString name = QStringLiteral("help-page-%1.png").arg(CurrentPageView()->Page()->InternetName);
        ASSERT_TRUE(HelpWindow()->grab().save(ScreenshotPath(name))) << name.toStdString();
    }
}

// The notice the template choice shows tells what happens to the design made
// so far: the template replaces it, and the card window's Undo brings it back.
TEST_F(HelpSiteTour, TheTemplateNoticeSaysUndoBringsTheDesignBack) {
    ShowHelp(QStringLiteral("S1TemplateWarning"), false);
    ASSERT_NE(CurrentPageView(), nullptr);
    const QString text = ShownPageText();
    EXPECT_TRUE(text.contains(QStringLiteral("Undo button brings it back"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("cannot be undone"))) << text.toStdString();
}
