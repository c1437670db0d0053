/*
 * Builds, walks and frees the page and element trees of a help site, and decodes link texts into
 * targets in that tree. Each list is a chain in which a node owns the next one, while parent and
 * previous pointers are plain back references that must be kept in step by hand. Constructing an
 * element draws its number from the page, and AppendElement or AddChildElement then hands it to
 * its owner. The element getters and changers run a pending loader before touching a value,
 * whereas the counting and list-editing functions walk the raw chain and load nothing. Page
 * destructors write to the site's CurrentPage, so the site must outlive its pages.
 */
#include "HelpSite.h"

#include "foundation/controls/SkinPalette.h"
#include "foundation/lib_StrConvert.h"
#include "platform/Environment.h"
#include "platform/Errors.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <limits>

namespace {

// The root page's colour when the site opens: the warm paper of help pages.
constexpr TColor kRootPageColor = SkinPalette::kPaper.Color();

// Turns a side number into an array index: side 1 (top) gives 0 and side 4 (left) gives 3.
int SideIndex(int side) {
    Check(side >= 1 && side <= 4, "an element side is 1 to 4");
    return side - 1;
}

// Frees a chain of siblings one by one, so a long list never recurses deeply.
template <class T, class NextOf>
void FreeChain(std::unique_ptr<T>& head, NextOf nextOf) {
    while (head) {
        // The successor is detached before the assignment destroys the old head. Otherwise that
        // node would destroy its successor from its own destructor, and so on down the list.
        // Recursion remains only for nesting, one level per child list.
        std::unique_ptr<T> next = std::move(nextOf(*head));
        head = std::move(next);
    }
}

} // namespace

void FreeElementChain(std::unique_ptr<TLElement>& head);

// ---- Pages --------------------------------------------------------------------

TLPage::TLPage(TLSite* site, int number) : m_site(site), m_number(number) {}

TLPage::~TLPage() {
    // Runs for each page of a freed subtree, so CurrentPage is also cleared when it lies deep
    // below the page being freed.
    if (m_site && m_site->CurrentPage == this)
        m_site->CurrentPage = nullptr;
    FreeElementChain(m_firstElement);
    FreeChain(m_firstChild, [](TLPage& p) -> std::unique_ptr<TLPage>& { return p.m_nextSibling; });
}

int TLPage::TakeElementNumber() {
    Changed = true;
    const int number = NextElementNumber;
    // With a counter of 7 the caller gets 7 and the counter becomes 8. At the largest int it no
    // longer moves, which avoids signed overflow, but from then on callers receive the same number
    // again.
    if (NextElementNumber < std::numeric_limits<int>::max())
        ++NextElementNumber; // a damaged page's counter stops at the largest number
    return number;
}

void TLPage::SetNextElementNumber(int number) {
    NextElementNumber = number;
    Changed = true;
}

// Takes ownership and walks to the empty slot at the end, counting as it goes: behind two existing
// children the new page gets position 3.
TLPage& TLPage::AppendChildPage(std::unique_ptr<TLPage> child) {
    Check(child && !child->m_parent, "a free page is appended");
    child->m_parent = this;
    child->m_position = 1;
    std::unique_ptr<TLPage>* slot = &m_firstChild;
    while (*slot) {
        ++child->m_position;
        slot = &(*slot)->m_nextSibling;
    }
    *slot = std::move(child);
    return **slot;
}

int TLPage::ChildPageCount() const {
    int count = 0;
    for (const TLPage* p = FirstChild(); p; p = p->NextSibling())
        ++count;
    return count;
}

// The size test comes first, so a full page refuses new numbers as well as repeated ones.
bool TLPage::ListElementNumber(int number) {
    if (m_listedNumbers.size() >= kMaxHelpPageElements || m_listedNumbers.contains(number))
        return false;
    m_listedNumbers.insert(number);
    return true;
}

