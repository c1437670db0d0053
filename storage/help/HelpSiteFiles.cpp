/*
 * Reads and writes the key/value files in which a help site keeps its pages and their elements,
 * and builds the paths to them. ReadKeyValueFile checks the two header lines, then hands each pair
 * to the loader's handler, which tries its key tables first and the shared font, child element and
 * frame keys after them. A page or element needs its number before its file is looked up, because
 * folder and file names are made from numbers. A page file or picture file can name further
 * elements: some get a loader for later, others are read on the spot. SavePage writes the page
 * file from the same table LoadPage reads with. Limits on file size, list length and nesting depth
 * keep damaged files from growing the page without bound.
 */
#include "HelpSiteFiles.h"

#include "HelpBodyDocument.h"
#include "HelpPageBudget.h"

#include "foundation/files/lib_FileStream.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "foundation/lib_Strings.h"
#include "platform/Errors.h"
#include "platform/codecs/FileBytes.h"

#include <QFileInfo>

#include <algorithm>
#include <span>
#include <variant>

namespace {

// The header pairs are shared by the reader and SavePage, and the reader compares them exactly, so
// a change here makes existing site files unreadable.
const QString kFileTypeKey = QStringLiteral("file-type");
const QString kFileTypeValue = QStringLiteral("Lanternix file");
const QString kVersionKey = QStringLiteral("version");
const QString kVersionValue = QStringLiteral("1.1");

// Site files are small; anything larger is not one the site builder wrote and
// is not read into memory.
constexpr qint64 kMaxSiteFileBytes = 4 * 1024 * 1024;

// ---- Keys as tables ---------------------------------------------------------------

// How a key's value is read (and, for the page file, written back).
enum class TForm {
    // The type of the target field picks the conversion first. The form then only separates the
    // two flag readings of a bool and the clamped from the unclamped reading of an integer.
    Text,    // trimmed text
    Integer, // a whole number, or the key's bad value
    Pixels,  // a whole number within +-kMaxHelpCoordinate, or the key's bad value
    Byte,    // a whole number kept in one byte
    Color,   // the integer of a colour value
    IntFlag, // any non-zero number is true
    OneFlag, // exactly "1" is true
    Float,   // a number, "," accepted as its decimal separator
};

// A pointer to a member says where the value goes, so one table can serve both reading and
// writing. Adding a field type here means giving ApplyValue and WriteKeys a branch for it.
template <class T>
using TField = std::variant<int T::*, uint8_t T::*, bool T::*, QString T::*, double T::*>;

// One line of a key table. Names are compared case-sensitively and must match the file's spelling,
// odd ones such as "transparen-color" included.
template <class T>
struct TKey {
    const char* Name;
    TForm Form;
    TField<T> Field;
    // Used when the key is present but its value is no number. A key that is absent from the file
    // leaves the field as it was. It is a double so that one member serves integers, colours and
    // fractions, and 0xFFFFFF still fits exactly.
    double Bad = 0;
    bool ReadOnly = false; // read into the field, never written
};

// Stores one value in the field its key points to. Surrounding blanks are dropped here, so text
// that must keep them cannot go through a table.
template <class T>
void ApplyValue(const TKey<T>& key, T& target, const QString& rawValue) {
    const QString value = rawValue.trimmed();
    std::visit(
        [&](auto member) {
            using Value = std::remove_reference_t<decltype(target.*member)>;
            if constexpr (std::is_same_v<Value, QString>) {
                target.*member = value;
            } else if constexpr (std::is_same_v<Value, bool>) {
                // The value "2" is true for an IntFlag and false for a OneFlag. Text that is no
                // number reads 0 and so gives false in both forms.
                target.*member = key.Form == TForm::OneFlag ? value == QLatin1String("1") : ReadInteger(value, 0) != 0;
            } else if constexpr (std::is_same_v<Value, double>) {
                target.*member = ReadFloat(value, key.Bad);
            } else if (key.Form == TForm::Pixels) {
                // With "page-width" a value of "abc" gives 774, while a number beyond the
                // coordinate limit is pulled back to that limit.
                target.*member = Value(ReadPixels(value, int(key.Bad)));
            } else {
                // Integers, colours and bytes; a byte keeps the low eight bits.
                target.*member = Value(ReadInteger(value, int(key.Bad)));
            }
        },
        key.Field);
}

// Applies the key of that name to the target; false when the table lacks it.
template <class T>
bool ApplyKey(std::span<const TKey<T>> keys, T& target, const QString& name, const QString& value) {
    // The first entry with the name wins. The result tells the caller whether the key is used up,
    // and the loaders rely on it to pass unknown keys on to the next group.
    for (const TKey<T>& key : keys) {
        if (name == QLatin1String(key.Name)) {
            ApplyValue(key, target, value);
            return true;
        }
    }
    return false;
}

// Writes the fields in table order, so the order of the table is the order of the file.
template <class T>
void WriteKeys(std::span<const TKey<T>> keys, const T& source, TLFileStream& stream) {
    for (const TKey<T>& key : keys) {
        // A second name for a field that has its own key is skipped. "orig-file-ext" fills
        // WallpaperExt on reading, but only "wp-orig_file_ext" is written for it.
        if (key.ReadOnly)
            continue;
        const QString name = QLatin1String(key.Name);
        std::visit(
            [&](auto member) {
                const auto& value = source.*member;
                using Value = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, QString>) {
                    // Empty text gets no line at all. On the next read the key is then absent and
                    // the field keeps whatever value it started with.
                    if (!value.isEmpty())
                        stream.WriteValue(name, value);
                } else if constexpr (std::is_same_v<Value, bool>) {
                    // The digits 1 and 0 read back correctly under both flag forms.
                    stream.WriteValue(name, value ? QStringLiteral("1") : QStringLiteral("0"));
                } else if constexpr (std::is_same_v<Value, double>) {
                    // The %g format keeps six significant digits, so a ratio of 1.3333333 is
                    // written as 1.33333.
                    stream.WriteValue(name, FormatText(QStringLiteral("%g"), value));
                } else {
                    stream.WriteValue(name, IntToText(value));
                }
            },
            key.Field);
    }
}

