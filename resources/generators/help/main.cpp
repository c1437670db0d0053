// Writes the program's help site into <storage>/Help.site and the tutorial into
// <storage>/Tutorial: one folder a page with its page file, a title picture, a
// text and, on some pages, a wallpaper; and the names file that maps each
// keyword to its page (shorter keywords first, so that a keyword never selects
// the page of a longer one that holds it).
#include "HelpPages.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

constexpr int kPageWidth = 540;
constexpr int kTitleHeight = 56;
constexpr int kTextTop = 72;

QString Number(int number) {
    return QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QByteArray KeyFile(const QStringList& lines) {
    QByteArray bytes = "file-type=Lanternix file\r\nversion=1.1\r\n";
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// The title band: a soft gradient with the title over it.
QImage TitlePicture(const QString& title, bool banner) {
    QImage image(kPageWidth - 20, kTitleHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, image.width(), 0);
    gradient.setColorAt(0, banner ? QColor(0x2a, 0x5d, 0x8f) : QColor(0x3d, 0x6e, 0x96));
    gradient.setColorAt(1, banner ? QColor(0x7f, 0xb2, 0xd9) : QColor(0x9c, 0xbf, 0xda));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    for (int i = 0; i < 4; ++i)
        painter.drawEllipse(QPointF(image.width() - 60 - i * 70, kTitleHeight / 2.0), 34.0 - i * 6, 34.0 - i * 6);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(image.rect().adjusted(18, 0, -18, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
    return image;
}

// A quiet paper texture for the wallpaper.
QImage WallpaperTile() {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(QColor(0xfb, 0xf8, 0xf2));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xee, 0xe6, 0xd8), 1));
    for (int i = -64; i < 64; i += 16)
        painter.drawLine(i, 64, i + 64, 0);
    return image;
}

// The page's links: "page:Keyword" becomes the site's page link "1" + number.
QString LinkedBody(QString body, const std::map<QString, int>& numbers) {
    static const QRegularExpression link(QStringLiteral("href=\"page:([^\"]+)\""));
    QString out;
    qsizetype last = 0;
    for (auto it = link.globalMatch(body); it.hasNext();) {
        const auto match = it.next();
        out += body.mid(last, match.capturedStart() - last);
        const auto found = numbers.find(match.captured(1));
        out += QStringLiteral("href=\"1%1\"").arg(found == numbers.end() ? 1 : found->second);
        last = match.capturedEnd();
    }
    out += body.mid(last);
    return QStringLiteral("<html><body style=\"font-family:'Liberation Sans'; font-size:11pt; color:#233\">") +
           out + QStringLiteral("</body></html>");
}

// The page's picture of the program, made as wide as the text; null when the
// page has none.
QImage PagePicture(const QString& file) {
    if (file.isEmpty())
        return {};
    const QImage picture(QStringLiteral(BRINDLE_HELP_PICTURES "/") + file);
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read the picture %s\n", qPrintable(file));
        return {};
    }
    const int width = std::min(picture.width(), kPageWidth - 40);
    return picture.scaledToWidth(width, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

bool WritePage(const QString& site, int number, const THelpPageText& page, const std::map<QString, int>& numbers) {
    const QString folder = site + QStringLiteral("/p") + Number(number);
    if (!QDir().mkpath(folder))
        return false;
    const QImage picture = PagePicture(page.Picture);
    if (!page.Picture.isEmpty() && picture.isNull())
        return false;
    const int textTop = picture.isNull() ? kTextTop : kTextTop + picture.height() + 16;
    QStringList lines = {QStringLiteral("page-name=") + page.Title,
                         QStringLiteral("internet-page-name=") + page.Keyword,
                         QStringLiteral("cfue=3"),
                         QStringLiteral("page-width=%1").arg(kPageWidth),
                         QStringLiteral("page-height=%1").arg(textTop + 60),
                         QStringLiteral("page-color=15988214"), // a warm white
                         QStringLiteral("fill-background=1")};
    if (page.Wallpaper) {
        lines << QStringLiteral("wp-orig_file_ext=.png") << QStringLiteral("wp-show=1")
              << QStringLiteral("wp-el-width=64") << QStringLiteral("wp-el-height=64");
        if (!WallpaperTile().save(folder + QStringLiteral("/page_wp_op.png")))
            return false;
    }
    lines << QStringLiteral("image=1") << QStringLiteral("text=2");
    if (!picture.isNull())
        lines << QStringLiteral("image=3");
    // The window: a column in the middle of the workbench, at least 460 high.
    if (!WriteFile(folder + QStringLiteral("/page.dsk"),
                   KeyFile({QStringLiteral("left=0"), QStringLiteral("top=40"), QStringLiteral("right=0"),
                            QStringLiteral("bottom=-40"), QStringLiteral("min-height=460")})))
        return false;
    bool ok = WriteFile(folder + QStringLiteral("/page.lx"), KeyFile(lines));
    ok = ok && WriteFile(folder + QStringLiteral("/i0001.lx"),
                         KeyFile({QStringLiteral("left=10"), QStringLiteral("top=8"),
                                  QStringLiteral("width=%1").arg(kPageWidth - 20),
                                  QStringLiteral("height=%1").arg(kTitleHeight), QStringLiteral("orig-file-ext=.png"),
                                  QStringLiteral("shadow=%1").arg(page.Banner ? 1 : 0),
                                  QStringLiteral("shadow-len=4"), QStringLiteral("shadow-blur=4"),
                                  QStringLiteral("shadow-color=8421504")}));
    ok = ok && TitlePicture(page.Title, page.Banner).save(folder + QStringLiteral("/i0001op.png"));
    if (!picture.isNull()) {
        ok = ok &&
             WriteFile(folder + QStringLiteral("/i0003.lx"),
                       KeyFile({QStringLiteral("left=%1").arg((kPageWidth - picture.width()) / 2),
                                QStringLiteral("top=%1").arg(kTextTop), QStringLiteral("width=%1").arg(picture.width()),
                                QStringLiteral("height=%1").arg(picture.height()), QStringLiteral("orig-file-ext=.png"),
                                QStringLiteral("shadow=1"), QStringLiteral("shadow-len=4"),
                                QStringLiteral("shadow-blur=4"), QStringLiteral("shadow-color=8421504")}));
        ok = ok && picture.save(folder + QStringLiteral("/i0003op.png"));
    }
    ok = ok && WriteFile(folder + QStringLiteral("/t0002.lx"),
                         KeyFile({QStringLiteral("left=20"), QStringLiteral("top=%1").arg(textTop),
                                  QStringLiteral("width=%1").arg(kPageWidth - 40), QStringLiteral("height=40")}));
    ok = ok && WriteFile(folder + QStringLiteral("/t0002tx.rvd"), LinkedBody(page.Body, numbers).toUtf8());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: brindle_help_generator <storage folder>\n");
        return 2;
    }
    const QString storage = QString::fromLocal8Bit(argv[1]);
    const QString site = storage + QStringLiteral("/Help.site");
    QDir(site).removeRecursively();
    if (!QDir().mkpath(site) || !QDir().mkpath(storage + QStringLiteral("/Tutorial")))
        return 1;

    std::vector<THelpPageText> pages = HelpPages();
    QString map = QStringLiteral("<p>Every page of this help:</p><ul style=\"list-style-type:square\">");
    for (const THelpPageText& page : pages)
        map += QStringLiteral("<li><a href=\"page:%1\">%2</a></li>").arg(page.Keyword, page.Title.toHtmlEscaped());
    map += QStringLiteral("</ul>");
    pages.push_back({QStringLiteral("SiteMap"), QStringLiteral("All help pages"), map, true, false, {}});

    std::map<QString, int> numbers;
    for (size_t i = 0; i < pages.size(); ++i)
        numbers[pages[i].Keyword] = int(i) + 1;
    for (size_t i = 0; i < pages.size(); ++i)
        if (!WritePage(site, int(i) + 1, pages[i], numbers))
            return 1;

    // Shorter keywords first: the viewer takes the first line holding the keyword.
    std::vector<const THelpPageText*> ordered;
    for (const THelpPageText& page : pages)
        ordered.push_back(&page);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return a->Keyword.size() < b->Keyword.size(); });
    QByteArray names;
    for (const THelpPageText* page : ordered)
        names += QStringLiteral("%1=%2\r\n").arg(numbers[page->Keyword]).arg(page->Keyword).toLatin1();
    if (!WriteFile(site + QStringLiteral("/internet_page_names.lx"), names))
        return 1;
    return WriteFile(storage + QStringLiteral("/Tutorial/index.htm"), TutorialPage().toUtf8()) ? 0 : 1;
}
