// The help site's model: sites and page trees, element numbering and lists,
// loading on first use, page extents and links.

#include "HelpSiteFixture.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Works through ChangeFrame, so the element also counts as changed, which a read through Frame
// would not cause.
void SetBounds(TLElement& e, int left, int top, int width, int height) {
    TLFrame& f = e.ChangeFrame();
    f.Left = left;
    f.Top = top;
    f.Width = width;
    f.Height = height;
}

TEST(HelpSiteTest, OpensWithRootPageOneInPaperColorAndNumbersNewPagesOn) {
    std::unique_ptr<TLSite> site;
    OpenSite(QStringLiteral("/site"), site);
    TLPage* root = site->RootPage();
    EXPECT_EQ(root->Number(), 1);
    EXPECT_EQ(root->Position(), 1);
    EXPECT_EQ(root->Color, 11849189);
    EXPECT_TRUE(root->FillBackground);
    EXPECT_EQ(site->CurrentPage, root);
    EXPECT_EQ(site->Charset, QStringLiteral("iso-8859-1"));
    // A number of -1 asks for the next free one, here 2 after the root's 1. A number given
    // outright is taken as it is and leaves the counter alone, so after page 40 the next is still
    // 3.
    EXPECT_EQ(CreatePage(*site, -1)->Number(), 2);
    EXPECT_EQ(CreatePage(*site, 40)->Number(), 40);
    EXPECT_EQ(site->NextPageNumber, 3);

    // OpenSite refuses a pointer that already holds a site. FreeSite empties the pointer, and a
    // second FreeSite then throws for want of a site.
    EXPECT_THROW(OpenSite(QStringLiteral("/other"), site), EAssertionFailed);
    FreeSite(site);
    EXPECT_EQ(site, nullptr);
    EXPECT_THROW(FreeSite(site), EAssertionFailed);
}

TEST(HelpSiteTest, FindsPagesDepthFirstAndRenumbersPositionsWhenOneIsFreed) {
    std::unique_ptr<TLSite> site;
    OpenSite(QStringLiteral("/site"), site);
    TLPage& root = *site->RootPage();
    TLPage& a = root.AppendChildPage(CreatePage(*site, 2));
    // The number 7 is given twice, here and to the page below a, so that the search has to choose
    // between them.
    TLPage& b = root.AppendChildPage(CreatePage(*site, 7));
    TLPage& c = root.AppendChildPage(CreatePage(*site, 9));
    TLPage& deep = a.AppendChildPage(CreatePage(*site, 7));
    EXPECT_EQ(c.Position(), 3);
    // The child of the first page is met before the first page's sibling.
    EXPECT_EQ(FindPage(&root, 7), &deep);
    EXPECT_EQ(FindPage(&root, 9), &c);
    EXPECT_EQ(FindPage(&root, 1), &root);
    EXPECT_EQ(FindPage(&root, 5), nullptr);
    EXPECT_EQ(FindPage(&b, 2), nullptr) << "the search starts at the page given and stays below it and its siblings";

    // The page about to be freed is made current, to show that freeing clears the site's pointer
    // instead of leaving it dangling. The reference b must not be used after the next line.
    site->CurrentPage = &b;
    FreePageTree(&b);
    EXPECT_EQ(site->CurrentPage, nullptr);
    EXPECT_EQ(root.ChildPageCount(), 2);
    EXPECT_EQ(a.Position(), 1);
    EXPECT_EQ(c.Position(), 2);
    // Freeing the root ends the whole tree, so root, a and c are dead from here on and only the
    // site may be asked.
    FreePageTree(site->RootPage());
    EXPECT_EQ(site->RootPage(), nullptr);
}

TEST(HelpSiteTest, APagesCounterOfElementNumbersStopsAtTheLargestNumber) {
    // A damaged page file may set the counter ("cfue") to the largest integer.
    std::unique_ptr<TLSite> site;
    OpenSite(QStringLiteral("/site"), site);
    TLPage& page = *site->RootPage();
    // Adding one to the largest int would overflow, so the counter stays where it is. The price is
    // that later elements share one number.
    page.NextElementNumber = std::numeric_limits<int>::max();
    EXPECT_EQ(CreateElement<TLImage>(page).Number(), std::numeric_limits<int>::max());
    EXPECT_EQ(CreateElement<TLImage>(page).Number(), std::numeric_limits<int>::max());
    EXPECT_EQ(page.NextElementNumber, std::numeric_limits<int>::max());
}

