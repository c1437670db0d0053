// The sample templates: finished cards of each kind, each with its own
// background picture (drawn for the card at print resolution), pictures from
// the seed pictures, shapes from the seed shapes and placeholder texts the
// user types over. Every design is laid out from the card's size, so the same
// design serves the metric and the inch sizes.

#include "Drawing.h"
#include "SeedContent.h"
#include "TemplateBuilder.h"

#include "foundation/files/br_StorageFolders.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"

#include <QDir>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include <cmath>
#include <functional>
#include <stdexcept>

using namespace seed;

namespace {

// Background pictures of templates are drawn at this resolution, so they
// print sharp.
constexpr int kArtPpi = 300;

namespace col {
// The palette the designs share, so a change here shows on several cards at once: teal, for
// instance, is in Corporate ID, Staff ID and Conference. Some designs repeat a value as a literal
// instead; the lowest wave of Mint Waves spells out 0x1f9e8c, the same value as teal, and must be
// changed by hand to follow it.
const QColor navy = Rgb(0x22324d);
const QColor navyDeep = Rgb(0x162236);
const QColor gold = Rgb(0xd4a650);
const QColor goldLight = Rgb(0xe8c987);
const QColor teal = Rgb(0x1f9e8c);
const QColor tealDeep = Rgb(0x136f63);
const QColor coral = Rgb(0xe8604f);
const QColor ink = Rgb(0x2d3645);
const QColor grey = Rgb(0x6b7688);
const QColor mist = Rgb(0xc9d6e8);
const QColor white = Rgb(0xffffff);
const QColor brown = Rgb(0x7a4330);
} // namespace col

// Both families have to be present where the templates are made. With a substitute font the text
// gets other widths and heights, and positions taken from MeasureText or from an element's height
// move with it.
const QString kSans = QStringLiteral("Liberation Sans");
const QString kSerif = QStringLiteral("Liberation Serif");

// The braces fill TextStyle in the order of its fields, so that order must not change: bold and
// italic are both bool and would swap without an error. Italic alone is written as false, true.
TextStyle Sans(int points, const QColor& color, bool bold = false, bool italic = false) {
    return {kSans, points, color, bold, italic};
}
TextStyle Serif(int points, const QColor& color, bool bold = false, bool italic = false) {
    return {kSerif, points, color, bold, italic};
}

// The placeholder contact details of a style.
struct Contact {
    // The web address is also placed without an icon in some designs, and phone and email are
    // joined into one line in Midnight and Linen, so keep each value short enough for a single
    // line.
    QString phone;
    QString email;
    QString web;
    QString address;
};

// Any style other than Metric gets the American form. The values are meant to reach nobody:
// example.com is reserved for examples, and both phone numbers lie in ranges set aside for
// fiction.
Contact ContactOf(TemplateStyle style) {
    if (style == TemplateStyle::Metric)
        return {QStringLiteral("+44 20 7946 0123"), QStringLiteral("name@example.com"),
                QStringLiteral("www.example.com"), QStringLiteral("Market Street 12, Your City")};
    return {QStringLiteral("(555) 555-0123"), QStringLiteral("name@example.com"), QStringLiteral("www.example.com"),
            QStringLiteral("123 Main Street, Your City")};
}

// Everything a design needs.
struct DesignContext {
    // Held by reference, so the caller's TemplateAssets must outlive the context. MakeTemplates
    // keeps to this: it builds a context for each kind and drops it at the end of that turn of the
    // loop.
    const TemplateAssets& assets;
    Contact contact;
    QString destination; // the kind's folder of the templates
    QString artFolder;   // this style's scratch folder for background pictures

    // Takes the bare name and adds the extension. Spaces stay as they are, so "Coffee Cup" gives
    // the pictures folder followed by /Coffee Cup.png. Nothing here checks that the file exists.
    QString Picture(const char* name) const {
        return assets.pictures + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
    }
    QString Shape(const char* name) const {
        return assets.shapes + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".bmp");
    }
    // Unlike Picture and Shape, this wants the extension in the name, as in "Linen.png".
    QString Background(const char* file) const { return assets.backgrounds + QLatin1Char('/') + QLatin1String(file); }

    // Draws a background picture for a card of the size, in millimetres, at
    // print resolution, and returns its file ("background.jpg" in a folder of
    // the template's own).
    QString Art(const QString& templateName, QSizeF mm,
                const std::function<void(QPainter&, double, double)>& paint) const {
        // The size in whole pixels: a card of 85 x 55 mm at 300 ppi comes to about 1004 x 650.
        const int w = MmToPixels(mm.width(), kArtPpi);
        const int h = MmToPixels(mm.height(), kArtPpi);
        // JPEG keeps no transparency, so the canvas starts opaque white, and translucent paint
        // blends with that white.
        QImage image = Canvas(w, h, Qt::white);
        {
            // The inner block ends the painter before the image is saved. A QPainter should be
            // finished with its image before anything else reads it, so keep SaveJpeg outside the
            // braces.
            QPainter p(&image);
            Prepare(p);
            // The scale comes from the whole pixel counts and not from 300 / 25.4, so the card's
            // right and bottom edges fall exactly on the image's edges and no unpainted sliver is
            // left by rounding. From here on coordinates and pen widths are millimetres: a pen of
            // 0.25 is about 3 pixels wide.
            p.scale(w / mm.width(), h / mm.height());
            paint(p, mm.width(), mm.height());
        }
        // The file name is the same for every template, so the folder has to tell them apart. Two
        // designs of one style with the same name would overwrite each other's background.
        const QString folder = artFolder + QLatin1Char('/') + templateName;
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/background.jpg");
        SaveJpeg(image, path, 90);
        return path;
    }

