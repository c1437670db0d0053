// Writes the program's help site into <storage>/Help.site and the tutorial into
// <storage>/Tutorial: one folder a page with its page file, a title picture, on
// most pages a picture of the window it describes, a text, link buttons to the
// pages it leads on to and, on some pages, a wallpaper; a page that lists every
// page through the site-map element; and the names file that maps each keyword
// to its page (shorter keywords first, so that a keyword never selects the page
// of a longer one that holds it).
#include "HelpPages.h"
#include "HelpSitePictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

constexpr int kPageWidth = 620;
constexpr int kMargin = 20;
constexpr int kTextWidth = kPageWidth - 2 * kMargin;
constexpr int kTitleHeight = 56;
constexpr int kGap = 14;
// A picture's shadow: its length and blur, and the room the two take.
constexpr int kShadowLength = 4;
constexpr int kShadowBlur = 4;
constexpr int kShadowExtent = kShadowLength + kShadowBlur;
const QString kSiteMapKeyword = QStringLiteral("SiteMap");
const QString kBodyStyle =
    QStringLiteral("<html><body style=\"font-family:'Liberation Sans'; font-size:11pt; color:#233\">");

using TPageNumbers = std::map<QString, int>;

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

QStringList Bounds(const QRect& rect) {
    return {QStringLiteral("left=%1").arg(rect.left()), QStringLiteral("top=%1").arg(rect.top()),
            QStringLiteral("width=%1").arg(rect.width()), QStringLiteral("height=%1").arg(rect.height())};
}

QStringList Shadow() {
    return {QStringLiteral("shadow=1"), QStringLiteral("shadow-len=%1").arg(kShadowLength),
            QStringLiteral("shadow-blur=%1").arg(kShadowBlur), QStringLiteral("shadow-color=8421504")};
}

// The page's links: "page:Keyword" becomes the site's page link "1" + number.
// A keyword no page has is a fault of the pages: the site is not written.
bool LinkBody(QString& body, const TPageNumbers& numbers) {
    static const QRegularExpression link(QStringLiteral("href=\"page:([^\"]+)\""));
    QString out;
    qsizetype last = 0;
    for (auto it = link.globalMatch(body); it.hasNext();) {
        const auto match = it.next();
        const auto found = numbers.find(match.captured(1));
        if (found == numbers.end()) {
            std::fprintf(stderr, "a link to the unknown page %s\n", qPrintable(match.captured(1)));
            return false;
        }
        out += body.mid(last, match.capturedStart() - last);
        out += QStringLiteral("href=\"1%1\"").arg(found->second);
        last = match.capturedEnd();
    }
    body = kBodyStyle + out + body.mid(last) + QStringLiteral("</body></html>");
    return true;
}

// The height the viewer's text box needs for a body at the text's width (the
// viewer grows a box that turns out too low, so this only spares it that).
int BodyHeight(const QString& html, int width) {
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setIndentWidth(15);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    document.setDefaultFont(font);
    document.setHtml(html);
    document.setTextWidth(width - 2);
    return int(std::ceil(document.size().height())) + 1;
}

// One page as it is written: its element files and the lines of its page file.
class TPageWriter {
public:
    TPageWriter(QString folder, const TPageNumbers& numbers) : m_folder(std::move(folder)), m_numbers(numbers) {}

    int Bottom() const { return m_bottom; }
    const QStringList& ElementLines() const { return m_elements; }
    int NextNumber() const { return m_next; }

    bool AddTitle(const QString& title, bool banner) {
        const int number = Take(QStringLiteral("image"));
        QStringList lines = Bounds({10, 8, kPageWidth - 20, kTitleHeight});
        lines << QStringLiteral("orig-file-ext=.png");
        if (banner)
            lines << Shadow();
        m_bottom = 8 + kTitleHeight + kGap;
        return WriteFile(Element(QStringLiteral("i"), number, QStringLiteral(".lx")), KeyFile(lines)) &&
               TitlePicture(kPageWidth - 20, kTitleHeight, title, banner)
                   .save(Element(QStringLiteral("i"), number, QStringLiteral("op.png")));
    }

