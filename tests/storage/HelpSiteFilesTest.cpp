// The help site's files: the key=value reader and its codes, every key's absent
// and bad values, elements read later or at once, and the page writer.

#include "HelpSiteFixture.h"
#include "foundation/files/lib_FileStream.h"
#include "storage/help/HelpBodyDocument.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct HeaderCase {
    const char* name;
    // The raw content of the file, header included. Other tests let the fixture write the header,
    // which here is the thing being tested.
    QByteArray bytes;
    int code;
};

class HelpFileHeaderTest : public testing::TestWithParam<HeaderCase> {};

// The callback collects the names of the lines after the header. They are compared only for a file
// that was read, where they must be a and b without the two header keys.
TEST_P(HelpFileHeaderTest, GivesItsCode) {
    TestFolder folder;
    const QString path = folder.write(QStringLiteral("f.lx"), GetParam().bytes);
    QStringList names;
    const int code = ReadKeyValueFile(path, [&](TLFileStream&, const QString& name, const QString&) { names << name; });
    EXPECT_EQ(code, GetParam().code);
    if (code == kHelpFileRead) {
        EXPECT_EQ(names, QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    }
}

// Codes are 0 for read, 1 for another type and 2 for another version; a missing header line counts
// like a wrong one. Blanks around names and values are dropped, and a line without an equals sign
// is skipped, but b= with an empty value is still reported. Key names must match in case.
INSTANTIATE_TEST_SUITE_P(
    Headers, HelpFileHeaderTest,
    testing::Values(HeaderCase{"plain", "file-type=Lanternix file\r\nversion=1.1\r\na=1\r\nb=2\r\n", 0},
                    HeaderCase{"blanks_around",
                               "  file-type = Lanternix file  \r\nversion =1.1 \r\na=1\r\nno line\r\nb=\r\n", 0},
                    HeaderCase{"capital_key", "FILE-TYPE=Lanternix file\r\nversion=1.1\r\n", 1},
                    HeaderCase{"other_type", "file-type=Other file\r\nversion=1.1\r\n", 1},
                    HeaderCase{"empty", "", 1},
                    HeaderCase{"other_version", "file-type=Lanternix file\r\nversion=1.2\r\n", 2},
                    HeaderCase{"no_version", "file-type=Lanternix file\r\n", 2}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

TEST(HelpSiteFilesTest, AMissingFileIsCodeEight) {
    // An empty callback is enough here, since there are no lines to hand to it.
    EXPECT_EQ(ReadKeyValueFile(QStringLiteral("/nonexistent/page.lx"), {}), kHelpFileMissing);
    HelpSiteFixture site;
    EXPECT_EQ(LoadPage(site.Page(), 1), kHelpFileMissing);
    EXPECT_EQ(site.Page().Width, 774) << "the page keeps its initial values";
}

TEST(HelpSiteFilesTest, NamesFoldersAndFilesByNumber) {
    HelpSiteFixture site;
    EXPECT_EQ(HelpNumberText(7), QStringLiteral("0007"));
    EXPECT_EQ(HelpNumberText(12345), QStringLiteral("12345"));
    // Numbers are padded to four digits but never cut, so larger ones simply make longer names.
    site.Page().SetNumber(12345);
    EXPECT_TRUE(PageFolder(site.Page()).endsWith(QStringLiteral("/p12345")));
    // Back to page 1, the page whose folder PagePath gives, before the element's paths are
    // compared with it.
    site.Page().SetNumber(1);
    TLButton& button = CreateElement<TLButton>(site.Page());
    button.SetNumber(3);
    EXPECT_EQ(ElementFilePath(button, QStringLiteral(".lx")), site.PagePath(QStringLiteral("b0003.lx")));
    EXPECT_EQ(ElementPicturePath(button, QStringLiteral("op"), QStringLiteral(".png")),
              site.PagePath(QStringLiteral("b0003op.png")));
    // Extensions come from the site's own files, through orig-file-ext, and end up in a path. One
    // that could lead out of the page folder, or is no extension at all, gives an empty path,
    // which callers must take as no file.
    for (const char* bad : {"/../x.png", "..png", "\\x", ""})
        EXPECT_TRUE(ElementPicturePath(button, QStringLiteral("op"), QString::fromUtf8(bad)).isEmpty()) << bad;
}

TEST(HelpSiteFilesTest, PageKeysTakeTheirAbsentValues) {
    HelpSiteFixture site;
    // A valid file without any keys, so what is checked below are the values for absent keys.
    site.WriteFile(QStringLiteral("page.lx"), {});
    ASSERT_EQ(LoadPage(site.Page(), 1), kHelpFileRead);
    const TLPage& p = site.Page();
    // Compared with freshly made settings instead of a number, so that the test still holds if the
    // initial value changes.
    const TLPageSettings fresh;
    EXPECT_EQ(p.Width, 774);
    EXPECT_EQ(p.Height, 10);
    EXPECT_EQ(p.Color, 11849189) << "the root page keeps the site's colour";
    EXPECT_TRUE(p.FillBackground);
    EXPECT_EQ(p.TileWidth, 1);
    EXPECT_DOUBLE_EQ(p.TileAspect, 1.0);
    EXPECT_TRUE(p.ShowInterface);
    EXPECT_EQ(p.NextElementNumber, fresh.NextElementNumber);
}

TEST(HelpSiteFilesTest, PageKeysTakeTheirBadValuesAndTheLaterLineWins) {
    HelpSiteFixture site;
    // A bad value is not treated like an absent key. An absent fill-background means true and an
    // unreadable one false; an absent colour keeps the site's, an unreadable one gives 0xFFFFFF.
    site.WriteFile(QStringLiteral("page.lx"),
                   {"page-width=wide", "page-height=x", "page-color=red", "fill-background=x", "wp-el-width=x",
                    "wp-aspect-ratio=x", "bw-show-int=x", "cfue=x", "wp-show=-1", "hue=5", "hue=-7",
                    "wp-prev-aspect-ratio=2", "orig-file-ext=.bmp", "page-name=  Intro  "});
    ASSERT_EQ(LoadPage(site.Page(), 1), kHelpFileRead);
    const TLPage& p = site.Page();
    EXPECT_EQ(p.Width, 774);
    EXPECT_EQ(p.Height, 10);
    EXPECT_EQ(p.Color, 0xFFFFFF);
    EXPECT_FALSE(p.FillBackground);
    EXPECT_EQ(p.TileWidth, 1);
    EXPECT_DOUBLE_EQ(p.TileAspect, 1.0);
    EXPECT_FALSE(p.ShowInterface);
    EXPECT_EQ(p.NextElementNumber, 0);
    EXPECT_TRUE(p.ShowWallpaper) << "page flags take any non-zero number";
    // Set by wp-prev-aspect-ratio=2: like the other page flags it takes any number but zero.
    EXPECT_TRUE(p.KeepTileAspect);
    EXPECT_EQ(p.Hue, -7);
    // The key orig-file-ext is accepted for the wallpaper when reading; SavePage writes it as
    // wp-orig_file_ext.
    EXPECT_EQ(p.WallpaperExt, QStringLiteral(".bmp"));
    EXPECT_EQ(p.Name, QStringLiteral("Intro"));
}

TEST(HelpSiteFilesTest, FloatsTakeADecimalComma) {
    // One comma is read as the decimal point. With two, the text is no number and the fallback is
    // returned.
    for (const auto& [text, value] : std::initializer_list<std::pair<const char*, double>>{
             {"1,5", 1.5}, {"1.25", 1.25}, {"x", 1.0}, {"2,5,5", 1.0}, {"", 1.0}})
        EXPECT_DOUBLE_EQ(ReadFloat(QString::fromUtf8(text), 1.0), value) << text;
    EXPECT_EQ(ReadInteger(QStringLiteral(" 12 "), 0), 12);
    // An integer with a fraction is refused as a whole: the result is the fallback 9, not 1.
    EXPECT_EQ(ReadInteger(QStringLiteral("1.5"), 9), 9);
}

TEST(HelpSiteFilesTest, PictureKeysTakeTheirAbsentAndBadValues) {
    HelpSiteFixture site;
    // Picture 1 has a file without keys and picture 2 one full of unreadable values, so absent and
    // bad can be compared for the same keys.
    site.WriteFile(QStringLiteral("page.lx"), {"image=1", "image=2"});
    site.WriteFile(QStringLiteral("i0001.lx"), {});
    site.WriteFile(QStringLiteral("i0002.lx"),
                   {"shadow=-1", "shadow-len=x", "shadow-blur=x", "fill-color=x", "color-filled=258",
                    "texture-element-width=x", "transparen-color=x", "text-alignment=x", "text-layout=x",
                    "font-size=x", "bump-height=x", "width=x", "height=x", "left=x", "form-stretched=0",
                    "shadow-chain=yes", "margin-left=4", "border-top-style=1", "border-top-size=x",
                    "border-top-color=x", "hue-locked=1", "element-name= logo "});
    ASSERT_EQ(LoadPage(site.Page(), 1), kHelpFileRead);
    // A cast to a reference throws if the element is of another kind, so the test fails here and
    // does not go on with a null pointer.
    TLImage& fresh = dynamic_cast<TLImage&>(*FirstElement(site.Page()));
    const TLPictureSettings& a = fresh.Picture();
    EXPECT_EQ(a.ShadowLength, 10);
    EXPECT_EQ(a.ShadowBlur, 2);
    EXPECT_EQ(a.FillColor, 0xFFFFFF);
    EXPECT_TRUE(a.FormStretched);
    EXPECT_TRUE(a.ShadowChain);
    EXPECT_EQ(a.TextAlignment, 2);
    EXPECT_EQ(a.TextLayout, 1);
    EXPECT_EQ(a.Font.Name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(a.Font.Height, TLFont::OfSize(14).Height);
    EXPECT_EQ(fresh.Frame().Width, 1);
    EXPECT_EQ(fresh.Frame().Border(1).Color, 16711680);

    TLImage& bad = dynamic_cast<TLImage&>(*NextElement(&fresh));
    const TLPictureSettings& b = bad.Picture();
    EXPECT_FALSE(b.Shadow) << "picture flags take only \"1\"";
    // An absent shadow-len gives 10, an unreadable one 0. Much the same holds for the blur, the
    // text position and the font size, which is 14 when absent and 12 when bad.
    EXPECT_EQ(b.ShadowLength, 0);
    EXPECT_EQ(b.ShadowBlur, 0);
    EXPECT_EQ(b.FillColor, 8421504);
    // 258 is 256 + 2, and only the low byte is kept.
    EXPECT_EQ(b.FillMode, 2) << "one byte";
    EXPECT_EQ(b.TileWidth, 1);
    EXPECT_EQ(b.TransparentColor, 0xFFFFFF);
    EXPECT_EQ(b.TextAlignment, 0);
    EXPECT_EQ(b.TextLayout, 0);
    EXPECT_EQ(b.Font.Height, TLFont::OfSize(12).Height);
    EXPECT_EQ(b.BumpHeight, 0);
    EXPECT_FALSE(b.FormStretched);
    // Unreadable is false for this flag although its absent value is true, so a file must leave
    // the line out or write 1 to keep it.
    EXPECT_FALSE(b.ShadowChain);
    const TLFrame& f = bad.Frame();
    EXPECT_EQ(f.Width, 1);
    EXPECT_EQ(f.Height, 1);
    EXPECT_EQ(f.Left, 0);
    EXPECT_EQ(f.Margin(4), 4);
    EXPECT_EQ(f.Border(1).Style, 1);
    EXPECT_EQ(f.Border(1).Size, 0);
    // The border colour falls back to the same value whether its line is absent or bad.
    EXPECT_EQ(f.Border(1).Color, 16711680);
    EXPECT_TRUE(f.HueLocked);
    EXPECT_EQ(f.ElementName, QStringLiteral("logo"));
}

TEST(HelpSiteFilesTest, TextLinesKeepTheirBlanksAndTheLaterFontLineWins) {
    HelpSiteFixture site;
    // Each image-text line adds one line of text, taken exactly as written, so leading blanks,
    // trailing blanks and empty lines survive. Other values, such as the font name, are trimmed.
    site.WriteFile(QStringLiteral("page.lx"), {"image=3"});
    site.WriteFile(QStringLiteral("i0003.lx"),
                   {"image-text=  two blanks", "image-text=", "image-text=last ", "font-height=-30", "font-size=10",
                    "font-bold=1", "font-italic=true", "font-name= Liberation Serif"});
    LoadPage(site.Page(), 1);
    auto& image = dynamic_cast<TLImage&>(*FirstElement(site.Page()));
    EXPECT_EQ(image.Picture().TextLines,
              QStringList({QStringLiteral("  two blanks"), QString(), QStringLiteral("last ")}));
    // font-height and font-size set the same field, so the later line decides: size 10 replaces
    // the height of -30.
    EXPECT_EQ(image.Picture().Font.Height, TLFont::OfSize(10).Height);
    EXPECT_TRUE(image.Picture().Font.Bold);
    EXPECT_FALSE(image.Picture().Font.Italic);
    EXPECT_EQ(image.Picture().Font.Name, QStringLiteral("Liberation Serif"));
}

TEST(HelpSiteFilesTest, PageLinesMakeElementsReadLaterOrAtOnce) {
    HelpSiteFixture site;
    site.Page().NextElementNumber = 0;
    site.WriteFile(QStringLiteral("page.lx"),
                   {"cfue=20", "text=4", "banner=5", "image=6", "sitemap=7", "flash=8", "banner=9", "page=3",
                    "page=x", "unknown=1"});
    site.WriteFile(QStringLiteral("n0005.lx"), {"width=x", "banner-name=ad", "size-is-locked=0",
                                                "banner-code=ignored"});
    // Everything after the banner-code line belongs to the code as it stands, even a line that
    // looks like a key. The value on the banner-code line itself is not used.
    site.WriteRaw(QStringLiteral("n0005.lx"),
                  HelpFileBytes({"width=x", "banner-name=ad", "size-is-locked=0", "banner-code=ignored"}) +
                      "<b>code</b>\r\nline two=2\r\n");
    site.WriteFile(QStringLiteral("m0007.lx"), {"font-size=x", "pixels-per-inch=x", "insert-page-numbers=-1"});
    site.WriteFile(QStringLiteral("f0008.lx"), {"flash-width=x", "aspect-ratio=1,5", "height=x"});
    // i0006.lx, t0004.lx and n0009.lx are missing.
    ASSERT_EQ(LoadPage(site.Page(), 1), kHelpFileRead);
    TLPage& page = site.Page();
    // Counting starts at 20 from cfue and goes up by one for each of the six element lines, the
    // dropped banner's included. The two page lines take no number.
    EXPECT_EQ(page.NextElementNumber, 26) << "each element line takes a number";
    EXPECT_TRUE(page.Changed);
    ASSERT_EQ(page.ElementCount(), 5) << "the banner without a file is dropped";
    EXPECT_EQ(page.ChildPageCount(), 2);
    EXPECT_EQ(page.FirstChild()->Number(), 3);
    // An unreadable page number does not drop the line: the child page is made with number 0.
    EXPECT_EQ(page.FirstChild()->NextSibling()->Number(), 0);

    // The raw access does not load the element, so it can still be seen waiting for its first use.
    TLElement* e = page.FirstElementRaw();
    EXPECT_EQ(e->Kind(), TLElementKind::Text);
    EXPECT_TRUE(e->LoaderPending()) << "texts are read on first use";
    EXPECT_EQ(e->Number(), 4);
    e = e->Next();
    auto* banner = dynamic_cast<TLComponent*>(e);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Number(), 5);
    EXPECT_EQ(banner->BannerName, QStringLiteral("ad"));
    EXPECT_FALSE(banner->SizeLocked);
    EXPECT_EQ(banner->Frame().Width, 10);
    // Banners, site maps and flashes are read together with the page, so their values are there at
    // once. That is also why a banner without a file can be dropped at this point, while texts and
    // pictures cannot.
    EXPECT_EQ(banner->BannerCode, QStringLiteral("<b>code</b>\r\nline two=2\r\n"));
    auto* image = dynamic_cast<TLImage*>(e->Next());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->LoaderPending());
    // Asking for the frame triggers the read. It is tried once: afterwards the loader is no longer
    // pending, even though the file was missing.
    EXPECT_EQ(image->Frame().Width, 1) << "a picture without its file keeps its initial values";
    EXPECT_FALSE(image->LoaderPending());
    auto* siteMap = dynamic_cast<TLSiteMap*>(image->Next());
    ASSERT_NE(siteMap, nullptr);
    EXPECT_EQ(siteMap->Font.Height, TLFont::OfSize(12).Height);
    EXPECT_EQ(siteMap->PixelsPerInch, 96);
    EXPECT_TRUE(siteMap->InsertPageNumbers);
    auto* flash = dynamic_cast<TLFlash*>(siteMap->Next());
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->FlashWidth, 10);
    // An absent flash-height gives 100, while the unreadable flash-width gives 10.
    EXPECT_EQ(flash->FlashHeight, 100);
    EXPECT_DOUBLE_EQ(flash->AspectRatio, 1.5);
    EXPECT_EQ(flash->Frame().Height, 10);
}

TEST(HelpSiteFilesTest, ButtonsReadPictureKeysAndTheirSecondPicture) {
    HelpSiteFixture site;
    site.WriteFile(QStringLiteral("page.lx"), {"button=1", "button=2"});
    // The file mixes picture keys with keys of the button itself. have-second=1 makes the loader
    // read b0001i2.lx too, whose keys go to the second picture and leave the first one's alone.
    site.WriteFile(QStringLiteral("b0001.lx"), {"shadow=1", "link=112", "click-bump-height=x", "have-second=1",
                                                "click-bright-value=35", "image-text=normal"});
    site.WriteFile(QStringLiteral("b0001i2.lx"), {"brightness=40", "image-text=pressed", "orig-file-ext=.jpg"});
    site.WriteFile(QStringLiteral("b0002.lx"), {"have-second=1", "always-down=1"});
    LoadPage(site.Page(), 1);
    auto& one = dynamic_cast<TLButton&>(*site.Page().FirstElementRaw());
    auto& two = dynamic_cast<TLButton&>(*one.Next());
    EXPECT_TRUE(one.LoadContent());
    EXPECT_TRUE(one.Picture().Shadow);
    EXPECT_EQ(one.Button().Link, QStringLiteral("112"));
    EXPECT_EQ(one.Button().ClickBumpHeight, 0);
    EXPECT_EQ(one.Button().ClickBrightValue, 35);
    EXPECT_TRUE(one.Button().ClickBumpOrBright);
    EXPECT_EQ(one.SecondPicture().Picture().Brightness, 40);
    EXPECT_EQ(one.SecondPicture().Picture().TextLines, QStringList{QStringLiteral("pressed")});
    EXPECT_EQ(one.SecondPicture().Picture().SourceExt, QStringLiteral(".jpg"));
    EXPECT_FALSE(one.HasPressedState()) << "a second picture is no pressed state without click-picture";

    // False covers the second file only: AlwaysDown below shows that the button's own file was
    // still read. The second picture then keeps its initial values.
    EXPECT_FALSE(two.LoadContent()) << "the second picture's file is missing";
    EXPECT_TRUE(two.Button().AlwaysDown);
    EXPECT_EQ(two.SecondPicture().Picture().Brightness, 0);
}

// Every element of the page, nested ones included, each loaded; how many.
int LoadAll(TLElement* first) {
    // Asking for an element's first child loads the element, so walking the tree reads each file.
    // The recursion ends because nesting is bounded when elements are made.
    int count = 0;
    for (TLElement* e = first; e; e = NextElement(e))
        count += 1 + LoadAll(FirstChildElement(*e));
    return count;
}

TEST(HelpSiteFilesTest, NestedElementsLieInTheirPictureAndDepthIsBounded) {
    // The chain of files is five longer than the allowed depth, so the walk has to be ended by the
    // bound and not by a missing file.
    HelpSiteFixture site;
    site.WriteFile(QStringLiteral("page.lx"), {"image=1"});
    // Each picture holds the next one, deeper than pictures nest.
    for (int n = 1; n <= kMaxHelpNesting + 5; ++n)
        site.WriteFile(QStringLiteral("i%1.lx").arg(HelpNumberText(n)), {QStringLiteral("image=%1").arg(n + 1)});
    LoadPage(site.Page(), 1);
    TLElement* e = FirstElement(site.Page());
    int depth = 0;
    while (TLElement* child = FirstChildElement(*e)) {
        EXPECT_EQ(child->ParentElement(), e);
        e = child;
        ++depth;
    }
    // The loop counts steps from one picture to the next, so a depth of kMaxHelpNesting pictures
    // gives one step less.
    EXPECT_EQ(depth, kMaxHelpNesting - 1);
    // The extent comes from the elements on the page, not from its own width: pictures without a
    // width key are 1 wide and lie at 0.
    EXPECT_EQ(PageExtent(site.Page()).Width, 1);
}

// A picture that lists itself (or a picture it lies in) many times would make
// every level read the file again for each line: a file of a few bytes asks
// for 20 to the 16th loads. Each element is read once per page.
TEST(HelpSiteFilesTest, APictureListingItselfIsReadOncePerPage) {
    HelpSiteFixture site;
    site.WriteFile(QStringLiteral("page.lx"), {"image=1", "image=1", "text=2"});
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("image=1") << QStringLiteral("image=3") << QStringLiteral("text=2");
    // Both pictures list each other's or their own number again and again. Picture 1 keeps only
    // picture 3: itself and text 2 are already on the page. By the time picture 3 is read, nothing
    // in its list is new.
    site.WriteFile(QStringLiteral("i0001.lx"), lines);
    site.WriteFile(QStringLiteral("i0003.lx"), lines);
    LoadPage(site.Page(), 1);
    EXPECT_EQ(LoadAll(FirstElement(site.Page())), 3) << "pictures 1 and 3 and text 2, once each";
    // The second image=1 line of the page is dropped by the same rule, which leaves picture 1 and
    // text 2.
    EXPECT_EQ(site.Page().ElementCount(), 2);
    EXPECT_EQ(FirstChildElement(*FirstElement(site.Page()))->Number(), 3);
}

// Lists of distinct elements within their own bound still end at the page's.
TEST(HelpSiteFilesTest, APageTakesABoundedNumberOfElementsInAll) {
    HelpSiteFixture site;
    // With 1500 texts in each of three pictures the files ask for 4503 elements. All numbers
    // differ, so the rule of reading each element once drops none of them and only the page's
    // bound can stop the count.
    site.WriteFile(QStringLiteral("page.lx"), {"image=1", "image=2", "image=3"});
    for (int n = 1; n <= 3; ++n) {
        QStringList lines;
        for (int i = 0; i < 1500; ++i)
            lines << QStringLiteral("text=%1").arg(n * 10000 + i);
        site.WriteFile(QStringLiteral("i%1.lx").arg(HelpNumberText(n)), lines);
    }
    LoadPage(site.Page(), 1);
    // The pictures count towards the bound as well as the texts in them.
    EXPECT_EQ(LoadAll(FirstElement(site.Page())), kMaxHelpPageElements);
}

// Coordinates and sizes are clamped when read, so no sum of them overflows.
TEST(HelpSiteFilesTest, CoordinatesAndSizesAreClampedWhenRead) {
    HelpSiteFixture site;
    // The largest and smallest int are used because adding to them, or changing the sign of the
    // smallest, would overflow. The bound is the same on both sides of zero.
    site.WriteFile(QStringLiteral("page.lx"), {"page-width=2147483647", "page-height=-2147483648", "image=1"});
    site.WriteFile(QStringLiteral("i0001.lx"),
                   {"left=2147483647", "top=-99999", "width=2147483647", "height=40", "margin-left=2147483647",
                    "border-left-style=1", "border-left-size=2147483647"});
    site.WriteFile(QStringLiteral("page.dsk"),
                   {"left=-2147483648", "top=12", "right=2147483647", "bottom=99999999", "min-height=2147483647"});
    LoadPage(site.Page(), 1);
    EXPECT_EQ(site.Page().Width, kMaxHelpCoordinate);
    EXPECT_EQ(site.Page().Height, -kMaxHelpCoordinate);
    const TLFrame& frame = FirstElement(site.Page())->Frame();
    EXPECT_EQ(frame.Left, kMaxHelpCoordinate);
    EXPECT_EQ(frame.Top, -kMaxHelpCoordinate);
    EXPECT_EQ(frame.Width, kMaxHelpCoordinate);
    EXPECT_EQ(frame.Height, 40);
    // Margin and border are each clamped by themselves, so their sum can reach twice the bound,
    // which still fits an int.
    EXPECT_EQ(frame.LeftInset(), 2 * kMaxHelpCoordinate);
    // Left plus width, again two clamped values.
    EXPECT_EQ(PageExtent(site.Page()).Width, 2 * kMaxHelpCoordinate);
    // The placement has its own file, page.dsk, and its own loader, which must clamp in the same
    // way.
    TLPagePlacement placement;
    LoadPagePlacement(site.Page(), placement);
    EXPECT_EQ(placement.Left, -kMaxHelpCoordinate);
    EXPECT_EQ(placement.Top, 12);
    EXPECT_EQ(placement.Right, kMaxHelpCoordinate);
    EXPECT_EQ(placement.Bottom, kMaxHelpCoordinate);
    EXPECT_EQ(placement.MinHeight, kMaxHelpCoordinate);
}

// A pipe or a link to a device where a site file should be counts as missing:
// reading it would block for ever or never end.
TEST(HelpSiteFilesTest, PipesAndDevicesAreNoSiteFiles) {
    HelpSiteFixture site;
    // Opening a pipe for reading waits until somebody writes to it, so a loader that did not check
    // the kind of file first would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(site.PagePath(QStringLiteral("page.lx"))).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), site.PagePath(QStringLiteral("page.dsk"))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(site.PagePath(QStringLiteral("t0002tx.rvd"))).constData(), 0600), 0);
    EXPECT_EQ(LoadPage(site.Page(), 1), kHelpFileMissing);
    TLPagePlacement placement;
    EXPECT_EQ(LoadPagePlacement(site.Page(), placement), kHelpFileMissing);
    TLText& text = CreateElement<TLText>(site.Page());
    text.SetNumber(2);
    TLBodyDocument document;
    EXPECT_FALSE(LoadBodyDocument(TextBodyPath(text), document));
}

TEST(HelpSiteFilesTest, SavePageWritesTheLinesInOrderAndReadsBackTheSame) {
    HelpSiteFixture site;
    // Page and element lines are mixed on purpose. SavePage writes all child pages first and then
    // the elements, each group in its own order.
    site.WriteFile(QStringLiteral("page.lx"), {"page-name=Start", "page-height=300", "wp-aspect-ratio=1,5",
                                               "wp-orig_file_ext=.jpg", "image=2", "page=5", "button=3",
                                               "text=4", "page=6"});
    LoadPage(site.Page(), 1);
    TLPage& page = site.Page();
    // Differs from the 300 in the file, so reading back 640 proves that the changed value was
    // saved.
    page.Height = 640;
    CreateElement<TLFlash>(page).SetNumber(9);
    ASSERT_TRUE(SavePage(page));
    EXPECT_FALSE(page.Changed);
    // The order of the lines is part of the check. Values are written in one form however they
    // were read: the aspect ratio came with a comma and goes out as 1.5.
    const QByteArray expected = HelpFileBytes(
        {"page-name=Start", "cfue=4", "template-no=0", "page-width=774", "page-height=640", "page-color=11849189",
         "fill-background=1", "wp-orig_file_ext=.jpg", "wp-show=0", "wp-brightness=0", "wp-lightness=0",
         "wp-el-width=1", "wp-el-height=1", "wp-prev-aspect-ratio=0", "wp-aspect-ratio=1.5", "wp-hue=0",
         "wp-seamless=0", "hue=0", "page-centered=0", "bw-new-window=0", "bw-show-int=1", "bw-resize=1",
         "bw-scrollbars=1", "bw-width=0", "bw-height=0", "page=5", "page=6", "image=2", "button=3", "text=4",
         "flash=9"});
    EXPECT_EQ(site.Read(QStringLiteral("page.lx")).toStdString(), expected.toStdString());

    // A second site object opens the same folder, so the values below come from the disk and not
    // from the page still in memory.
    std::unique_ptr<TLSite> again;
    OpenSite(site.Site->Folder(), again);
    LoadPage(*again->RootPage(), 1);
    EXPECT_EQ(again->RootPage()->Height, 640);
    EXPECT_EQ(again->RootPage()->ChildPageCount(), 2);
    // No element has a file here. Picture, button and text are kept because they are read later;
    // the flash is read at once and therefore dropped.
    EXPECT_EQ(again->RootPage()->ElementCount(), 3) << "the flash's file is missing";
}

TEST(HelpSiteFilesTest, SavePageLeavesAReadOnlySiteAlone) {
    if (RunsAsSuperUser())
        GTEST_SKIP() << "the super-user writes into read-only folders";
    HelpSiteFixture site;
    site.WriteFile(QStringLiteral("page.lx"), {"page-height=300"});
    LoadPage(site.Page(), 1);
    site.Page().Height = 900;
    site.Page().Changed = true;
    {
        // The block limits how long the folder is read-only: only the save has to meet it.
        ReadOnlyFolder readOnly(QFileInfo(site.PagePath(QStringLiteral("page.lx"))).absolutePath());
        EXPECT_FALSE(SavePage(site.Page()));
    }
    // The page stays marked as changed, so the edit is not taken for saved and another save can be
    // tried.
    EXPECT_TRUE(site.Page().Changed);
    EXPECT_EQ(site.Read(QStringLiteral("page.lx")), HelpFileBytes({"page-height=300"}));
}

TEST(HelpSiteFilesTest, SavePageThatCannotWriteLeavesThePageInMemory) {
    HelpSiteFixture site;
    site.Page().Changed = true;
    // A folder where the page file would go: no process can replace it.
    QDir().mkpath(site.PagePath(QStringLiteral("page.lx")));
    // Permissions play no part in this failure, so unlike the test before it this one also runs
    // for the super-user.
    EXPECT_FALSE(SavePage(site.Page()));
    EXPECT_TRUE(site.Page().Changed);
}

TEST(HelpSiteFilesTest, ReadsPlacementsAndBodies) {
    HelpSiteFixture site;
    site.WriteFile(QStringLiteral("page.dsk"), {"left=10", "right=x", "min-height=x"});
    TLPagePlacement placement;
    EXPECT_EQ(LoadPagePlacement(site.Page(), placement), kHelpFileRead);
    EXPECT_EQ(placement.Left, 10);
    // An unreadable edge gives 0, but an unreadable min-height gives 100.
    EXPECT_EQ(placement.Right, 0);
    EXPECT_EQ(placement.MinHeight, 100);

    TLText& text = CreateElement<TLText>(site.Page());
    text.SetNumber(2);
    site.WriteRaw(QStringLiteral("t0002tx.rvd"), "<p>Hello <a href=\"112\">there</a></p>");
    TLBodyDocument document;
    EXPECT_TRUE(LoadBodyDocument(TextBodyPath(text), document));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Hello there"));
    EXPECT_FALSE(LoadBodyDocument(site.PagePath(QStringLiteral("t0009tx.rvd")), document));
    // The same document held text from the load before. A failed load must empty it, or the old
    // text would be shown for another element.
    EXPECT_TRUE(document.isEmpty());
}

} // namespace