    // A transparent picture of the pixel size for a template, drawn in pixels.
    QString PngArt(const QString& templateName, const QString& file, QSize pixels,
                   const std::function<void(QPainter&, double, double)>& paint) const {
        // No fill colour is passed, unlike in Art, because this picture has to let the card's
        // background show around the drawing. The painter is not scaled either: paint gets pixel
        // sizes, not millimetres.
        QImage image = Canvas(pixels.width(), pixels.height());
        {
            QPainter p(&image);
            Prepare(p);
            paint(p, pixels.width(), pixels.height());
        }
        // The same folder as the template's background.jpg, so a template can have several
        // pictures here as long as their file names differ.
        const QString folder = artFolder + QLatin1Char('/') + templateName;
        QDir().mkpath(folder);
        const QString path = folder + QLatin1Char('/') + file + QStringLiteral(".png");
        SavePng(image, path);
        return path;
    }
};

// A contact line: a round icon and its text beside it, the icon centred on
// the text's line.
void ContactLine(TemplateCard& card, const DesignContext& c, double x, double y, const char* icon, const QString& text,
                 const TextStyle& style, double iconSize = 3.4) {
    // The measured height of the line centres the icon. An icon taller than the text gets a
    // negative shift: with a line of 3.0 mm and an icon of 3.4 mm it starts 0.2 mm above y, while
    // the text stays at y.
    const QSizeF line = card.MeasureText({{text, style}});
    card.AddPicture(c.Picture(icon), QRectF(x, y + (line.height() - iconSize) / 2, iconSize, iconSize));
    // The text starts 5 mm right of x with the default icon (3.4 + 1.6). The width of 10 mm is
    // just a starting value, since the box grows to fit its text, so nothing here stops a long
    // address from running into whatever lies to its right.
    card.AddText(x + iconSize + 1.6, y, 10, {{text, style}});
}

// Changes the element in place through the reference that AddPicture or AddShapedPicture returned,
// so call it before Finish saves the card. The shadow is switched on last, when its length, blur
// and colour are already set.
void SoftShadow(TPictureElement& picture, double length, double blur, const QColor& color) {
    picture.SetShadowChain(false);
    picture.SetShadowLength(length);
    picture.SetShadowBlur(blur);
    picture.SetShadowColor(ToTColor(color));
    picture.SetShadow(true);
}

// ---- Business cards ----

