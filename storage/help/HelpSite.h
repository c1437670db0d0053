#pragma once
// The help viewer's model of one open help site: a tree of pages, each page
// with a list of elements (texts, pictures, link buttons, site maps, banners,
// flashes), pictures holding nested elements, and the links between pages.
//
// Ownership: the site owns its root page; a page owns its child pages and its
// elements; an element owns its nested elements; a button owns its second
// picture. Freeing a page frees its elements and its subtree.
//
// Lazy loading: the page reader (HelpSiteFiles.h) creates image, text and
// button elements with a pending loader; the element's file is read the first
// time anything asks the element for a value (every getter runs the loader
// first), and never again. Setters store the value and mark the element
// changed.
//
// Bounds are pixels, relative to the page or to the parent picture's area.
// Sides are numbered 1 top, 2 right, 3 bottom, 4 left; asking for another side
// is an assertion failure, as are the other broken invariants named below.

#include "platform/Color.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TLSite;
class TLPage;
class TLElement;
class TLImage;

// The most elements one list (a page's or a picture's) takes from the site's
// files, the most a page takes in all, nested ones included, and the deepest
// nesting of pictures; anything beyond is ignored.
constexpr int kMaxHelpListElements = 2000;
constexpr int kMaxHelpPageElements = 2000;
constexpr int kMaxHelpNesting = 16;
// The largest coordinate or size, in pixels, a site's file gives a page, an
// element or a window placement (the window system's own limit); a value
// beyond is clamped when read.
constexpr int kMaxHelpCoordinate = 32767;

// ---- Pages --------------------------------------------------------------------

// What a page file stores of a page, with the value a page has when its file
// does not say (the page file's keys are in HelpSiteFiles.cpp).
struct TLPageSettings {
    QString Name;
    QString InternetName;
    int TemplateNumber = 0;
    int Width = 774;
    int Height = 10;
    TColor Color = 0xFFFFFF;
    bool FillBackground = true;
    // Wallpaper.
    QString WallpaperExt;
    bool ShowWallpaper = false;
    int WallpaperBrightness = 0; // percent
    int WallpaperLightness = 0;  // percent
    int TileWidth = 1;
    int TileHeight = 1;
    bool KeepTileAspect = false;
    double TileAspect = 1.0;
    int WallpaperHue = 0; // degrees
    bool Seamless = false;
    int Hue = 0; // degrees
    bool Centered = false;
    // Window settings of the site builder.
    bool NewWindow = false;
    bool ShowInterface = true;
    bool Resizable = true;
    bool ScrollBars = true;
    int WindowWidth = 0;
    int WindowHeight = 0;
    // The number the next element created on the page gets.
    int NextElementNumber = 0;
};

class TLPage : public TLPageSettings {
public:
    TLPage(TLSite* site, int number);
    ~TLPage();
    TLPage(const TLPage&) = delete;
    TLPage& operator=(const TLPage&) = delete;

    TLSite* Site() const { return m_site; }
    // The page number; it names the page folder.
    int Number() const { return m_number; }
    void SetNumber(int number) { m_number = number; }

    // Set when an element number is taken or NextElementNumber is set; cleared
    // by the page writer.
    bool Changed = false;

    // Returns the next element number, raises the counter by one and marks the
    // page changed.
    int TakeElementNumber();
    void SetNextElementNumber(int number);

    // The page tree.
    TLPage* Parent() const { return m_parent; }
    TLPage* FirstChild() const { return m_firstChild.get(); }
    TLPage* NextSibling() const { return m_nextSibling.get(); }
    // 1-based place among its siblings.
    int Position() const { return m_position; }
    // Appends the page to the child pages and returns it.
    TLPage& AppendChildPage(std::unique_ptr<TLPage> child);
    int ChildPageCount() const;

    // The head of the element list, without loading it (FirstElement loads).
    TLElement* FirstElementRaw() const { return m_firstElement.get(); }
    int ElementCount() const;

    // Notes that the page's files list the element of that number (it names
    // the element's files). False when they listed it before, as a picture
    // listing itself or a picture it lies in does, or when the page already
    // holds kMaxHelpPageElements listed elements: the reader then skips the
    // line, so every element file is read once per page.
    bool ListElementNumber(int number);

private:
    friend class TLElement;
    friend void AppendElement(TLPage&, std::unique_ptr<TLElement>);
    friend void RemoveElement(TLElement*);
    friend void FreePageTree(TLPage*);