using P = TLPageSettings;
// The page file's keys, in the order the page writer writes them.
const TKey<P> kPageKeys[] = {
    {"page-name", TForm::Text, &P::Name},
    {"internet-page-name", TForm::Text, &P::InternetName},
    {"cfue", TForm::Integer, &P::NextElementNumber, 0},
    {"template-no", TForm::Integer, &P::TemplateNumber, 0},
    {"page-width", TForm::Pixels, &P::Width, 774},
    {"page-height", TForm::Pixels, &P::Height, 10},
    {"page-color", TForm::Color, &P::Color, 0xFFFFFF},
    {"fill-background", TForm::IntFlag, &P::FillBackground},
    {"wp-orig_file_ext", TForm::Text, &P::WallpaperExt},
    {"orig-file-ext", TForm::Text, &P::WallpaperExt, 0, true},
    {"wp-show", TForm::IntFlag, &P::ShowWallpaper},
    {"wp-brightness", TForm::Integer, &P::WallpaperBrightness, 0},
    {"wp-lightness", TForm::Integer, &P::WallpaperLightness, 0},
    {"wp-el-width", TForm::Integer, &P::TileWidth, 1},
    {"wp-el-height", TForm::Integer, &P::TileHeight, 1},
    {"wp-prev-aspect-ratio", TForm::IntFlag, &P::KeepTileAspect},
    {"wp-aspect-ratio", TForm::Float, &P::TileAspect, 1},
    {"wp-hue", TForm::Integer, &P::WallpaperHue, 0},
    {"wp-seamless", TForm::IntFlag, &P::Seamless},
    {"hue", TForm::Integer, &P::Hue, 0},
    {"page-centered", TForm::IntFlag, &P::Centered},
    {"bw-new-window", TForm::IntFlag, &P::NewWindow},
    {"bw-show-int", TForm::IntFlag, &P::ShowInterface},
    {"bw-resize", TForm::IntFlag, &P::Resizable},
    {"bw-scrollbars", TForm::IntFlag, &P::ScrollBars},
    {"bw-width", TForm::Integer, &P::WindowWidth, 0},
    {"bw-height", TForm::Integer, &P::WindowHeight, 0},
};

using I = TLPictureSettings;
// Shared by pictures, both pictures of a button and pictures nested in others. ApplyPictureKey
// tries this table first, so a name added here takes precedence over the font, child element and
// frame keys.
const TKey<I> kPictureKeys[] = {
    {"orig-file-ext", TForm::Text, &I::SourceExt},
    {"form-file-ext", TForm::Text, &I::FormExt},
    {"shadow", TForm::OneFlag, &I::Shadow},
    {"shadow-len", TForm::Integer, &I::ShadowLength, 0},
    {"shadow-blur", TForm::Integer, &I::ShadowBlur, 0},
    {"shadow-color", TForm::Color, &I::ShadowColor, 0},
    {"shadow-chain", TForm::OneFlag, &I::ShadowChain},
    {"color-filled", TForm::Byte, &I::FillMode, 0},
    {"fill-color", TForm::Color, &I::FillColor, 8421504},
    {"textured", TForm::OneFlag, &I::Textured},
    {"joinless-texture", TForm::OneFlag, &I::JoinlessTexture},
    {"texture-element-width", TForm::Integer, &I::TileWidth, 1},
    {"texture-element-height", TForm::Integer, &I::TileHeight, 1},
    {"texture-preserve-aspect-ratio", TForm::OneFlag, &I::TileKeepsAspect},
    {"texture-aspect-ratio", TForm::Float, &I::TileAspect, 1},
    {"brightness", TForm::Integer, &I::Brightness, 0},
    {"luminosity", TForm::Integer, &I::Lightness, 0},
    {"is-transparen-color", TForm::OneFlag, &I::HasTransparentColor},
    {"transparen-color", TForm::Color, &I::TransparentColor, 0xFFFFFF},
    {"fusiness", TForm::Integer, &I::Tolerance, 0},
    {"aspect-ratio", TForm::Float, &I::AspectRatio, 1},
    {"PreserveAspectRatio", TForm::OneFlag, &I::PreserveAspectRatio},
    {"formed", TForm::OneFlag, &I::Formed},
    {"form-stretched", TForm::OneFlag, &I::FormStretched},
    {"text-shadow", TForm::OneFlag, &I::TextShadow},
    {"text-alignment", TForm::Byte, &I::TextAlignment, 0},
    {"text-layout", TForm::Byte, &I::TextLayout, 0},
    {"text-visible", TForm::OneFlag, &I::TextVisible},
    {"bump", TForm::OneFlag, &I::Bump},
    {"bump-height", TForm::Integer, &I::BumpHeight, 0},
    {"bump-blur", TForm::Integer, &I::BumpBlur, 0},
    {"bump-chain", TForm::OneFlag, &I::BumpChain},
    {"show-glass", TForm::OneFlag, &I::ShowGlass},
};