TEST(HelpSiteTest, ElementsTakeThePagesNumbersAndLoadOnceOnFirstUse) {
    std::unique_ptr<TLSite> site;
    OpenSite(QStringLiteral("/site"), site);
    TLPage& page = *site->RootPage();
    page.NextElementNumber = 5;
    // Cleared first, so that the mark seen below can only come from creating the elements.
    page.Changed = false;
    TLImage& first = CreateElement<TLImage>(page);
    TLText& second = CreateElement<TLText>(page);
    EXPECT_EQ(first.Number(), 5);
    EXPECT_EQ(second.Number(), 6);
    EXPECT_EQ(page.NextElementNumber, 7);
    EXPECT_TRUE(page.Changed);
    EXPECT_EQ(NextElementNumber(nullptr), -1);

    int reads = 0;
    // The loader runs at the first Frame call, not when it is set. It calls ChangeFrame itself,
    // which must neither start a second load nor leave the element marked as changed.
    first.SetLoader([&reads](TLElement& e) {
        ++reads;
        e.ChangeFrame().Width = 33;
        return true;
    });
    EXPECT_TRUE(first.Changed());
    EXPECT_EQ(first.Frame().Width, 33);
    EXPECT_EQ(first.Frame().Width, 33);
    EXPECT_EQ(reads, 1);
    EXPECT_FALSE(first.Changed()) << "loading clears the change mark";
    // Content loads once; asking for it again after the first use is an error, not a reload.
    EXPECT_THROW(first.LoadContent(), EAssertionFailed);
    first.ChangeFrame().Left = 3;
    EXPECT_TRUE(first.Changed());

    // Sides outside the range throw: 0 lies below it and 5 above it.
    EXPECT_THROW(first.Frame().Margin(0), EAssertionFailed);
    EXPECT_THROW(first.Frame().Border(5), EAssertionFailed);
    EXPECT_THROW(NextElement(nullptr), EAssertionFailed);
}

TEST(HelpSiteTest, PageExtentCoversTopLevelElementsOnly) {
    std::unique_ptr<TLSite> site;
    OpenSite(QStringLiteral("/site"), site);
    TLPage& page = *site->RootPage();
    EXPECT_EQ(PageExtent(page).Width, 0);
    EXPECT_EQ(PageExtent(page).Height, 0);
    TLImage& a = CreateElement<TLImage>(page);
    SetBounds(a, 10, 20, 100, 30);
    TLImage& b = CreateElement<TLImage>(page);
    SetBounds(b, 0, 100, 50, 50);
    TLText& nested = CreateChildElement<TLText>(a);
    SetBounds(nested, 500, 500, 10, 10);
    EXPECT_EQ(nested.ParentElement(), &a);
    EXPECT_EQ(nested.Depth(), 1);
    // The extent reaches the farthest right and bottom edges, which may belong to different
    // elements: 10 + 100 = 110 from a, and 100 + 50 = 150 from b. Counting the nested text would
    // give at least 510 each way.
    const TLExtent extent = PageExtent(page);
    EXPECT_EQ(extent.Width, 110);
    EXPECT_EQ(extent.Height, 150);
}

TEST(HelpSiteTest, RemovingElementsKeepsTheListsLinked) {
    std::unique_ptr<TLSite> site;
    OpenSite(QStringLiteral("/site"), site);
    TLPage& page = *site->RootPage();
    TLImage& a = CreateElement<TLImage>(page);
    TLFlash& b = CreateElement<TLFlash>(page);
    TLSiteMap& c = CreateElement<TLSiteMap>(page);
    CreateChildElement<TLImage>(a);
    // First an element from the middle goes, so its neighbours must be joined; then the first one
    // goes, so the page's list must start at c.
    RemoveElement(&b);
    EXPECT_EQ(a.Next(), &c);
    EXPECT_EQ(c.Previous(), &a);
    RemoveElement(&a); // with its nested element
    EXPECT_EQ(FirstElement(page), &c);
    EXPECT_EQ(c.Previous(), nullptr);
    EXPECT_EQ(page.ElementCount(), 1);
}

