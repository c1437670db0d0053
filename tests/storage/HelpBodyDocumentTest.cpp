// The pictures of a help body come only from the body's own folder, within the
// page's pixel budget: any other name, and a pipe or a device of the folder,
// shows an empty picture without being read.

#include "storage/help/HelpBodyDocument.h"

#include "foundation/pictures/VelPNG.h"
#include "tests/support/TestFolder.h"

#include <QFile>
#include <QImage>
#include <QUrl>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>

namespace {

class HelpBodyDocumentTest : public testing::Test {
protected:
    HelpBodyDocumentTest() {
        m_folder.mkdir(QStringLiteral("p0001"));
        // A size of 3 x 2 tells a picture that was read from the 1 x 1 empty one, and its 6 pixels
        // are what the budget test counts with.
        TFastDIB picture(3, 2, 32);
        SavePngFile(picture, m_folder.file(QStringLiteral("p0001/pic.png")));
        SavePngFile(picture, m_folder.file(QStringLiteral("outside.png")));
        ::mkfifo(QFile::encodeName(m_folder.file(QStringLiteral("p0001/pipe.png"))).constData(), 0600);
        // This device delivers bytes without end, and the pipe above has no writer, so reading
        // either of them would hang the test.
        QFile::link(QStringLiteral("/dev/zero"), m_folder.file(QStringLiteral("p0001/zero.png")));
        QFile::link(m_folder.file(QStringLiteral("outside.png")), m_folder.file(QStringLiteral("p0001/link.png")));
        document.SetFolder(m_folder.file(QStringLiteral("p0001")));
    }
    // Asks the way the layout does, through QTextDocument::resource, so it works for a clone of
    // the body as well.
    QSize PictureSize(QTextDocument& from, const QString& name) {
        return from.resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().size();
    }
    QString Outside() const { return m_folder.file(QStringLiteral("outside.png")); }

    TLBodyDocument document;

private:
    TestFolder m_folder;
};

TEST_F(HelpBodyDocumentTest, PicturesComeOnlyFromTheBodysFolder) {
    const QSize empty(1, 1);
    EXPECT_EQ(PictureSize(document, QStringLiteral("pic.png")), QSize(3, 2));
    EXPECT_EQ(PictureSize(document, QStringLiteral("link.png")), QSize(3, 2)) << "a link to a picture file is one";
    // Besides names that lead out of the folder, this covers files in it that are not regular
    // ones, a file that does not exist, and the good picture's name with a query added.
    for (const QString& name :
         {QStringLiteral("pipe.png"), QStringLiteral("zero.png"), QStringLiteral("missing.png"), Outside(),
          QUrl::fromLocalFile(Outside()).toString(), QStringLiteral("../outside.png"), QStringLiteral("/dev/zero"),
          QStringLiteral("http://example.com/pic.png"), QStringLiteral("pic.png?x=1")})
        EXPECT_EQ(PictureSize(document, name), empty) << name.toStdString();
    // Resources other than pictures come back empty, even when the file named exists.
    EXPECT_EQ(document.resource(QTextDocument::StyleSheetResource, QUrl(Outside())).toByteArray(), QByteArray());
}

TEST_F(HelpBodyDocumentTest, ABodyLaysOutItsPicturesAndItsCloneTakesNoOtherPath) {
    document.setHtml(
        QStringLiteral("<p><img src=\"pic.png\"><img src=\"pipe.png\"><img src=\"%1\"></p>").arg(Outside()));
    // Asking for the size forces a layout, which requests all three pictures; that it returns
    // shows that the pipe was not waited for.
    EXPECT_GT(document.size().width(), 0);
    // The clone is a plain QTextDocument, which asks its parent document for resources, so the
    // body's rule still decides.
    std::unique_ptr<QTextDocument> narrow(document.clone(&document));
    EXPECT_EQ(PictureSize(*narrow, Outside()), QSize(1, 1));
    EXPECT_EQ(PictureSize(*narrow, QStringLiteral("pic.png")), QSize(3, 2));
}

TEST_F(HelpBodyDocumentTest, PicturesTakeTheirPixelsFromThePagesBudget) {
    // The first picture takes 6 of the 10 pixels and leaves 4. Asking for it again costs nothing,
    // and the link, needing 6 more, is refused without lowering what is left.
    THelpPixelBudget budget(10);
    document.SetPixelBudget(&budget);
    EXPECT_EQ(PictureSize(document, QStringLiteral("pic.png")), QSize(3, 2));
    EXPECT_EQ(budget.Left(), 4);
    EXPECT_EQ(PictureSize(document, QStringLiteral("pic.png")), QSize(3, 2)) << "read once";
    EXPECT_EQ(budget.Left(), 4);
    EXPECT_EQ(PictureSize(document, QStringLiteral("link.png")), QSize(1, 1)) << "6 pixels are not left";
    EXPECT_EQ(budget.Left(), 4);
}

} // namespace