using B = TLButtonSettings;
// These are tried before the picture keys, as a button's file holds both. "have-second" decides
// whether LoadButtonElement goes on to a second file.
const TKey<B> kButtonKeys[] = {
    {"model-button", TForm::OneFlag, &B::ModelButton},
    {"link", TForm::Text, &B::Link},
    {"click-bump-or-bright", TForm::OneFlag, &B::ClickBumpOrBright},
    {"click-bump", TForm::OneFlag, &B::ClickBump},
    {"click-bump-height", TForm::Integer, &B::ClickBumpHeight, 0},
    {"click-bright", TForm::OneFlag, &B::ClickBright},
    {"click-bright-value", TForm::Integer, &B::ClickBrightValue, 0},
    {"click-picture", TForm::OneFlag, &B::ClickPicture},
    {"have-second", TForm::OneFlag, &B::HaveSecond},
    {"always-down", TForm::OneFlag, &B::AlwaysDown},
};

// Font keys; "font-size" (points) is read apart, as it sets the height too.
const TKey<TLFont> kFontKeys[] = {
    {"font-charset", TForm::Integer, &TLFont::Charset, 0},
    {"font-color", TForm::Color, &TLFont::Color, 0},
    {"font-name", TForm::Text, &TLFont::Name},
    {"font-pitch", TForm::Integer, &TLFont::Pitch, 0},
    {"font-height", TForm::Pixels, &TLFont::Height, -16},
    {"font-bold", TForm::OneFlag, &TLFont::Bold},
    {"font-italic", TForm::OneFlag, &TLFont::Italic},
    {"font-underline", TForm::OneFlag, &TLFont::Underline},
};

// Here "aspect-ratio" goes to the flash element's own field. The picture table has a key of the
// same name, but the two tables are never applied to the same element.
const TKey<TLFlash> kFlashKeys[] = {
    {"flash-width", TForm::Integer, &TLFlash::FlashWidth, 10},
    {"flash-height", TForm::Integer, &TLFlash::FlashHeight, 10},
    {"aspect-ratio", TForm::Float, &TLFlash::AspectRatio, 1},
    {"flash-name", TForm::Text, &TLFlash::FlashName},
};

// "size-is-locked" counts as set when it is missing, because LoadBannerElement turns SizeLocked on
// before it reads the file.
const TKey<TLComponent> kBannerKeys[] = {
    {"banner-name", TForm::Text, &TLComponent::BannerName},
    {"size-is-locked", TForm::IntFlag, &TLComponent::SizeLocked},
    {"text-visible", TForm::OneFlag, &TLComponent::TextVisible},
    {"text-alignment", TForm::Byte, &TLComponent::TextAlignment, 0},
};

// The bad value 96 replaces a "pixels-per-inch" that is no number. LoadTextElement uses the same
// fallback for its own key of that name.
const TKey<TLSiteMap> kSiteMapKeys[] = {
    {"pixels-per-inch", TForm::Integer, &TLSiteMap::PixelsPerInch, 96},
    {"insert-page-numbers", TForm::IntFlag, &TLSiteMap::InsertPageNumbers},
};

// Used only for a page's "page.dsk" file. A key that is missing there leaves the caller's value in
// place.
const TKey<TLPagePlacement> kPlacementKeys[] = {
    {"left", TForm::Pixels, &TLPagePlacement::Left, 0},
    {"top", TForm::Pixels, &TLPagePlacement::Top, 0},
    {"right", TForm::Pixels, &TLPagePlacement::Right, 0},
    {"bottom", TForm::Pixels, &TLPagePlacement::Bottom, 0},
    {"min-height", TForm::Pixels, &TLPagePlacement::MinHeight, 100},
};