// Counts top-level elements only; nested ones are counted by their picture's ChildCount.
int TLPage::ElementCount() const {
    int count = 0;
    for (const TLElement* e = FirstElementRaw(); e; e = e->Next())
        ++count;
    return count;
}

// ---- The site -----------------------------------------------------------------

TLSite::TLSite(QString folder) : m_folder(std::move(folder)) {}

TLSite::~TLSite() {
    // Freed here, while the other members are still alive, because the page destructors read and
    // write CurrentPage.
    m_rootPage.reset();
}

void OpenSite(const QString& folder, std::unique_ptr<TLSite>& site) {
    Check(!site, "no site is open in the variable");
    site = std::make_unique<TLSite>(folder);
    // The negative number makes CreatePage draw from NextPageNumber, which starts at 1, so the
    // root becomes page 1 and the next unnumbered page 2.
    site->m_rootPage = CreatePage(*site, -1);
    site->m_rootPage->Color = kRootPageColor;
    site->m_rootPage->FillBackground = true;
    site->CurrentPage = site->m_rootPage.get();
}

void FreeSite(std::unique_ptr<TLSite>& site) {
    Check(bool(site), "a site is open");
    site.reset();
}

std::unique_ptr<TLPage> CreatePage(TLSite& site, int number) {
    if (number < 0)
        number = site.NextPageNumber++;
    return std::make_unique<TLPage>(&site, number);
}

void FreePageTree(TLPage* page) {
    Check(page != nullptr, "a page to free");
    TLSite* site = page->Site();
    // The root has no parent list to be unlinked from. Any other page without a parent fails the
    // check below.
    if (site && site->m_rootPage.get() == page) {
        site->m_rootPage.reset();
        return;
    }
    TLPage* parent = page->m_parent;
    Check(parent != nullptr, "the page is in its parent's child list");
    std::unique_ptr<TLPage>* slot = &parent->m_firstChild;
    while (*slot && slot->get() != page)
        slot = &(*slot)->m_nextSibling;
    Check(bool(*slot), "the page is in its parent's child list");
    // The page is taken out and its later siblings are moved into its place before it is freed. If
    // it still owned them, they would be destroyed along with it.
    std::unique_ptr<TLPage> taken = std::move(*slot);
    *slot = std::move(taken->m_nextSibling);
    taken.reset();
    int position = 1;
    for (TLPage* p = parent->m_firstChild.get(); p; p = p->m_nextSibling.get())
        p->m_position = position++;
}

TLPage* FindPage(TLPage* first, int number) {
    // Depth first without recursion: a page, then its children, then its
    // next sibling, climbing back up where a branch ends.
    const TLPage* top = first ? first->Parent() : nullptr;
    // The search also covers the later siblings of the starting page, but never climbs to its
    // parent. With root 1, children 2 and 3, and 4 below 2, the order is 1, 2, 4, 3: from 4 the
    // climb reaches 2, whose sibling 3 comes next.
    TLPage* page = first;
    while (page) {
        if (page->Number() == number)
            return page;
        if (page->FirstChild()) {
            page = page->FirstChild();
            continue;
        }
        while (page && page != top && !page->NextSibling())
            page = page->Parent() == top ? nullptr : page->Parent();
        page = page && page != top ? page->NextSibling() : nullptr;
    }
    return nullptr;
}

TLExtent PageExtent(TLPage& page) {
    TLExtent extent;
    for (TLElement* e = FirstElement(page); e; e = NextElement(e)) {
        const TLFrame& f = e->Frame();
        // The sum is formed in 64 bits and cut to the int range, so large coordinates can't
        // overflow. The extent starts at 0, so an element ending left of the page edge leaves it
        // unchanged.
        extent.Width = std::max<int64_t>(extent.Width, std::min<int64_t>(INT32_MAX, int64_t(f.Left) + f.Width));
        extent.Height = std::max<int64_t>(extent.Height, std::min<int64_t>(INT32_MAX, int64_t(f.Top) + f.Height));
    }
    return extent;
}