TEST(HelpSiteTest, CopyFrameTakesMarginsAndBordersOnly) {
    std::unique_ptr<TLSite> site;
    OpenSite(QStringLiteral("/site"), site);
    TLImage& from = CreateElement<TLImage>(*site->RootPage());
    TLImage& to = CreateElement<TLImage>(*site->RootPage());
    from.ChangeFrame().Margin(2) = 4;
    from.ChangeFrame().Border(3) = TLBorder{3, 2, 255};
    // Set only to show that it is not copied: the target keeps the width of 1 it was created with.
    from.ChangeFrame().Width = 99;
    CopyFrame(from, to);
    EXPECT_EQ(to.Frame().Margin(2), 4);
    EXPECT_EQ(to.Frame().Border(3).Style, 3);
    EXPECT_EQ(to.Frame().BorderWidth(3), 2);
    EXPECT_EQ(to.Frame().Width, 1);
}

// The rows fill these fields by position, so a new field belongs at the end, with a default. The
// target is the text expected after the prefix and kind digit are taken off.
struct LinkCase {
    const char* name;
    const char* text;
    TLLinkKind kind;
    const char* target;
    int cNumber = 0;
    bool aFlag = false;
    bool cFlag = false;
    bool uFlag = false;
    bool variant = false;
};

class HelpLinkTest : public testing::TestWithParam<LinkCase> {};

TEST_P(HelpLinkTest, Decodes) {
    std::unique_ptr<TLSite> site;
    OpenSite(QStringLiteral("/site"), site);
    // Page links are looked up in the site's tree, so the page must hang below the root before the
    // link is parsed.
    TLPage& twelve = site->RootPage()->AppendChildPage(CreatePage(*site, 12));
    const LinkCase& c = GetParam();
    TLLink link;
    // A leftover value: any row that expects 0 fails if ParseLink does not clear the link before
    // reading.
    link.CNumber = 77; // reset first
    ParseLink(site.get(), QString::fromUtf8(c.text), link);
    EXPECT_EQ(link.Kind, c.kind);
    EXPECT_EQ(link.Target, QString::fromUtf8(c.target));
    EXPECT_EQ(link.CNumber, c.cNumber);
    EXPECT_EQ(link.AFlag, c.aFlag);
    EXPECT_EQ(link.CFlag, c.cFlag);
    EXPECT_EQ(link.UFlag, c.uFlag);
    EXPECT_EQ(link.VariantFlag, c.variant);
    // A page link to a number the site lacks keeps its kind and target but gets no page, as "13"
    // does for page 3.
    EXPECT_EQ(link.TargetPage, c.kind == TLLinkKind::Page && link.Target == QLatin1String("12") ? &twelve : nullptr);
}

// A plain text is a kind digit and a target: "112" is kind 1, page 12. Kinds 5 and 6 are 1 and 2
// with the variant flag set. A leading A opens a prefix: in "AC12YN2name", C brings the number 12
// and its flag Y, N is the A flag, 2 the kind and "name" the target. A text that breaks off keeps
// what was read so far, so "AC12" still yields 12. The last argument names the tests after the
// rows, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Links, HelpLinkTest,
    testing::Values(LinkCase{"page", "112", TLLinkKind::Page, "12"},
                    LinkCase{"page_variant", "512", TLLinkKind::Page, "12", 0, false, false, false, true},
                    LinkCase{"page_missing", "13", TLLinkKind::Page, "3"},
                    LinkCase{"page_not_a_number", "11x", TLLinkKind::None, "1x"},
                    LinkCase{"internet_bar_is_blank", "2www.example|org", TLLinkKind::Internet, "www.example org"},
                    LinkCase{"internet_variant", "6a", TLLinkKind::Internet, "a", 0, false, false, false, true},
                    LinkCase{"mail_with_a_flag", "AY3me@example.org", TLLinkKind::Mail, "me@example.org", 0, true},
                    LinkCase{"c_prefix", "AC12YN2name", TLLinkKind::Internet, "name", 12, false, true},
                    LinkCase{"u_prefix", "AUYN4file", TLLinkKind::Other, "file", 0, false, false, true},
                    LinkCase{"other_letter_stops", "AX2name", TLLinkKind::None, ""},
                    LinkCase{"unknown_kind", "9abc", TLLinkKind::None, "abc"},
                    LinkCase{"empty", "", TLLinkKind::None, ""},
                    LinkCase{"a_alone", "A", TLLinkKind::None, ""},
                    LinkCase{"c_without_flag", "AC12", TLLinkKind::None, "", 12},
                    LinkCase{"u_without_flag", "AU", TLLinkKind::None, ""},
                    LinkCase{"prefix_without_kind", "AY", TLLinkKind::None, "", 0, true}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

} // namespace