// ---- Keys every element kind shares -------------------------------------------------

const char* const kSideNames[] = {"top", "right", "bottom", "left"};

// "margin-<side>" and "border-<side>-style|size|color".
bool ApplyCommonKey(TLFrame& frame, const QString& name, const QString& rawValue) {
    const QString value = rawValue.trimmed();
    // Sides count from 1 in the frame and from 0 in kSideNames, hence the minus one. Side 1 is
    // "top" and side 4 is "left".
    for (int side = 1; side <= 4; ++side) {
        const QString sideName = QLatin1String(kSideNames[side - 1]);
        if (name == QStringLiteral("margin-") + sideName) {
            frame.Margin(side) = ReadPixels(value, 0);
            return true;
        }
        // For side 1 the prefix is "border-top-", so "border-top-size" leaves the part "size". The
        // final dash belongs to the prefix.
        const QString border = QStringLiteral("border-") + sideName + QLatin1Char('-');
        if (!name.startsWith(border))
            continue;
        const QString part = name.mid(border.size());
        if (part == QLatin1String("style"))
            frame.Border(side).Style = uint8_t(ReadInteger(value, 0));
        else if (part == QLatin1String("size"))
            frame.Border(side).Size = ReadPixels(value, 0);
        else if (part == QLatin1String("color"))
            frame.Border(side).Color = ReadInteger(value, 16711680);
        else
            return false;
        return true;
    }
    return false;
}

// "left", "top", "width" and "height"; a width or height that is no number
// reads badSize.
bool ApplyBoundsKey(TLFrame& frame, const QString& name, const QString& rawValue, int badSize) {
    // Positions fall back to 0. Sizes fall back to what the caller gives: 1 for pictures and
    // buttons, 10 for the other kinds.
    const QString value = rawValue.trimmed();
    if (name == QLatin1String("left"))
        frame.Left = ReadPixels(value, 0);
    else if (name == QLatin1String("top"))
        frame.Top = ReadPixels(value, 0);
    else if (name == QLatin1String("width"))
        frame.Width = ReadPixels(value, badSize);
    else if (name == QLatin1String("height"))
        frame.Height = ReadPixels(value, badSize);
    else
        return false;
    return true;
}

// "hue", "hue-locked" and "element-name", which texts, pictures and buttons read.
bool ApplyHueAndNameKey(TLFrame& frame, const QString& name, const QString& value) {
    // The hue may be any integer and is not clamped. "hue-locked" follows the strict flag rule, so
    // only "1" sets it.
    if (name == QLatin1String("hue"))
        frame.Hue = ReadInteger(value.trimmed(), 0);
    else if (name == QLatin1String("hue-locked"))
        frame.HueLocked = value.trimmed() == QLatin1String("1");
    else if (name == QLatin1String("element-name"))
        frame.ElementName = value.trimmed();
    else
        return false;
    return true;
}

// The naming keys an element kind reads besides its bounds and the common keys.
enum class TNaming { None, Name, HueAndName };

// The bounds keys (a width or height that is no number reads badSize), the
// naming keys of the kind, and the common keys.
void ApplyFrameKey(TLFrame& frame, const QString& name, const QString& value, int badSize, TNaming naming) {
    // Each group returns as soon as it has taken the key, so a key is applied once at most.
    if (ApplyBoundsKey(frame, name, value, badSize))
        return;
    if (naming == TNaming::HueAndName && ApplyHueAndNameKey(frame, name, value))
        return;
    // Banners and site maps take this path: they read a name but no hue. For flash elements, which
    // pass None, both "element-name" and "hue" fall through and are ignored.
    if (naming == TNaming::Name && name == QLatin1String("element-name")) {
        frame.ElementName = value.trimmed();
        return;
    }
    // This is the last group, so its result is dropped on purpose. A key that nothing recognises
    // is skipped without making the load fail.
    ApplyCommonKey(frame, name, value);
}

// Banners pass false for withSize. Their "font-size" is then not found in the table either and
// ends up ignored, while "font-height" still works.
bool ApplyFontKey(TLFont& font, const QString& name, const QString& value, bool withSize) {
    if (withSize && name == QLatin1String("font-size")) {
        // Points, bounded as pixel sizes are, so the height made of them stays an integer.
        font.SetSize(ReadPixels(value.trimmed(), 12));
        // "font-size" and "font-height" both set the height, so when a file holds both, the later
        // line wins.
        return true;
    }
    return ApplyKey<TLFont>(kFontKeys, font, name, value);
}

// ---- Elements named by keys -----------------------------------------------------------