int NextElementNumber(TLPage* page) {
    return page ? page->TakeElementNumber() : -1;
}

// ---- Frames and fonts -----------------------------------------------------------

int& TLFrame::Margin(int side) {
    return Margins[size_t(SideIndex(side))];
}

int TLFrame::Margin(int side) const {
    return Margins[size_t(SideIndex(side))];
}

TLBorder& TLFrame::Border(int side) {
    return Borders[size_t(SideIndex(side))];
}

const TLBorder& TLFrame::Border(int side) const {
    return Borders[size_t(SideIndex(side))];
}

int TLFrame::BorderWidth(int side) const {
    const TLBorder& b = Border(side);
    // A size may remain stored while the style is 0; it must not take up room in the insets.
    return b.Style != 0 ? b.Size : 0;
}

int TLFrame::LeftInset() const {
    return Margin(4) + BorderWidth(4);
}

int TLFrame::TopInset() const {
    return Margin(1) + BorderWidth(1);
}

int TLFrame::HorizontalInsets() const {
    return Margin(2) + BorderWidth(2) + LeftInset();
}

int TLFrame::VerticalInsets() const {
    return Margin(1) + BorderWidth(1) + Margin(3) + BorderWidth(3);
}

TLFont TLFont::OfSize(int points) {
    TLFont font;
    font.SetSize(points);
    return font;
}

void TLFont::SetSize(int points) {
    // There are 72 points to an inch: 14 points at 96 pixels per inch are 14 * 96 / 72 = 18.67
    // pixels before rounding.
    Height = -MulDiv(points, Env::screenPixelsPerInch(), 72);
}

// ---- Elements -----------------------------------------------------------------

void FreeElementChain(std::unique_ptr<TLElement>& head) {
    FreeChain(head, [](TLElement& e) -> std::unique_ptr<TLElement>& { return e.m_next; });
}

TLElement::TLElement(TLPage* page) : m_page(page), m_number(NextElementNumber(page)) {}

TLElement::~TLElement() {
    FreeElementChain(m_firstChild);
}

int TLElement::Depth() const {
    int depth = 0;
    for (const TLElement* p = m_parentElement; p; p = p->m_parentElement)
        ++depth;
    return depth;
}

int TLElement::ChildCount() const {
    int count = 0;
    for (const TLElement* e = FirstChildRaw(); e; e = e->Next())
        ++count;
    return count;
}

const TLFrame& TLElement::Frame() {
    EnsureLoaded();
    return m_frame;
}

TLFrame& TLElement::ChangeFrame() {
    // Loading comes before marking, because LoadContent clears the mark and would lose this
    // change. It also keeps a later load from overwriting what the caller writes.
    EnsureLoaded();
    m_changed = true;
    return m_frame;
}

bool TLElement::LoadContent() {
    Check(bool(m_loader), "an element loads only with a pending loader");
    // The loader is moved out and cleared before it runs, so the getters and changers it calls on
    // this element don't start it again. A loader that fails is therefore not retried.
    const TLoader loader = std::move(m_loader);
    m_loader = nullptr;
    const bool result = loader(*this);
    // Filling the element through its changers sets the mark; values that come from the file don't
    // count as changes.
    m_changed = false;
    return result;
}

void TLElement::EnsureLoaded() {
    if (m_loader)
        LoadContent();
}

TLText::TLText(TLPage* page) : TLElement(page), m_pixelsPerInch(Env::screenPixelsPerInch()) {}

int TLText::PixelsPerInch() {
    EnsureLoaded();
    return m_pixelsPerInch;
}

void TLText::SetPixelsPerInch(int ppi) {
    EnsureLoaded();
    m_pixelsPerInch = ppi;
    MarkChanged();
}

TLImage::TLImage(TLPage* page) : TLElement(page) {}