QString ClassicNavy(const DesignContext& c, QSizeF size) {
    // The designs share one course: make the card, give it a background, place pictures and texts
    // over it, and end with Finish, which saves. The name serves both as the project folder and as
    // the scratch folder of the art, so it must be unique among the designs of a kind, and of a
    // style.
    const QString name = QStringLiteral("Classic Navy");
    TemplateCard card(name, QStringLiteral("businesscard"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    // The width of the navy panel, 28.9 mm on a card of 85 mm. The painted background and the
    // elements placed on it both use this value, which keeps the logo and the company name centred
    // on the panel at either size.
    const double panel = W * 0.34;
    // The lambda may capture locals by reference because Art calls it before returning. Size goes
    // to the card and to Art alike, so the picture has the card's proportions and stretching it
    // over the card does not distort it.
    card.SetBackground(c.Art(name, size,
                             [&](QPainter& p, double w, double h) {
                                 p.fillRect(QRectF(0, 0, w, h), col::white);
                                 FillVertical(p, QRectF(0, 0, panel, h), h, col::navy, col::navyDeep);
                                 p.fillRect(QRectF(panel, 0, 0.7, h), col::gold);
                                 // The short rule between the name and the contact lines. It
                                 // starts at panel + 6, the same as x below, to line up with the
                                 // text; on a card 55 mm high it lies at 25.3 mm, the name
                                 // starting at 14 mm and the phone at 30 mm. Move the two left
                                 // edges together.
                                 p.fillRect(QRectF(panel + 6, h * 0.5 - 2.2, 14, 0.35), col::gold);
                             }),
                       true);
    const double logo = 15;
    // The emblem's centre is 5 mm above the middle of the card, leaving room for the company name:
    // at 55 mm height it spans 15 to 30 mm and the text starts at 33 mm.
    card.AddPicture(c.Picture("Emblem"), QRectF(panel / 2 - logo / 2, H * 0.5 - logo / 2 - 5, logo, logo));
    card.AddText(0, H * 0.5 + 5.5, panel, {{QStringLiteral("COMPANY"), Sans(7, col::goldLight, true)}}, Align::Center);
    const double x = panel + 6;
    card.AddText(x, H * 0.5 - 13.5, W - x - 3,
                 {{QStringLiteral("Your Name"), Serif(14, col::navy, true)},
                  {QStringLiteral("Job Title"), Sans(8, col::grey, false, true)}});
    const TextStyle line = Sans(7, col::ink);
    ContactLine(card, c, x, H * 0.5 + 2.5, "Phone", c.contact.phone, line);
    ContactLine(card, c, x, H * 0.5 + 7.5, "Mail", c.contact.email, line);
    ContactLine(card, c, x, H * 0.5 + 12.5, "Globe", c.contact.web, line);
    return card.Finish();
}

QString MintWaves(const DesignContext& c, QSizeF size) {
    const QString name = QStringLiteral("Mint Waves");
    TemplateCard card(name, QStringLiteral("businesscard"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    card.SetBackground(c.Art(name, size,
                             [&](QPainter& p, double w, double h) {
                                 FillVertical(p, QRectF(0, 0, w, h), h, Rgb(0xffffff), Rgb(0xe6f7f2));
                                 // Base is a fraction of the card's height, amp is in millimetres,
                                 // waves counts the periods across the width and phase is in
                                 // radians. On a card 50 mm high the first band's upper edge
                                 // swings around 37 mm, between 34.8 and 39.2. The order matters:
                                 // later bands are painted over earlier ones.
                                 const struct {
                                     double base, amp, waves, phase;
                                     uint32_t color;
                                     double alpha;
                                 } bands[] = {{0.74, 2.2, 0.9, 0.4, 0xa6e6d6, 0.6},
                                              {0.8, 2.4, 1.1, 2.2, 0x5cc9b1, 0.6},
                                              {0.88, 1.6, 0.8, 4.0, 0x1f9e8c, 0.85}};
                                 p.setPen(Qt::NoPen);
                                 for (const auto& b : bands) {
                                     QPainterPath path;
                                     path.moveTo(0, h);
                                     // The loop includes 200, so the last point falls exactly on
                                     // the right edge and the wave meets the corner drawn next. On
                                     // a card of 90 mm the points are 0.45 mm apart, fine enough
                                     // to look like a curve.
                                     for (int i = 0; i <= 200; ++i) {
                                         const double x = w * i / 200.0;
                                         path.lineTo(x, h * b.base +
                                                            b.amp * std::sin(2 * M_PI * b.waves * i / 200.0 + b.phase));
                                     }
                                     path.lineTo(w, h);
                                     path.closeSubpath();
                                     p.fillPath(path, Alpha(Rgb(b.color), b.alpha));
                                 }
                             }),
                       true);
    card.AddPicture(c.Picture("Leaf"), QRectF(W - 17, 5, 12, 12));
    // The box ends at W - 20, 3 mm short of the leaf, whose left edge is at W - 17.
    card.AddText(6, 5.5, W - 26,
                 {{QStringLiteral("Your Name"), Sans(13, col::tealDeep, true)},
                  {QStringLiteral("Job Title"), Sans(8, Rgb(0x5c7a76))}});
    const TextStyle line = Sans(7, col::ink);
    ContactLine(card, c, 6, H * 0.4, "Phone", c.contact.phone, line);
    ContactLine(card, c, 6, H * 0.4 + 5, "Mail", c.contact.email, line);
    ContactLine(card, c, 6, H * 0.4 + 10, "Location", c.contact.address, line);
    // White text needs the bands behind it. On a card 50 mm high it starts at 44.4 mm, below 42.4
    // mm, the lowest point of the second band's upper edge. Raising it or lowering the bands would
    // put white on the nearly white background.
    card.AddText(0, H - 5.6, W - 5, {{c.contact.web, Sans(7, col::white, true)}}, Align::Right);
    return card.Finish();
}

QString Midnight(const DesignContext& c, QSizeF size) {
    const QString name = QStringLiteral("Midnight");
    TemplateCard card(name, QStringLiteral("businesscard"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    card.SetBackground(c.Art(name, size,
                             [&](QPainter& p, double w, double h) {
                                 FillVertical(p, QRectF(0, 0, w, h), h, Rgb(0x23344f), Rgb(0x0f1828));
                                 // A soft light from above the middle. The radius is 0.6 of the
                                 // width, so the glow runs past the card's edges and is cut off
                                 // there; it ends at zero opacity, so it leaves no visible rim
                                 // inside the card.
                                 QRadialGradient glow(QPointF(w * 0.5, h * 0.15), w * 0.6);
                                 glow.setColorAt(0, Alpha(Rgb(0x4f7fb8), 0.35));
                                 glow.setColorAt(1, Alpha(Rgb(0x4f7fb8), 0));
                                 p.fillRect(QRectF(0, 0, w, h), glow);
                                 p.setPen(QPen(Alpha(col::gold, 0.9), 0.25));
                                 p.setBrush(Qt::NoBrush);
                                 p.drawRect(QRectF(3, 3, w - 6, h - 6));
                                 // Half of the rule's thickness is taken off, so it is centred on
                                 // 0.6 of the height, between the name block that starts at 0.31
                                 // and the contacts at 0.66.
                                 p.fillRect(QRectF(w / 2 - 9, h * 0.6 - 0.15, 18, 0.3), col::gold);
                             }),
                       true);
    card.AddPicture(c.Picture("Star"), QRectF(W / 2 - 3.5, H * 0.14, 7, 7));
    card.AddText(0, H * 0.31, W,
                 {{QStringLiteral("YOUR NAME"), Serif(14, col::white)},
                  {QStringLiteral("Job Title"), Serif(8, col::goldLight, false, true)}},
                 Align::Center);
    card.AddText(0, H * 0.66, W,
                 {{c.contact.phone + QStringLiteral("  \u00b7  ") + c.contact.email, Sans(7, col::mist)},
                  {c.contact.web, Sans(7, col::mist)}},
                 Align::Center);
    return card.Finish();
}

QString Cafe(const DesignContext& c, QSizeF size) {
    const QString name = QStringLiteral("Corner Cafe");
    TemplateCard card(name, QStringLiteral("businesscard"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    const double split = W * 0.38;
    card.SetBackground(c.Art(name, size,
                             [&](QPainter& p, double w, double h) {
                                 p.fillRect(QRectF(0, 0, w, h), Rgb(0xfff8ee));
                                 QPainterPath shape;
                                 shape.moveTo(0, 0);
                                 shape.lineTo(split, 0);
                                 // The wavy edge starts at split and ends 3 mm left of it. The
                                 // control points pull it left and then right, yet the curve does
                                 // not pass to the right of split, so the text at split + 4 keeps
                                 // clear of the orange.
                                 shape.cubicTo(split - 7, h * 0.35, split + 5, h * 0.65, split - 3, h);
                                 shape.lineTo(0, h);
                                 shape.closeSubpath();
                                 QLinearGradient g(0, 0, split, h);
                                 g.setColorAt(0, Rgb(0xffd9a0));
                                 g.setColorAt(1, Rgb(0xf0a35e));
                                 p.fillPath(shape, g);
                                 p.setPen(QPen(Alpha(col::white, 0.35), 0.4));
                                 p.setBrush(Qt::NoBrush);
                                 for (int i = 0; i < 4; ++i)
                                     p.drawEllipse(QPointF(split * 0.5, h * 0.52), 13.0 + i * 4, 13.0 + i * 4);
                             }),
                       true);
    // The smaller of two limits, so the cup fits the coloured part both ways. At 90 x 50 mm split
    // is 34.2, the limits are 21.2 and 27.5, and the cup is 21.2 mm; the height would decide on a
    // much flatter card.
    const double cup = std::min(split * 0.62, H * 0.55);
    card.AddPicture(c.Picture("Coffee Cup"), QRectF(split / 2 - cup / 2 - 1, H * 0.52 - cup / 2, cup, cup));
    const double x = split + 4;
    card.AddText(x, 6, W - x - 3,
                 {{QStringLiteral("Your Cafe"), Serif(15, col::brown, true)},
                  {QStringLiteral("Coffee \u00b7 Tea \u00b7 Pastries"), Serif(8, Rgb(0xb0704a), false, true)}});
    const TextStyle line = Sans(7, Rgb(0x5a4034));
    card.AddText(x, H * 0.5, W - x - 3,
                 {{QStringLiteral("Your Name, Owner"), Sans(7, Rgb(0x5a4034), true)},
                  {c.contact.address, line},
                  {c.contact.phone, line},
                  {c.contact.web, line}});
    return card.Finish();
}

QString Linen(const DesignContext& c, QSizeF size) {
    const QString name = QStringLiteral("Linen");
    TemplateCard card(name, QStringLiteral("businesscard"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    // The seed tile itself, repeated over the card.
    card.SetBackgroundTile(c.Background("Linen.png"));
    card.AddPicture(c.Picture("Flower"), QRectF(W / 2 - 5, H * 0.12, 10, 10));
    // Kept for its measured height: the ornament is placed from the bottom of this text, so a
    // change of font or size moves the ornament along with it. The contact lines sit at a fixed
    // share of the height and do not follow.
    const TInscriptionElement& title =
        card.AddText(0, H * 0.36, W,
                     {{QStringLiteral("Your Name"), Serif(15, Rgb(0x4a3b2a), false, true)},
                      {QStringLiteral("JOB TITLE"), Sans(7, Rgb(0x9a7b4f), true)}},
                     Align::Center);
    // A golden rule with a diamond in its middle under the name.
    const QString ornament =
        c.PngArt(name, QStringLiteral("ornament"), QSize(480, 32), [](QPainter& p, double w, double h) {
            p.setPen(Qt::NoPen);
            // The line fades out at both ends and has its full colour between 0.3 and 0.7 of its
            // width, where the diamond sits.
            QLinearGradient g(0, 0, w, 0);
            g.setColorAt(0, Alpha(Rgb(0xb08a4e), 0));
            g.setColorAt(0.3, Rgb(0xb08a4e));
            g.setColorAt(0.7, Rgb(0xb08a4e));
            g.setColorAt(1, Alpha(Rgb(0xb08a4e), 0));
            p.fillRect(QRectF(0, h / 2 - 1.5, w, 3), g);
            p.fillPath(PolygonPath({w / 2, h / 2}, h / 2 - 1, 4, 0), Rgb(0xb08a4e));
        });
    // The rectangle has the proportions of the picture, 480 : 32 and 30 : 2, both 15 to 1. Change
    // the pixel size and the rectangle together. At this size the picture prints at about 400 ppi.
    card.AddPicture(ornament, QRectF(W / 2 - 15, title.Top() + title.Height() + 1.5, 30, 2));
    card.AddText(0, H * 0.72, W,
                 {{c.contact.phone + QStringLiteral("   ") + c.contact.email, Sans(7, Rgb(0x5b4a36))},
                  {c.contact.address, Sans(7, Rgb(0x5b4a36))}},
                 Align::Center);
    return card.Finish();
}

QString Skyline(const DesignContext& c, QSizeF size) {
    const QString name = QStringLiteral("Skyline");
    TemplateCard card(name, QStringLiteral("businesscard"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    card.SetBackground(c.Art(name, size,
                             [&](QPainter& p, double w, double h) {
                                 FillVertical(p, QRectF(0, 0, w, h), h, Rgb(0xffffff), Rgb(0xe8f0f8));
                                 // The 3.2 mm of this strip appear again where the skyline is
                                 // placed, so that the buildings stand on it. Change both or a gap
                                 // or an overlap appears.
                                 p.fillRect(QRectF(0, h - 3.2, w, 3.2), col::navy);
                                 p.fillRect(QRectF(6, 16.8, 10, 0.5), col::coral);
                             }),
                       true);
    const double skylineW = W * 0.5;
    // The height follows from the picture's proportions, 384 x 160. On a card 90 mm wide the
    // skyline is 45 mm wide and 18.75 mm high.
    const double skylineH = skylineW * 160.0 / 384.0;
    card.AddPicture(c.Picture("City Skyline"), QRectF(W - skylineW, H - 3.2 - skylineH, skylineW, skylineH));
    card.AddText(6, 5, W - 12,
                 {{QStringLiteral("Your Name"), Sans(13, col::navy, true)},
                  {QStringLiteral("Real Estate Agent"), Sans(8, col::grey)}});
    const TextStyle line = Sans(7, col::ink);
    ContactLine(card, c, 6, H * 0.42, "Phone", c.contact.phone, line);
    ContactLine(card, c, 6, H * 0.42 + 5, "Mail", c.contact.email, line);
    ContactLine(card, c, 6, H * 0.42 + 10, "Location", c.contact.address, line);
    return card.Finish();
}

// ---- Passes ----

QString CorporateId(const DesignContext& c, QSizeF size) {
    const QString name = QStringLiteral("Corporate ID");
    TemplateCard card(name, QStringLiteral("pass"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    // 17.2 mm on a pass 86 mm high. The painted header, the logo and title centred in it and the
    // photo below it all start from this value.
    const double header = H * 0.2;
    card.SetBackground(c.Art(name, size,
                             [&](QPainter& p, double w, double h) {
                                 p.fillRect(QRectF(0, 0, w, h), col::white);
                                 QLinearGradient g(0, 0, w, header);
                                 g.setColorAt(0, col::navy);
                                 g.setColorAt(1, Rgb(0x2c4468));
                                 p.fillRect(QRectF(0, 0, w, header), g);
                                 p.fillRect(QRectF(0, header, w, 1.2), col::teal);
                                 p.fillRect(QRectF(0, h - 7, w, 7), col::teal);
                             }),
                       true);
    card.AddPicture(c.Picture("Emblem"), QRectF(4, header / 2 - 4.5, 9, 9));
    card.AddText(15, header / 2 - 2.2, W - 18, {{QStringLiteral("COMPANY NAME"), Sans(9, col::white, true)}});
    // Sizes chain downwards from here. On a 54 x 86 mm pass the photo is 25.92 x 32.4 mm and
    // starts at 22.2 mm, so the name block starts at 57.6 mm. The teal strip with EMPLOYEE starts
    // at 79 mm, so a wider photo takes room from three lines of text.
    const double photoW = W * 0.48;
    const double photoH = photoW * 1.25;
    card.AddShapedPicture(c.Picture("Portrait"), c.Shape("Arch"),
                          QRectF(W / 2 - photoW / 2, header + 5, photoW, photoH));
    const double below = header + 5 + photoH + 3;
    card.AddText(0, below, W,
                 {{QStringLiteral("Your Name"), Sans(11, col::navy, true)},
                  {QStringLiteral("Position"), Sans(8, col::grey)},
                  {QStringLiteral("ID 0012345"), Sans(7, col::teal, true)}},
                 Align::Center);
    card.AddText(0, H - 5.4, W, {{QStringLiteral("EMPLOYEE"), Sans(7, col::white, true)}}, Align::Center);
    return card.Finish();
}

QString VisitorPass(const DesignContext& c, QSizeF size) {
    const QString name = QStringLiteral("Visitor Pass");
    TemplateCard card(name, QStringLiteral("pass"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    const double header = H * 0.26;
    card.SetBackground(c.Art(name, size,
                             [&](QPainter& p, double w, double h) {
                                 p.fillRect(QRectF(0, 0, w, h), col::white);
                                 QLinearGradient g(0, 0, w, 0);
                                 g.setColorAt(0, col::coral);
                                 g.setColorAt(1, Rgb(0xf28a5c));
                                 p.fillRect(QRectF(0, 0, w, header), g);
                                 p.fillRect(QRectF(0, h - 2.5, w, 2.5), col::coral);
                                 p.setPen(QPen(Rgb(0xd7dde6), 0.3));
                                 // Divides the pass at 0.38 of the width. The photo is centred at
                                 // 0.19, the middle of the left column, and the texts start 4 mm
                                 // right of the line, so the three numbers change together.
                                 p.drawLine(QPointF(w * 0.38, header + 6), QPointF(w * 0.38, h - 8));
                             }),
                       true);
    card.AddText(0, header / 2 - 3.2, W, {{QStringLiteral("VISITOR"), Sans(14, col::white, true)}}, Align::Center);
    // The width usually decides: on 86 x 54 mm the limits are 24.08 and 29.96 mm. The second limit
    // keeps the photo above the bottom edge on a lower card: it starts 4 mm under the header,
    // which leaves 6 mm below it.
    const double photo = std::min(W * 0.28, H - header - 10);
    TPictureElement& portrait = card.AddShapedPicture(c.Picture("Portrait"), c.Shape("Circle"),
                                                      QRectF(W * 0.19 - photo / 2, header + 4, photo, photo));
    SoftShadow(portrait, 0.5, 0.8, Rgb(0x8090a8));
    const double x = W * 0.38 + 4;
    card.AddText(
        x, header + 5, W - x - 3,
        {{QStringLiteral("Visitor Name"), Sans(11, col::ink, true)}, {QStringLiteral("Company"), Sans(8, col::grey)}});
    // Measured from the bottom edge, while the name is measured from the header, so a change in
    // height is taken up by the space between the two.
    card.AddText(
        x, H - 13.5, W - x - 3,
        {{QStringLiteral("Host: Host Name"), Sans(7, col::ink)}, {QStringLiteral("Valid: Date"), Sans(7, col::ink)}});
    return card.Finish();
}

QString StaffId(const DesignContext& c, QSizeF size) {
    const QString name = QStringLiteral("Staff ID");
    TemplateCard card(name, QStringLiteral("pass"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    const double wave = H * 0.36;
    // Shared by the painted bars and the caption under them, so both move together. On 54 x 86 mm
    // it spans 10.8 to 43.2 mm across and 71 to 77.5 mm down.
    const QRectF barcode(W * 0.2, H - 15, W * 0.6, 6.5);
    card.SetBackground(c.Art(name, size,
                             [&](QPainter& p, double w, double h) {
                                 p.fillRect(QRectF(0, 0, w, h), col::white);
                                 QPainterPath top;
                                 top.moveTo(0, 0);
                                 top.lineTo(w, 0);
                                 top.lineTo(w, wave - 4);
                                 // The header's lower edge, drawn from right to left: 4 mm above
                                 // wave at the right edge and exactly at wave on the left.
                                 top.cubicTo(w * 0.7, wave + 4, w * 0.3, wave - 8, 0, wave);
                                 top.closeSubpath();
                                 QLinearGradient g(0, 0, w, wave);
                                 g.setColorAt(0, Rgb(0x2bb5a1));
                                 g.setColorAt(1, col::tealDeep);
                                 p.fillPath(top, g);
                                 p.fillRect(QRectF(0, h - 3, w, 3), col::tealDeep);
                                 // A bar code for the door reader, in thin and thick bars.
                                 Random random(2024);
                                 // The widths come from a random sequence with a fixed seed, so
                                 // the pattern repeats from run to run. It encodes no number and
                                 // is there for its looks.
                                 double x = barcode.left();
                                 // Stops while at least 0.6 mm remain. The widest bar is 0.55 mm,
                                 // so even the last one ends inside the rectangle.
                                 while (x < barcode.right() - 0.6) {
                                     const double bar = random.Next() < 0.6 ? 0.25 : 0.55;
                                     p.fillRect(QRectF(x, barcode.top(), bar, barcode.height()), col::ink);
                                     x += bar + (random.Next() < 0.5 ? 0.3 : 0.55);
                                 }
                             }),
                       true);
    card.AddText(0, 5, W, {{QStringLiteral("COMPANY NAME"), Sans(8, col::white, true)}}, Align::Center);
    // The photo overlaps the wave: 55 % of its height lies above that line. On 54 x 86 mm it is 27
    // mm across, runs from 16.1 to 43.1 mm, and the name starts 4 mm below it, at 47.1 mm.
    const double photo = W * 0.5;
    TPictureElement& portrait = card.AddShapedPicture(c.Picture("Portrait"), c.Shape("Circle"),
                                                      QRectF(W / 2 - photo / 2, wave - photo * 0.55, photo, photo));
    SoftShadow(portrait, 0.6, 1.0, Rgb(0x51606f));
    const double below = wave - photo * 0.55 + photo + 4;
    card.AddText(
        0, below, W,
        {{QStringLiteral("Your Name"), Sans(11, col::ink, true)}, {QStringLiteral("Department"), Sans(8, col::teal)}},
        Align::Center);
    card.AddText(0, barcode.bottom() + 0.8, W,
                 {{QStringLiteral("STAFF  \u00b7  ID 0012345"), Sans(6, col::grey, true)}}, Align::Center);
    return card.Finish();
}

// ---- Badges ----

QString ConferenceBadge(const DesignContext& c, QSizeF size) {
    const QString name = QStringLiteral("Conference");
    TemplateCard card(name, QStringLiteral("badge"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    const double header = H * 0.34;
    const double band = H * 0.15;
    card.SetBackground(c.Art(name, size,
                             [&](QPainter& p, double w, double h) {
                                 p.fillRect(QRectF(0, 0, w, h), col::white);
                                 QLinearGradient g(0, 0, w, header);
                                 g.setColorAt(0, Rgb(0x1b3b6f));
                                 g.setColorAt(1, Rgb(0x2b6cb0));
                                 p.fillRect(QRectF(0, 0, w, header), g);
                                 p.setPen(Qt::NoPen);
                                 // A fixed seed, so the lights fall in the same places each time
                                 // the template is made.
                                 Random random(12);
                                 for (int i = 0; i < 14; ++i) {
                                     const QPointF at(random.Range(0, w), random.Range(0, header));
                                     // A light near the header's lower edge reaches below it by up
                                     // to 8 mm. It needs no clipping, because white light on the
                                     // white card does not show.
                                     const double r = random.Range(2, 8);
                                     QRadialGradient light(at, r);
                                     light.setColorAt(0, Alpha(col::white, 0.16));
                                     light.setColorAt(1, Alpha(col::white, 0));
                                     p.setBrush(light);
                                     p.drawEllipse(at, r, r);
                                 }
                                 p.fillRect(QRectF(0, h - band, w, band), col::teal);
                             }),
                       true);
    card.AddText(0, header * 0.22, W,
                 {{QStringLiteral("EVENT NAME"), Sans(16, col::white, true)},
                  {QStringLiteral("Annual Conference"), Sans(9, Rgb(0xcfe0f5))}},
                 Align::Center);
    // Kept in a variable so that the same lines are measured and placed; measuring other text or
    // styles would put the block off centre.
    const std::vector<TextLine> person = {{QStringLiteral("Your Name"), Sans(20, col::navy, true)},
                                          {QStringLiteral("Company Name"), Sans(10, col::grey)}};
    // Centres the block between the header and the band. On 100 x 70 mm these take 23.8 and 10.5
    // mm, so the middle is at 41.65 mm and half the measured height is taken off that.
    card.AddText(0, header + (H - header - band) / 2 - card.MeasureText(person).height() / 2, W, person, Align::Center);
    // Here the shift is a fixed 2.6 mm and not a measured one. It goes with this 11 point line and
    // needs adjusting if the size changes.
    card.AddText(0, H - band / 2 - 2.6, W, {{QStringLiteral("SPEAKER"), Sans(11, col::white, true)}}, Align::Center);
    return card.Finish();
}

QString HelloTag(const DesignContext& c, QSizeF size) {
    const QString name = QStringLiteral("Hello");
    TemplateCard card(name, QStringLiteral("badge"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    // The white name field, painted into the background and used again to centre the name. At 100
    // x 70 mm it spans 26.6 to 61.6 mm down, with its middle at 44.1 mm.
    const QRectF area(4, H * 0.38, W - 8, H * 0.5);
    card.SetBackground(c.Art(name, size,
                             [&](QPainter& p, double w, double h) {
                                 FillVertical(p, QRectF(0, 0, w, h), h, Rgb(0xe0473f), Rgb(0xc8332d));
                                 p.setPen(Qt::NoPen);
                                 p.setBrush(col::white);
                                 p.drawRoundedRect(area, 2.5, 2.5);
                             }),
                       true);
    card.AddText(
        0, H * 0.05, W,
        {{QStringLiteral("HELLO"), Sans(24, col::white, true)}, {QStringLiteral("my name is"), Sans(10, col::white)}},
        Align::Center);
    // Text and style must stay equal to those in the AddText call that follows, since this height
    // is what centres the name in the field.
    const QSizeF nameSize = card.MeasureText({{QStringLiteral("Your Name"), Serif(26, Rgb(0x2b2b33), false, true)}});
    card.AddText(area.left(), area.center().y() - nameSize.height() / 2, area.width(),
                 {{QStringLiteral("Your Name"), Serif(26, Rgb(0x2b2b33), false, true)}}, Align::Center);
    return card.Finish();
}

QString TeamBadge(const DesignContext& c, QSizeF size) {
    const QString name = QStringLiteral("Team Star");
    TemplateCard card(name, QStringLiteral("badge"), size, c.destination);
    const double W = card.W();
    const double H = card.H();
    // Sets the glow, the star and the start of the text. On a badge of 100 x 70 mm it is 29.4 mm,
    // the text starts at 42.4 mm and its box is 53.6 mm wide.
    const double star = H * 0.42;
    card.SetBackground(c.Art(name, size,
                             [&](QPainter& p, double w, double h) {
                                 QLinearGradient g(0, h, w, 0);
                                 g.setColorAt(0, Rgb(0x241a45));
                                 g.setColorAt(0.65, Rgb(0x45346f));
                                 g.setColorAt(1, Rgb(0x6b4f98));
                                 p.fillRect(QRectF(0, 0, w, h), g);
                                 // A soft light behind the star and a few quiet lights at the edges,
                                 // leaving the text calm.
                                 QRadialGradient glow(QPointF(7 + star / 2, h / 2), star * 1.1);
                                 glow.setColorAt(0, Alpha(Rgb(0xffd98a), 0.35));
                                 glow.setColorAt(1, Alpha(Rgb(0xffd98a), 0));
                                 p.fillRect(QRectF(0, 0, w, h), glow);
                                 Random random(77);
                                 p.setPen(Qt::NoPen);
                                 for (int i = 0; i < 16; ++i) {
                                     // One draw picks the top or the bottom 18 % of the height, a
                                     // second the place within it: 0 to 12.6 mm or 57.4 to 70 mm
                                     // on a badge 70 mm high.
                                     const QPointF at(random.Range(0, w), random.Next() < 0.5
                                                                              ? random.Range(0, h * 0.18)
                                                                              : random.Range(h * 0.82, h));
                                     const double r = random.Range(1.5, 5);
                                     QRadialGradient light(at, r);
                                     light.setColorAt(0, Alpha(Rgb(0xe6d6ff), 0.22));
                                     // The light stays almost even up to 85 % of its radius and
                                     // then drops to nothing, giving a disc with a soft edge where
                                     // Conference has a glow fading from its centre.
                                     light.setColorAt(0.85, Alpha(Rgb(0xe6d6ff), 0.16));
                                     light.setColorAt(1, Alpha(Rgb(0xe6d6ff), 0));
                                     p.setBrush(light);
                                     p.drawEllipse(at, r, r);
                                 }
                                 // Painted after the lights, so those that reach the bottom edge
                                 // do not tint the gold.
                                 p.fillRect(QRectF(0, h - 2.5, w, 2.5), col::gold);
                             }),
                       true);
    TPictureElement& picture = card.AddPicture(c.Picture("Star"), QRectF(7, H / 2 - star / 2, star, star));
    SoftShadow(picture, 0.8, 1.2, Rgb(0x1a1030));
    const double x = 7 + star + 6;
    const std::vector<TextLine> lines = {{QStringLiteral("TEAM MEMBER"), Sans(9, col::goldLight, true)},
                                         {QStringLiteral("Your Name"), Sans(20, col::white, true)},
                                         {QStringLiteral("Company Name"), Sans(10, Rgb(0xd9cdf0))}};
    card.AddText(x, H / 2 - card.MeasureText(lines).height() / 2, W - x - 4, lines);
    return card.Finish();
}

using Design = QString (*)(const DesignContext&, QSizeF);

struct Sized {
    Design design;
    // Both sizes are in millimetres; the inch size has already gone through Inches.
    QSizeF metric;
    QSizeF inch;
};

// Takes inches and returns millimetres, the unit the cards work in: 3.5 x 2 gives 88.9 x 50.8.
QSizeF Inches(double w, double h) {
    return {w * 25.4, h * 25.4};
}

} // namespace

// Makes every design of the table once in the given style and returns their Source folders, in the
// table's order. The style is not added to the destination path, and a design has the same name in
// both styles, so use a separate folder for each.
QStringList MakeTemplates(const QString& folder, TemplateStyle style, const TemplateAssets& assets) {
    // One inch size serves all business cards, while their metric sizes are 85 x 55 or 90 x 50. A
    // design made for 55 mm of height therefore has to work at 50.8 mm as well; check both when
    // moving anything.
    const QSizeF bc(Inches(3.5, 2));
    const QSizeF idPortrait(Inches(2.125, 3.375));
    const QSizeF idLandscape(Inches(3.375, 2.125));
    // A new design is made only once it is listed here. The kind chooses the destination folder,
    // while each design passes its own kind to TemplateCard, so list a design under the kind it
    // names itself.
    const struct {
        const char* kind;
        std::vector<Sized> designs;
    } kinds[] = {
        {"businesscard",
         {{ClassicNavy, {85, 55}, bc},
          {MintWaves, {90, 50}, bc},
          {Midnight, {85, 55}, bc},
          {Cafe, {90, 50}, bc},
          {Linen, {85, 55}, bc},
          {Skyline, {90, 50}, bc}}},
        {"pass",
         {{CorporateId, {54, 86}, idPortrait}, {VisitorPass, {86, 54}, idLandscape}, {StaffId, {54, 86}, idPortrait}}},
        {"badge",
         {{ConferenceBadge, {100, 70}, Inches(4, 3)},
          {HelloTag, {100, 70}, Inches(4, 3)},
          {TeamBadge, {100, 70}, Inches(4, 3)}}},
    };
    QStringList made;
    // Part of the scratch path, which keeps the metric and inch backgrounds of one template from
    // overwriting each other.
    const QString styleName = style == TemplateStyle::Metric ? QStringLiteral("metric") : QStringLiteral("inch");
    for (const auto& kind : kinds) {
        const QString kindName = QString::fromLatin1(kind.kind);
        // The fields are filled in the order of their declaration: assets, contact, destination,
        // art folder. The last two are both QString and would swap without an error. The
        // destination uses the kind's caption as its folder name, not the internal kind name.
        const DesignContext context{assets, ContactOf(style),
                                    folder + QLatin1Char('/') + GetDocumentKindCaption(kindName),
                                    assets.art + QLatin1Char('/') + styleName};
        for (const Sized& sized : kind.designs)
            made << sized.design(context, style == TemplateStyle::Metric ? sized.metric : sized.inch);
    }
    return made;
}