// The element of the kind a key names ("image", "text", "button", "banner",
// "sitemap", "flash"), created in the page's list or inside the picture and
// numbered by the value. Texts, pictures and buttons are read on first use;
// the others at once, and dropped when their file cannot be read. False when
// the key names no element.
bool AddElementForKey(TLPage& page, TLImage* parent, const QString& name, const QString& value) {
    enum class TWhich { None, Image, Text, Button, Banner, SiteMap, Flash };
    TWhich which = TWhich::None;
    if (name == QLatin1String("image"))
        which = TWhich::Image;
    else if (name == QLatin1String("text"))
        which = TWhich::Text;
    else if (name == QLatin1String("button"))
        which = TWhich::Button;
    else if (name == QLatin1String("banner"))
        which = TWhich::Banner;
    else if (name == QLatin1String("sitemap"))
        which = TWhich::SiteMap;
    else if (name == QLatin1String("flash"))
        which = TWhich::Flash;
    // False lets the caller try its other keys. From here on the key counts as used up, even when
    // no element is created for it.
    if (which == TWhich::None)
        return false;

    // Damaged files may list elements without end, nest pictures in
    // themselves or list one element many times: such lists and depths are
    // cut off, and an element is read once per page.
    const int count = parent ? parent->ChildCount() : page.ElementCount();
    // The count is that of the list the element would join, either the page's own or the parent
    // picture's. Testing it before the number is registered means an element cut off here does not
    // use up its number.
    if (count >= kMaxHelpListElements || (parent && parent->Depth() + 1 >= kMaxHelpNesting))
        return true;
    const int number = ReadInteger(value.trimmed(), 0);
    // Only the number is registered, not the kind, and nested pictures use the register of their
    // page. After "text" 5, an "image" 5 on the same page is therefore dropped, even inside a
    // picture. A value that is no number counts as 0.
    if (!page.ListElementNumber(number))
        return true;

    // The element type cannot be deduced from an argument, which is why the calls below spell out
    // operator() with the type.
    auto create = [&]<class T>() -> T& { return parent ? CreateChildElement<T>(*parent) : CreateElement<T>(page); };
    // The load runs while the arguments of this call are evaluated, so its result is known here.
    // Any result other than kHelpFileRead takes the element off again, and the reference must not
    // be used after that.
    auto readAtOnce = [&](TLElement& element, int result) {
        if (result != kHelpFileRead)
            RemoveElement(&element);
    };
    switch (which) {
    case TWhich::Image: {
        TLImage& e = create.operator()<TLImage>();
        // The number has to be set by the time the loader runs, since the loader builds the file
        // path from it.
        e.SetNumber(number);
        e.SetLoader(&LoadImageElement);
        break;
    }
    case TWhich::Text: {
        TLText& e = create.operator()<TLText>();
        e.SetNumber(number);
        e.SetLoader(&LoadTextElement);
        break;
    }
    // A button gets its own loader although it is also a picture, because its file mixes button
    // keys with picture keys and may call for a second file.
    case TWhich::Button: {
        TLButton& e = create.operator()<TLButton>();
        e.SetNumber(number);
        e.SetLoader(&LoadButtonElement);
        break;
    }
    case TWhich::Banner: {
        TLComponent& e = create.operator()<TLComponent>();
        readAtOnce(e, LoadBannerElement(e, number));
        break;
    }
    case TWhich::SiteMap: {
        TLSiteMap& e = create.operator()<TLSiteMap>();
        readAtOnce(e, LoadSiteMapElement(e, number));
        break;
    }
    case TWhich::Flash: {
        TLFlash& e = create.operator()<TLFlash>();
        readAtOnce(e, LoadFlashElement(e, number));
        break;
    }
    case TWhich::None:
        break;
    }
    return true;
}

// The keys of a picture file (iNNNN.lx, bNNNNi2.lx, and the picture part of
// bNNNN.lx).
void ApplyPictureKey(TLImage& image, const QString& name, const QString& value) {
    // The order of the groups matters: picture table, text lines, font, child elements, frame. The
    // frame group comes last because it swallows whatever it does not know.
    TLPictureSettings& picture = image.ChangePicture();
    if (ApplyKey<I>(kPictureKeys, picture, name, value))
        return;
    if (name == QLatin1String("image-text")) {
        // Each "image-text" line adds one line of text, so the key may repeat and its order in the
        // file is the order of the lines.
        picture.TextLines.append(value); // untrimmed: leading blanks are part of the text
        return;
    }
    if (ApplyFontKey(picture.Font, name, value, true))
        return;
    // Elements named inside a picture file become children of this picture. Without a page there
    // is no register of numbers, so the key goes on to the frame keys, which ignore it.
    if (image.Page() && AddElementForKey(*image.Page(), &image, name, value))
        return;
    ApplyFrameKey(image.ChangeFrame(), name, value, 1, TNaming::HueAndName);
}

// The first letter of an element's file name. It must stay distinct for each kind, or two kinds
// with the same number would share a file; buttons have "b", so banners use "n".
QChar KindLetter(const TLElement& element) {
    switch (element.Kind()) {
    case TLElementKind::Button:
        return QLatin1Char('b');
    case TLElementKind::Image:
        return QLatin1Char('i');
    case TLElementKind::Text:
        return QLatin1Char('t');
    case TLElementKind::Banner:
        return QLatin1Char('n');
    case TLElementKind::SiteMap:
        return QLatin1Char('m');
    case TLElementKind::Flash:
        return QLatin1Char('f');
    }
    return QLatin1Char('i');
}