const TLPictureSettings& TLImage::Picture() {
    EnsureLoaded();
    return m_picture;
}

TLPictureSettings& TLImage::ChangePicture() {
    EnsureLoaded();
    MarkChanged();
    return m_picture;
}

// The second picture is built without a page, so it gets number -1 and uses up none of the page's
// element numbers.
TLButton::TLButton(TLPage* page) : TLImage(page), m_secondPicture(std::make_unique<TLImage>(nullptr)) {}

TLButton::~TLButton() = default;

const TLButtonSettings& TLButton::Button() {
    EnsureLoaded();
    return m_button;
}

TLButtonSettings& TLButton::ChangeButton() {
    EnsureLoaded();
    MarkChanged();
    return m_button;
}

bool TLButton::HasPressedState() {
    const TLButtonSettings& b = Button();
    // ClickBumpOrBright alone is not enough: it is on by default, but one of the two effects must
    // be chosen as well. Likewise ClickPicture counts only when HaveSecond is set.
    return (b.ClickBumpOrBright && (b.ClickBright || b.ClickBump)) || (b.ClickPicture && b.HaveSecond);
}

TLSiteMap::TLSiteMap(TLPage* page) : TLElement(page), PixelsPerInch(Env::screenPixelsPerInch()) {}

TLComponent::TLComponent(TLPage* page) : TLElement(page) {}

TLFlash::TLFlash(TLPage* page) : TLElement(page) {}

// ---- Element lists --------------------------------------------------------------

void AppendElement(TLPage& page, std::unique_ptr<TLElement> element) {
    Check(element && !element->m_previous && !element->m_next, "a free element is appended");
    std::unique_ptr<TLElement>* slot = &page.m_firstElement;
    TLElement* previous = nullptr;
    // Walks the raw pointers, so appending behind unloaded elements doesn't read their files. The
    // cost grows with the length of the list.
    while (*slot) {
        previous = slot->get();
        slot = &previous->m_next;
    }
    element->m_previous = previous;
    *slot = std::move(element);
}

void AddChildElement(TLImage& picture, std::unique_ptr<TLElement> element) {
    Check(element && !element->m_previous && !element->m_next, "a free element is added");
    // Set before linking, since RemoveElement uses it to find the list when the element is the
    // first child.
    element->m_parentElement = &picture;
    std::unique_ptr<TLElement>* slot = &picture.m_firstChild;
    TLElement* previous = nullptr;
    while (*slot) {
        previous = slot->get();
        slot = &previous->m_next;
    }
    element->m_previous = previous;
    *slot = std::move(element);
}

void RemoveElement(TLElement* element) {
    Check(element != nullptr, "an element to remove");
    std::unique_ptr<TLElement>* slot = nullptr;
    // Finds the pointer that owns the element: the previous element's, else the parent picture's,
    // else the page's. An element in no list fails one of the checks instead of unlinking another.
    if (element->m_previous) {
        slot = &element->m_previous->m_next;
    } else if (element->m_parentElement) {
        slot = &element->m_parentElement->m_firstChild;
    } else {
        Check(element->m_page != nullptr, "the element lies in a list");
        slot = &element->m_page->m_firstElement;
    }
    Check(slot->get() == element, "the head of a list has no previous element");
    std::unique_ptr<TLElement> taken = std::move(*slot);
    *slot = std::move(taken->m_next);
    // The successor inherits the previous pointer, which is null when the head was removed.
    // RemoveElement relies on that null to recognise a head.
    if (*slot)
        (*slot)->m_previous = taken->m_previous;
}

TLElement* FirstElement(TLPage& page) {
    TLElement* e = page.FirstElementRaw();
    // Only the element returned is loaded, and it is returned even when its loader reports
    // failure.
    if (e && e->LoaderPending())
        e->LoadContent();
    return e;
}

TLElement* FirstChildElement(TLElement& element) {
    TLElement* e = element.FirstChildRaw();
    if (e && e->LoaderPending())
        e->LoadContent();
    return e;
}