    TLSite* m_site;
    int m_number;
    TLPage* m_parent = nullptr;
    std::unique_ptr<TLPage> m_firstChild;
    std::unique_ptr<TLPage> m_nextSibling;
    int m_position = 1;
    std::unique_ptr<TLElement> m_firstElement;
    QSet<int> m_listedNumbers;
};

// ---- The site -----------------------------------------------------------------

class TLSite {
public:
    explicit TLSite(QString folder);
    ~TLSite();
    TLSite(const TLSite&) = delete;
    TLSite& operator=(const TLSite&) = delete;

    const QString& Folder() const { return m_folder; }
    TLPage* RootPage() const { return m_rootPage.get(); }
    // The page shown; cleared when that page is freed.
    TLPage* CurrentPage = nullptr;
    // The number the next page created without a number gets.
    int NextPageNumber = 1;
    QString Charset = QStringLiteral("iso-8859-1");

private:
    friend void OpenSite(const QString&, std::unique_ptr<TLSite>&);
    friend void FreePageTree(TLPage*);
    QString m_folder;
    std::unique_ptr<TLPage> m_rootPage;
};

// Creates the site into an empty variable (an assertion failure otherwise): its
// root page is page 1 at position 1, in the skin's paper colour with its
// background filled, and the current page.
void OpenSite(const QString& folder, std::unique_ptr<TLSite>& site);
// Frees the site and its pages; the variable must hold one.
void FreeSite(std::unique_ptr<TLSite>& site);
// A new page of the site with that number, or with the site's next page number
// (which then grows by one) when the number is negative.
std::unique_ptr<TLPage> CreatePage(TLSite& site, int number);
// Takes the page out of its parent's child list (the site's root page: the site
// forgets it) and frees it with its subtree; the remaining children are
// numbered 1, 2, 3 ... in Position.
void FreePageTree(TLPage* page);
// Depth first in sibling order, each page compared before its children; the
// first page with that number, or none.
TLPage* FindPage(TLPage* first, int number);
struct TLExtent {
    int Width = 0;
    int Height = 0;
};
// The largest Left + Width and Top + Height over the page's top-level elements
// (each loaded first); 0 x 0 for a page without elements.
TLExtent PageExtent(TLPage& page);
// The next element number of the page (TakeElementNumber); -1 without a page.
int NextElementNumber(TLPage* page);

// ---- Elements -----------------------------------------------------------------

struct TLBorder {
    uint8_t Style = 0; // 0 none .. 6
    int Size = 0;      // pixels
    TColor Color = 16711680;
};

// What every element stores of its place and frame, and the sizes derived from
// it. Margins and borders are held top, right, bottom, left.
struct TLFrame {
    int Left = 0;
    int Top = 0;
    int Width = 1;
    int Height = 1;
    int Hue = 0; // degrees
    bool HueLocked = false;
    std::array<int, 4> Margins{};
    std::array<TLBorder, 4> Borders{};
    QString ElementName;

    int& Margin(int side);
    int Margin(int side) const;
    TLBorder& Border(int side);
    const TLBorder& Border(int side) const;
    // The border's size when it has a style, else 0.
    int BorderWidth(int side) const;
    int LeftInset() const;        // margin and border on the left
    int TopInset() const;         // margin and border on the top
    int HorizontalInsets() const; // left and right together
    int VerticalInsets() const;   // top and bottom together
};

struct TLFont {
    QString Name = QStringLiteral("Times New Roman");
    // Pixels; negative: the character height without the internal leading,
    // as a size in points gives it.
    int Height = -19;
    TColor Color = 0;
    int Charset = 1; // the default character set
    int Pitch = 0;   // the default pitch
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    // The font of a size in points at the screen's resolution.
    static TLFont OfSize(int points);
    void SetSize(int points);
};