    // A picture of the program, centred under the title with a soft shadow.
    bool AddPicture(const QString& file) {
        THelpPicture picture;
        if (!ReadHelpPicture(file, kTextWidth, picture))
            return false;
        const int number = Take(QStringLiteral("image"));
        const QRect box((kPageWidth - picture.Size.width() - kShadowExtent) / 2, m_bottom,
                        picture.Size.width() + kShadowExtent, picture.Size.height() + kShadowExtent);
        QStringList lines = Bounds(box);
        lines << QStringLiteral("orig-file-ext=") + picture.Extension << Shadow();
        m_bottom = box.bottom() + 1 + kGap;
        return WriteFile(Element(QStringLiteral("i"), number, QStringLiteral(".lx")), KeyFile(lines)) &&
               WriteFile(Element(QStringLiteral("i"), number, QStringLiteral("op") + picture.Extension), picture.Bytes);
    }

    // A text, or the list of every page as a site-map element, as wide as the
    // page's text.
    bool AddText(const QString& body) {
        return AddBody(body, QStringLiteral("text"), QStringLiteral("t"), QStringLiteral("tx.rvd"), {});
    }
    bool AddSiteMap(const QString& body) {
        return AddBody(body, QStringLiteral("sitemap"), QStringLiteral("m"), QStringLiteral("sm.rvd"),
                       {QStringLiteral("font-name=Liberation Sans"), QStringLiteral("font-size=11")});
    }

    // A row of link buttons, wrapped at the page's width, each leading to a
    // page and made brighter under the mouse.
    bool AddButtons(const std::vector<std::pair<QString, int>>& links) {
        int x = kMargin;
        int rowBottom = m_bottom;
        for (const auto& [caption, page] : links) {
            const QImage face = LinkButtonFace(caption);
            if (x > kMargin && x + face.width() > kPageWidth - kMargin) {
                x = kMargin;
                m_bottom = rowBottom + 8;
            }
            const int number = Take(QStringLiteral("button"));
            QStringList lines = Bounds({x, m_bottom, face.width(), face.height()});
            lines << QStringLiteral("orig-file-ext=.png") << QStringLiteral("link=1%1").arg(page)
                  << QStringLiteral("click-bump-or-bright=1") << QStringLiteral("click-bright=1")
                  << QStringLiteral("click-bright-value=12");
            if (!WriteFile(Element(QStringLiteral("b"), number, QStringLiteral(".lx")), KeyFile(lines)) ||
                !face.save(Element(QStringLiteral("b"), number, QStringLiteral("op.png"))))
                return false;
            x += face.width() + 10;
            rowBottom = std::max(rowBottom, m_bottom + face.height());
        }
        m_bottom = rowBottom + kGap;
        return true;
    }

private:
    bool AddBody(QString body, const QString& kind, const QString& prefix, const QString& bodySuffix,
                 const QStringList& keys) {
        if (!LinkBody(body, m_numbers))
            return false;
        const int number = Take(kind);
        const QRect box(kMargin, m_bottom, kTextWidth, BodyHeight(body, kTextWidth));
        QStringList lines = Bounds(box);
        lines << keys << QStringLiteral("pixels-per-inch=96");
        m_bottom = box.bottom() + 1 + kGap;
        return WriteFile(Element(prefix, number, QStringLiteral(".lx")), KeyFile(lines)) &&
               WriteFile(Element(prefix, number, bodySuffix), body.toUtf8());
    }
    int Take(const QString& kind) {
        const int number = m_next++;
        m_elements << QStringLiteral("%1=%2").arg(kind).arg(number);
        return number;
    }
    QString Element(const QString& prefix, int number, const QString& suffix) const {
        return m_folder + QLatin1Char('/') + prefix + Number(number) + suffix;
    }

    QString m_folder;
    const TPageNumbers& m_numbers;
    QStringList m_elements;
    int m_next = 1;
    int m_bottom = 0;
};