// These words must be the ones AddElementForKey recognises, or a saved page would lose the element
// when it is read again.
QString ElementKeyName(const TLElement& element) {
    switch (element.Kind()) {
    case TLElementKind::Button:
        return QStringLiteral("button");
    case TLElementKind::Text:
        return QStringLiteral("text");
    case TLElementKind::Image:
        return QStringLiteral("image");
    case TLElementKind::Banner:
        return QStringLiteral("banner");
    case TLElementKind::SiteMap:
        return QStringLiteral("sitemap");
    case TLElementKind::Flash:
        return QStringLiteral("flash");
    }
    return QString();
}

} // namespace

// ---- Names ------------------------------------------------------------------------

QString HelpNumberText(int number) {
    // Pads to at least four digits: 7 becomes "0007", while 12345 keeps all five digits.
    return FormatText(QStringLiteral("%4.4d"), number);
}

// For a site folder "help" and page number 3 the result is "help/p0003".
QString PageFolder(const TLPage& page) {
    const QString site = page.Site() ? page.Site()->Folder() : QString();
    return RemoveTrailingBackslash(site) + QStringLiteral("/p") + HelpNumberText(page.Number());
}

QString ElementFilePath(const TLElement& element, const QString& suffix) {
    const TLPage* page = element.Page();
    // An element outside a page has no folder. ReadKeyValueFile reports the empty path as a
    // missing file, and LoadBodyDocument returns false for it.
    if (!page)
        return QString();
    // Text 12 on page 3 with the suffix ".lx" gives "t0012.lx" in the folder "p0003".
    return PageFolder(*page) + QLatin1Char('/') + KindLetter(element) + HelpNumberText(element.Number()) + suffix;
}

// The extensions come from site files and become part of a path. Separators, ".." and a null
// character are refused because they could lead the path out of the page's folder or cut it short.
// An empty extension passes here, so callers test for it themselves.
bool IsSafeExtension(const QString& extension) {
    return !extension.contains(QLatin1Char('/')) && !extension.contains(QLatin1Char('\\')) &&
           !extension.contains(QLatin1String("..")) && !extension.contains(QChar(0));
}

QString ElementPicturePath(const TLElement& element, const QString& suffix, const QString& extension) {
    if (extension.isEmpty() || !IsSafeExtension(extension))
        return QString();
    return ElementFilePath(element, suffix + extension);
}

// ---- Values -----------------------------------------------------------------------

int ReadInteger(const QString& text, int fallback) {
    return TextToInt(text, fallback);
}

int ReadPixels(const QString& text, int fallback) {
    // The clamp comes after the fallback is chosen, so the fallback is bounded as well.
    return std::clamp(ReadInteger(text, fallback), -kMaxHelpCoordinate, kMaxHelpCoordinate);
}

double ReadFloat(const QString& text, double fallback) {
    QString number = text;
    // Only the first comma is replaced: "1,5" is read as 1.5. Text that is still no number gives
    // the fallback.
    const qsizetype comma = number.indexOf(QLatin1Char(','));
    if (comma >= 0)
        number[comma] = QLatin1Char('.');
    return TextToFloat(number, fallback);
}

// ---- The reader ---------------------------------------------------------------------

int ReadKeyValueFile(const QString& fileName, const TKeyHandler& handler) {
    if (fileName.isEmpty() || !IsExistingFile(fileName))
        return kHelpFileMissing;
    // The size is checked before the file is opened. A file of exactly 4194304 bytes is still
    // read; one byte more is reported as a bad type.
    if (QFileInfo(fileName).size() > kMaxSiteFileBytes)
        return kHelpFileBadType;
    // Held by a pointer so that the stream outlives the try block, which covers the opening only.
    std::unique_ptr<TLFileStream> stream;
    try {
        stream = std::make_unique<TLFileStream>(fileName, TLFileStream::fmRead);
    } catch (const EStreamError&) {
        return kHelpFileMissing; // a file that cannot be opened is as good as none
    }
    QString name, value;
    // The two header lines must come first and in this order. Their names are compared as they
    // stand and their values after trimming. The handler has not been called yet, so a file
    // refused here changes nothing in the target.
    if (stream->ReadValue(name, value) != 0 || name != kFileTypeKey || value.trimmed() != kFileTypeValue)
        return kHelpFileBadType;
    if (stream->ReadValue(name, value) != 0 || name != kVersionKey || value.trimmed() != kVersionValue)
        return kHelpFileBadVersion;
    for (;;) {
        // A result of 0 is a pair and 1 is the end of the file. With any other result the handler
        // is not called and reading goes on.
        const int result = stream->ReadValue(name, value);
        if (result == 1)
            break;
        // The handler gets the stream as well, so that it can take the remaining content itself,
        // as the banner loader does.
        if (result == 0)
            handler(*stream, name, value);
    }
    return kHelpFileRead;
}