TLElement* NextElement(TLElement* element) {
    Check(element != nullptr, "NextElement of an element");
    TLElement* e = element->Next();
    if (e && e->LoaderPending())
        e->LoadContent();
    return e;
}

void CopyFrame(TLElement& from, TLElement& to) {
    const TLFrame& source = from.Frame();
    // ChangeFrame loads the target first, so a pending load can't undo the copy, and marks it
    // changed. Position, size, hue and name stay the target's own.
    TLFrame& target = to.ChangeFrame();
    target.Margins = source.Margins;
    target.Borders = source.Borders;
}

// ---- Links --------------------------------------------------------------------

void ParseLink(TLSite* site, const QString& text, TLLink& link) {
    link = TLLink{};
    const qsizetype n = text.size();
    if (n == 0)
        return;
    // Positions count from 1, as the site builder writes them.
    auto at = [&](qsizetype pos) -> QChar { return pos >= 1 && pos <= n ? text[pos - 1] : QChar(); };
    // Reads one flag character; on any other character, or past the end where at gives a null
    // character, the flag keeps its value and parsing stops.
    auto yesNo = [&](qsizetype pos, bool& flag) {
        const QChar c = at(pos);
        if (c != QLatin1Char('Y') && c != QLatin1Char('N'))
            return false;
        flag = c == QLatin1Char('Y');
        return true;
    };
    qsizetype pos = 1;
    // Example: "AC12YUNY17" gives CNumber 12, CFlag true, UFlag false and AFlag true, then kind
    // "1" with target "7". After a bad prefix the flags read so far remain, but Kind stays None.
    if (at(1) == QLatin1Char('A')) {
        pos = 2;
        if (at(2) == QLatin1Char('C')) {
            pos = 3;
            qsizetype end = pos;
            // The limit of 128 keeps out digits of other scripts, which isDigit accepts too.
            while (end <= n && at(end).isDigit() && at(end).unicode() < 128)
                ++end;
            link.CNumber = TextToInt(text.mid(pos - 1, end - pos), 0);
            pos = end;
            if (!yesNo(pos, link.CFlag))
                return;
            ++pos;
        }
        if (at(pos) == QLatin1Char('U')) {
            if (!yesNo(pos + 1, link.UFlag))
                return;
            pos += 2;
        }
        if (!yesNo(pos, link.AFlag))
            return;
        ++pos;
    }
    if (pos > n)
        return; // no kind character
    // As pos counts from 1 and mid from 0, this starts just after the kind character.
    link.Target = text.mid(pos);
    link.Target.replace(QLatin1Char('|'), QLatin1Char(' '));
    const QChar kind = at(pos);
    bool isPage = false;
    switch (kind.unicode()) {
    case '1':
        isPage = true;
        break;
    case '5':
        isPage = true;
        link.VariantFlag = true;
        break;
    case '2':
        link.Kind = TLLinkKind::Internet;
        break;
    case '6':
        link.Kind = TLLinkKind::Internet;
        link.VariantFlag = true;
        break;
    case '3':
        link.Kind = TLLinkKind::Mail;
        break;
    case '4':
        link.Kind = TLLinkKind::Other;
        break;
    default:
        // An unknown kind character leaves Kind at None although Target is already filled, so
        // callers must go by Kind.
        break;
    }
    if (!isPage)
        return;
    bool ok = false;
    // Blanks around the number, including those made from "|", disqualify it, so "1|7" is no page
    // link.
    const int number = link.Target.trimmed() == link.Target ? link.Target.toInt(&ok) : 0;
    if (!ok)
        return;
    link.Kind = TLLinkKind::Page;
    // The link is of kind Page even when no page has that number or no site is given; TargetPage
    // is then null. The pointer doesn't own the page and is valid only while the page lives.
    link.TargetPage = site ? FindPage(site->RootPage(), number) : nullptr;
}