bool WritePage(const QString& site, int number, const THelpPageText& page, const QString& siteMap,
               const std::vector<THelpPageText>& pages, const TPageNumbers& numbers) {
    const QString folder = site + QStringLiteral("/p") + Number(number);
    if (!QDir().mkpath(folder))
        return false;
    TPageWriter writer(folder, numbers);
    bool ok = writer.AddTitle(page.Title, page.Banner);
    if (ok && !page.Picture.isEmpty())
        ok = writer.AddPicture(page.Picture);
    if (ok && !page.Body.isEmpty())
        ok = writer.AddText(page.Body);
    if (ok && !siteMap.isEmpty())
        ok = writer.AddSiteMap(siteMap);
    std::vector<std::pair<QString, int>> links;
    QStringList next = page.Next;
    if (page.Keyword != kSiteMapKeyword)
        next << kSiteMapKeyword;
    for (const QString& keyword : next) {
        const auto found = numbers.find(keyword);
        if (found == numbers.end()) {
            std::fprintf(stderr, "the page %s leads on to the unknown page %s\n", qPrintable(page.Keyword),
                         qPrintable(keyword));
            return false;
        }
        links.emplace_back(pages[size_t(found->second - 1)].Title, found->second);
    }
    ok = ok && writer.AddButtons(links);
    if (!ok)
        return false;

    QStringList lines = {QStringLiteral("page-name=") + page.Title,
                         QStringLiteral("internet-page-name=") + page.Keyword,
                         QStringLiteral("cfue=%1").arg(writer.NextNumber()),
                         QStringLiteral("page-width=%1").arg(kPageWidth),
                         QStringLiteral("page-height=%1").arg(writer.Bottom() + 6),
                         QStringLiteral("page-color=15988214"), // a warm white
                         QStringLiteral("fill-background=1")};
    if (page.Wallpaper) {
        const QImage tile = WallpaperTile();
        lines << QStringLiteral("wp-orig_file_ext=.jpg") << QStringLiteral("wp-show=1")
              << QStringLiteral("wp-el-width=%1").arg(tile.width())
              << QStringLiteral("wp-el-height=%1").arg(tile.height());
        if (!tile.save(folder + QStringLiteral("/page_wp_op.jpg"), "JPG", 95)) {
            std::fprintf(stderr, "cannot write the wallpaper of %s\n", qPrintable(page.Keyword));
            return false;
        }
    }
    lines << writer.ElementLines();
    // The window: right of the panel Step I shows at the left of the workbench,
    // in the middle of what remains, at least 460 high.
    return WriteFile(folder + QStringLiteral("/page.dsk"),
                     KeyFile({QStringLiteral("left=190"), QStringLiteral("top=40"), QStringLiteral("right=0"),
                              QStringLiteral("bottom=-40"), QStringLiteral("min-height=460")})) &&
           WriteFile(folder + QStringLiteral("/page.lx"), KeyFile(lines));
}

// The body of the site map: every page under its section's heading.
QString SiteMapBody(const std::vector<THelpPageText>& pages) {
    QString map;
    for (const THelpSection section : {THelpSection::Start, THelpSection::Steps, THelpSection::Films,
                                       THelpSection::Windows, THelpSection::Notices}) {
        map += QStringLiteral("<p><b>%1</b></p><ul style=\"list-style-type:disc\">")
                   .arg(HelpSectionTitle(section).toHtmlEscaped());
        for (const THelpPageText& page : pages)
            if (page.Section == section && page.Keyword != kSiteMapKeyword)
                map +=
                    QStringLiteral("<li><a href=\"page:%1\">%2</a></li>").arg(page.Keyword, page.Title.toHtmlEscaped());
        map += QStringLiteral("</ul>");
    }
    return map;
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
    TPageNumbers numbers;
    for (size_t i = 0; i < pages.size(); ++i)
        if (!numbers.emplace(pages[i].Keyword, int(i) + 1).second) {
            std::fprintf(stderr, "two pages have the keyword %s\n", qPrintable(pages[i].Keyword));
            return 1;
        }
    if (!numbers.count(kSiteMapKeyword))
        return 1;
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString siteMap = pages[i].Keyword == kSiteMapKeyword ? SiteMapBody(pages) : QString();
        if (!WritePage(site, int(i) + 1, pages[i], siteMap, pages, numbers))
            return 1;
    }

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