int LoadPage(TLPage& page, int number) {
    // The number comes first because PageFolder builds the path from it.
    page.SetNumber(number);
    const QString fileName = PageFolder(page) + QStringLiteral("/page.lx");
    return ReadKeyValueFile(fileName, [&page](TLFileStream&, const QString& name, const QString& value) {
        // The page table is tried before "page" and the element keys, and only what is left goes
        // to AddElementForKey, with no parent picture.
        if (ApplyKey<P>(kPageKeys, page, name, value)) {
            if (name == QLatin1String("cfue"))
                page.Changed = true; // setting the counter marks the page
            return;
        }
        // The key is used up even when the list is full or the page has no site, so it never
        // reaches the element keys.
        if (name == QLatin1String("page")) {
            if (page.ChildPageCount() < kMaxHelpListElements && page.Site())
                page.AppendChildPage(CreatePage(*page.Site(), ReadInteger(value.trimmed(), 0)));
            return;
        }
        AddElementForKey(page, nullptr, name, value);
    });
}

bool LoadTextElement(TLElement& element) {
    auto* text = dynamic_cast<TLText*>(&element);
    // A loader is called with the base type, so the cast checks that it was attached to the right
    // kind of element.
    Check(text != nullptr, "a text element");
    const int result =
        ReadKeyValueFile(ElementFilePath(*text, QStringLiteral(".lx")),
                         [text](TLFileStream&, const QString& name, const QString& value) {
                             // Handled apart from the frame keys because the value goes through a
                             // setter and not straight into a field.
                             if (name == QLatin1String("pixels-per-inch")) {
                                 text->SetPixelsPerInch(ReadInteger(value.trimmed(), 96));
                                 return;
                             }
                             ApplyFrameKey(text->ChangeFrame(), name, value, 10, TNaming::HueAndName);
                         });
    return result == kHelpFileRead;
}

bool LoadImageElement(TLElement& element) {
    auto* image = dynamic_cast<TLImage*>(&element);
    Check(image != nullptr, "a picture element");
    const int result = ReadKeyValueFile(
        ElementFilePath(*image, QStringLiteral(".lx")),
        [image](TLFileStream&, const QString& name, const QString& value) { ApplyPictureKey(*image, name, value); });
    return result == kHelpFileRead;
}

bool LoadButtonElement(TLElement& element) {
    auto* button = dynamic_cast<TLButton*>(&element);
    Check(button != nullptr, "a button element");
    const int result = ReadKeyValueFile(ElementFilePath(*button, QStringLiteral(".lx")),
                                        [button](TLFileStream&, const QString& name, const QString& value) {
                                            // Keys that are not button keys go to the picture part
                                            // of the same button, which includes its text, font,
                                            // children and frame.
                                            if (!ApplyKey<B>(kButtonKeys, button->ChangeButton(), name, value))
                                                ApplyPictureKey(*button, name, value);
                                        });
    if (result != kHelpFileRead)
        return false;
    // This can be tested only now, because the flag comes from the file just read.
    if (!button->Button().HaveSecond)
        return true;
    TLImage& second = button->SecondPicture();
    // Text lines are appended as they are read, so any the second picture already holds would
    // otherwise stand before those of its file.
    second.ChangePicture().TextLines.clear();
    // The path is made from the button and not from the second picture: button 4 reads "b0004.lx"
    // and then "b0004i2.lx". If the second file cannot be read the load counts as failed, though
    // the values of the first are already applied.
    const int secondResult = ReadKeyValueFile(
        ElementFilePath(*button, QStringLiteral("i2.lx")),
        [&second](TLFileStream&, const QString& name, const QString& value) { ApplyPictureKey(second, name, value); });
    return secondResult == kHelpFileRead;
}

int LoadBannerElement(TLComponent& banner, int number) {
    banner.SetNumber(number);
    // Set before reading, so a file without "size-is-locked" leaves the size locked, while a value
    // of "0" unlocks it.
    banner.SizeLocked = true;
    return ReadKeyValueFile(ElementFilePath(banner, QStringLiteral(".lx")),
                            [&banner](TLFileStream& stream, const QString& name, const QString& value) {
                                if (name == QLatin1String("banner-code")) {
                                    // The code is the rest of the file, after the line end
                                    // that closed this line.
                                    QString code = stream.ReadRest();
                                    // Only one line feed is removed, so blank lines at the start
                                    // of the code itself survive. As the code takes the rest of
                                    // the file, "banner-code" has to be the last key; anything
                                    // after it becomes code.
                                    if (code.startsWith(QLatin1Char('\n')))
                                        code.remove(0, 1);
                                    banner.BannerCode = code;
                                    return;
                                }
                                if (ApplyKey<TLComponent>(kBannerKeys, banner, name, value) ||
                                    ApplyFontKey(banner.Font, name, value, false))
                                    return;
                                ApplyFrameKey(banner.ChangeFrame(), name, value, 10, TNaming::Name);
                            });
}