// The settings of a picture element (and of a button's pictures), with the
// values a new element has.
struct TLPictureSettings {
    QString SourceExt;
    QString FormExt;
    bool Shadow = false;
    int ShadowLength = 10;
    int ShadowBlur = 2;
    TColor ShadowColor = 0;
    bool ShadowChain = true;
    uint8_t FillMode = 0; // 0 none, 1 multiply, 2 tint
    TColor FillColor = 0xFFFFFF;
    bool Textured = false;
    bool JoinlessTexture = false;
    int TileWidth = 1;
    int TileHeight = 1;
    bool TileKeepsAspect = false;
    double TileAspect = 1.0;
    int Brightness = 0; // percent
    int Lightness = 0;  // percent
    bool HasTransparentColor = false;
    TColor TransparentColor = 0xFFFFFF;
    int Tolerance = 0; // percent
    double AspectRatio = 1.0;
    bool PreserveAspectRatio = false;
    bool Formed = false;
    bool FormStretched = true;
    bool TextShadow = false;
    uint8_t TextAlignment = 2; // 0 left, 1 right, 2 centre
    uint8_t TextLayout = 1;    // 0 top, 1 middle, 2 bottom
    bool TextVisible = false;
    bool Bump = false;
    int BumpHeight = 3;
    int BumpBlur = 3;
    bool BumpChain = true;
    bool ShowGlass = false;
    TLFont Font = TLFont::OfSize(14);
    QStringList TextLines;
};

struct TLButtonSettings {
    bool ModelButton = false;
    QString Link;
    bool ClickBumpOrBright = true;
    bool ClickBump = false;
    int ClickBumpHeight = -2;
    bool ClickBright = false;
    int ClickBrightValue = 20;
    bool ClickPicture = false;
    bool HaveSecond = false;
    bool AlwaysDown = false;
};

// The kinds, in the order the page writer tests them.
enum class TLElementKind { Button, Text, Image, Banner, SiteMap, Flash };

class TLElement {
public:
    // A loader reads the element's file and reports success.
    using TLoader = std::function<bool(TLElement&)>;

    virtual ~TLElement();
    TLElement(const TLElement&) = delete;
    TLElement& operator=(const TLElement&) = delete;

    virtual TLElementKind Kind() const = 0;
    // True for pictures and buttons.
    bool IsPicture() const { return Kind() == TLElementKind::Image || Kind() == TLElementKind::Button; }

    TLPage* Page() const { return m_page; }
    // The picture the element lies on, or none for a top-level element.
    TLImage* ParentElement() const { return m_parentElement; }
    // The sibling list, without loading (the walking functions below load).
    TLElement* Next() const { return m_next.get(); }
    TLElement* Previous() const { return m_previous; }
    TLElement* FirstChildRaw() const { return m_firstChild.get(); }
    // How many pictures the element lies in (0 for a top-level element).
    int Depth() const;
    int ChildCount() const;

    // Names the element's files; -1 for an element created without a page.
    int Number() const { return m_number; }
    void SetNumber(int number) { m_number = number; }

    // Place and frame (loaded first), and the same for changing.
    const TLFrame& Frame();
    TLFrame& ChangeFrame();

    bool Changed() const { return m_changed; }
    void SetLoader(TLoader loader) { m_loader = std::move(loader); }
    bool LoaderPending() const { return bool(m_loader); }
    // Runs the pending loader once (an assertion failure when none is pending)
    // and clears the change mark; returns the loader's result.
    bool LoadContent();

protected:
    explicit TLElement(TLPage* page);
    // Runs the pending loader, if any.
    void EnsureLoaded();
    void MarkChanged() { m_changed = true; }

private:
    friend void AppendElement(TLPage&, std::unique_ptr<TLElement>);
    friend void AddChildElement(TLImage&, std::unique_ptr<TLElement>);
    friend void RemoveElement(TLElement*);
    friend void CopyFrame(TLElement&, TLElement&);
    friend void FreeElementChain(std::unique_ptr<TLElement>&);

    TLPage* m_page;
    TLImage* m_parentElement = nullptr;
    std::unique_ptr<TLElement> m_firstChild;
    std::unique_ptr<TLElement> m_next;
    TLElement* m_previous = nullptr;
    int m_number = -1;
    TLFrame m_frame;
    TLoader m_loader;
    bool m_changed = true;
};