int LoadSiteMapElement(TLSiteMap& siteMap, int number) {
    siteMap.SetNumber(number);
    return ReadKeyValueFile(ElementFilePath(siteMap, QStringLiteral(".lx")),
                            [&siteMap](TLFileStream&, const QString& name, const QString& value) {
                                // Unlike banners, site maps accept "font-size" as well.
                                if (ApplyKey<TLSiteMap>(kSiteMapKeys, siteMap, name, value) ||
                                    ApplyFontKey(siteMap.Font, name, value, true))
                                    return;
                                ApplyFrameKey(siteMap.ChangeFrame(), name, value, 10, TNaming::Name);
                            });
}

int LoadFlashElement(TLFlash& flash, int number) {
    flash.SetNumber(number);
    return ReadKeyValueFile(ElementFilePath(flash, QStringLiteral(".lx")),
                            [&flash](TLFileStream&, const QString& name, const QString& value) {
                                // The flash table goes first; bounds, margins and borders are all
                                // that the frame group adds for this kind.
                                if (ApplyKey<TLFlash>(kFlashKeys, flash, name, value))
                                    return;
                                ApplyFrameKey(flash.ChangeFrame(), name, value, 10, TNaming::None);
                            });
}

// ---- The writer ---------------------------------------------------------------------

bool SavePage(TLPage& page) {
    const QString folder = PageFolder(page);
    // A site installed read-only is shown from memory; nothing is written.
    const QFileInfo info(folder);
    // The folder must already exist, as it is not created here. A false result leaves the Changed
    // flag as it was.
    if (!info.isDir() || !info.isWritable())
        return false;
    try {
        TLFileStream stream(folder + QStringLiteral("/page.lx"), TLFileStream::fmWrite);
        // The two header pairs go first and in this order, since ReadKeyValueFile refuses the file
        // otherwise.
        stream.WriteValue(kFileTypeKey, kFileTypeValue);
        stream.WriteValue(kVersionKey, kVersionValue);
        WriteKeys<P>(kPageKeys, page, stream);
        // Child pages and elements are written as numbers only, in list order. Their own content
        // stays in their own files, which are not touched here.
        for (const TLPage* child = page.FirstChild(); child; child = child->NextSibling())
            stream.WriteValue(QStringLiteral("page"), IntToText(child->Number()));
        for (const TLElement* e = page.FirstElementRaw(); e; e = e->Next())
            stream.WriteValue(ElementKeyName(*e), IntToText(e->Number()));
        stream.Commit();
    } catch (const EStreamError&) {
        return false; // the site cannot be written: the page lives on in memory
    }
    // Reached only after Commit has succeeded. If writing fails, the page stays marked as changed.
    page.Changed = false;
    return true;
}

// ---- Placement and bodies -------------------------------------------------------------

int LoadPagePlacement(const TLPage& page, TLPagePlacement& placement) {
    // Returns the reader's result code, so the caller can tell a missing file from a bad type or
    // version. Keys outside the placement table are ignored.
    return ReadKeyValueFile(PageFolder(page) + QStringLiteral("/page.dsk"),
                            [&placement](TLFileStream&, const QString& name, const QString& value) {
                                ApplyKey<TLPagePlacement>(kPlacementKeys, placement, name, value);
                            });
}

QString TextBodyPath(const TLText& text) {
    // The body lies beside the element's key file: text 12 has its keys in "t0012.lx" and its body
    // in "t0012tx.rvd".
    return ElementFilePath(text, QStringLiteral("tx.rvd"));
}

QString SiteMapBodyPath(const TLSiteMap& siteMap) {
    // Site map 7 keeps its body in "m0007sm.rvd".
    return ElementFilePath(siteMap, QStringLiteral("sm.rvd"));
}

// Fills the document from a body file. The budget may be null, in which case only the size limit
// of site files applies.
bool LoadBodyDocument(const QString& path, TLBodyDocument& document, THelpTextBudget* budget) {
    // Cleared before anything can fail, so a failed load does not leave the previous body in
    // place.
    document.clear();
    if (path.isEmpty() || !IsExistingFile(path))
        return false;
    document.SetFolder(GetFolderOfPath(path));
    QByteArray bytes;
    try {
        // The read limit is the smaller of what the budget has left and 4 MB. With 1000 bytes
        // left, the limit is 1000.
        bytes = ReadFileBytes(path, budget ? std::min<int64_t>(budget->Left(), kMaxSiteFileBytes) : kMaxSiteFileBytes);
    } catch (const EStreamError&) {
        return false;
    }
    // The budget is charged with the bytes actually read, before they are decoded, so a body that
    // SetBody then rejects still counts.
    if (budget)
        budget->Take(bytes.size());
    return document.SetBody(DecodeFileText(bytes));
}