class TLText : public TLElement {
public:
    explicit TLText(TLPage* page);
    TLElementKind Kind() const override { return TLElementKind::Text; }
    // The screen resolution the body was made for.
    int PixelsPerInch();
    void SetPixelsPerInch(int ppi);

private:
    int m_pixelsPerInch;
};

class TLImage : public TLElement {
public:
    explicit TLImage(TLPage* page);
    TLElementKind Kind() const override { return TLElementKind::Image; }
    const TLPictureSettings& Picture();
    TLPictureSettings& ChangePicture();

private:
    TLPictureSettings m_picture;
};

class TLButton : public TLImage {
public:
    explicit TLButton(TLPage* page);
    ~TLButton() override;
    TLElementKind Kind() const override { return TLElementKind::Button; }
    const TLButtonSettings& Button();
    TLButtonSettings& ChangeButton();
    // The pressed picture of a button with its own picture (created without a
    // page, owned by the button).
    TLImage& SecondPicture() { return *m_secondPicture; }
    // True when the button shows another picture while pressed.
    bool HasPressedState();

private:
    TLButtonSettings m_button;
    std::unique_ptr<TLImage> m_secondPicture;
};

class TLSiteMap : public TLElement {
public:
    explicit TLSiteMap(TLPage* page);
    TLElementKind Kind() const override { return TLElementKind::SiteMap; }
    TLFont Font = TLFont::OfSize(14);
    bool InsertPageNumbers = false;
    int PixelsPerInch;
};

// A "banner": a piece of code the site builder puts on its web pages.
class TLComponent : public TLElement {
public:
    explicit TLComponent(TLPage* page);
    TLElementKind Kind() const override { return TLElementKind::Banner; }
    bool SizeLocked = false;
    QString BannerName;
    QString BannerCode;
    bool TextVisible = false;
    uint8_t TextAlignment = 0;
    TLFont Font = TLFont::OfSize(14);
};

class TLFlash : public TLElement {
public:
    explicit TLFlash(TLPage* page);
    TLElementKind Kind() const override { return TLElementKind::Flash; }
    int FlashWidth = 100;
    int FlashHeight = 100;
    double AspectRatio = 1.0;
    QString FlashName;
};

// Appends the element to the page's list.
void AppendElement(TLPage& page, std::unique_ptr<TLElement> element);
// Makes the element a nested element of the picture, at the end of its list.
void AddChildElement(TLImage& picture, std::unique_ptr<TLElement> element);
// Takes the element out of its list and frees it.
void RemoveElement(TLElement* element);

// An element of a kind created on the page (numbered by it and appended to it),
// or inside a picture (created with the picture's page, added as its child).
template <class T>
T& CreateElement(TLPage& page) {
    auto element = std::make_unique<T>(&page);
    T& result = *element;
    AppendElement(page, std::move(element));
    return result;
}
template <class T>
T& CreateChildElement(TLImage& picture) {
    auto element = std::make_unique<T>(picture.Page());
    T& result = *element;
    AddChildElement(picture, std::move(element));
    return result;
}

// The element concerned, after running its pending loader; none at the end.
TLElement* FirstElement(TLPage& page);
TLElement* FirstChildElement(TLElement& element);
// NextElement of none is an assertion failure.
TLElement* NextElement(TLElement* element);

// The target gets the source's margins and borders (both loaded first).
void CopyFrame(TLElement& from, TLElement& to);

// ---- Links --------------------------------------------------------------------

enum class TLLinkKind { None = 0, Page = 1, Internet = 2, Mail = 3, Other = 4 };

struct TLLink {
    TLLinkKind Kind = TLLinkKind::None;
    TLPage* TargetPage = nullptr;
    QString Target;
    bool VariantFlag = false;
    bool AFlag = false;
    bool CFlag = false;
    bool UFlag = false;
    int CNumber = 0;
};

// Decodes a link text: an optional prefix ("A", then "C" digits and "Y"/"N",
// then "U" and "Y"/"N", then "Y"/"N"), a kind character ("1" page, "5" page
// variant, "2" internet, "6" internet variant, "3" mail, "4" other) and the
// target, "|" standing for a blank. A text too short for its prefix is no link.
void ParseLink(TLSite* site, const QString& text, TLLink& link);
