// The pictures of the start panel and the main workbench: sizes the forms are
// made for, tiles that repeat without a seam, pieces that join, cut-outs only
// where a window corner is rounded. The showcase composes both windows from
// the pictures at their forms' geometry; with BRINDLE_SKIN_SHOTS set it saves
// them to the build folder (screenshots/), to be looked at.

#include "tests/support/ControlTestSupport.h"
#include "tests/support/Screenshots.h"
#include "SkinShowcase.h"
#include "foundation/controls/SkinFamilies.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/lib_RGN.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace testing_controls;

namespace S = SkinFamilies::Start;
namespace W = SkinFamilies::Workbench;

namespace {

const TPicture& Skin(const QString& name) { return GetResourcePicture(name); }

// Stops at the first pixel in the key colour, the colour that is cut out of a window's shape. With
// no rows or columns the loops never run and the answer is false.
bool HasKey(const TPicture& picture) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.Pixel(x, y) == kKeyColor)
                return true;
    return false;
}

// Pieces of different height never match, which also keeps the reads inside both pictures. The
// column numbers are not checked, so the caller must pass valid ones.
bool SameColumn(const TPicture& a, int ax, const TPicture& b, int bx) {
    if (a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        if (a.Pixel(ax, y) != b.Pixel(bx, y))
            return false;
    return true;
}

// The counterpart for pieces that meet one above the other, where the widths have to agree.
bool SameRow(const TPicture& a, int ay, const TPicture& b, int by) {
    if (a.Width() != b.Width())
        return false;
    for (int x = 0; x < a.Width(); ++x)
        if (a.Pixel(x, ay) != b.Pixel(x, by))
            return false;
    return true;
}

} // namespace

TEST(WorkbenchSkin, PicturesHaveTheSizesTheFormsAreMadeFor) {
    // StartPanel and Workbench below lay the pieces out with the same numbers, for example 278 and
    // 320 for the two ends of the header. A picture that changes its size has to change there too.
    const struct {
        QString name;
        QSize size;
    } expected[] = {
        {S::kPanel, {600, 376}},         {S::kStart, {200, 150}},          {S::kStorage, {200, 40}},
        {S::kShowNext, {28, 42}},        {S::kShowPrev, {28, 42}},         {S::kMinimize, {28, 28}},
        {S::kExit, {28, 28}},            {W::kHeaderLeft, {278, 45}},      {W::kHeaderTextRight, {14, 45}},
        {W::kHeaderRight, {320, 45}},    {W::kMaximize, {28, 28}},         {W::kNotMaximized, {28, 28}},
        {W::kClose, {28, 28}},           {W::kStripBack, {20, 36}},        {W::kStripForward, {20, 36}},
        {W::kCornerLeft, {15, 7}},       {W::kCornerRight, {15, 7}},       {W::kControlLeft, {476, 153}},
        {W::kControlRight, {106, 153}},  {W::kMinimize, {40, 40}},         {W::kSettings, {40, 40}},
        {W::kReturn, {36, 36}},          {W::kCoverLeft, {194, 114}},      {W::kCoverTile, {8, 114}},
        {W::kCoverRight, {51, 114}},
    };
    for (const auto& [name, size] : expected) {
        EXPECT_EQ(Skin(name).Size(), size) << name.toStdString();
        // The faces of a three-state button share one size.
        if (HasResourcePicture(name + QStringLiteral("_UP"))) {
            for (const QString& member : TVelImgBtn::FamilyMembers())
                EXPECT_EQ(Skin(name + member).Size(), size) << (name + member).toStdString();
        }
    }
    // How long a tile is along its run doesn't matter, so only the side that has to match its
    // neighbours is fixed.
    EXPECT_EQ(Skin(W::kHeaderText).Height(), 45);
    EXPECT_EQ(Skin(W::kHeaderTile).Height(), 45);
    EXPECT_EQ(Skin(W::kControlTile).Height(), 153);
    EXPECT_EQ(Skin(W::kBorderTop).Height(), 7);
    EXPECT_EQ(Skin(W::kBorderLeft).Width(), 15);
    EXPECT_EQ(Skin(W::kBorderRight).Width(), 15);
    // The covers lie exactly over a film: their ends are the film's ends.
    EXPECT_EQ(Skin(W::kCoverLeft).Size(), Skin(QStringLiteral("FILM_LEFT")).Size());
    EXPECT_EQ(Skin(W::kCoverRight).Size(), Skin(QStringLiteral("FILM_RIGHT")).Size());
}

TEST(WorkbenchSkin, TilesRepeatWithoutASeamAndPiecesJoin) {
    // Tiled across: every column alike; tiled down: every row alike.
    for (const QString& name : {W::kHeaderText, W::kHeaderTile, W::kControlTile, W::kCoverTile, W::kBorderTop}) {
        const TPicture& tile = Skin(name);
        // Comparing each column with column 0 makes all of them equal. That is stricter than a
        // seamless repeat, and it lets a tile be cut off at any width without a visible break.
        for (int x = 1; x < tile.Width(); ++x)
            EXPECT_TRUE(SameColumn(tile, x, tile, 0)) << name.toStdString() << " column " << x;
    }
    for (const QString& name : {W::kBorderLeft, W::kBorderRight}) {
        const TPicture& tile = Skin(name);
        // The same holds downwards, so the side borders can have any height.
        for (int y = 1; y < tile.Height(); ++y)
            EXPECT_TRUE(SameRow(tile, y, tile, 0)) << name.toStdString() << " row " << y;
    }
    // A piece's edge column continues the tile beside it.
    const struct {
        QString left;
        QString right;
    } joins[] = {
        {W::kHeaderLeft, W::kHeaderText},  {W::kHeaderText, W::kHeaderTextRight}, {W::kHeaderTile, W::kHeaderRight},
        {W::kControlLeft, W::kControlTile}, {W::kControlTile, W::kControlRight},   {W::kCoverLeft, W::kCoverTile},
        {W::kCoverTile, W::kCoverRight},
    };
    // The last column on the left is held against column 0 on the right. For kHeaderLeft, 278
    // wide, that is column 277 against the first column of kHeaderText.
    for (const auto& [left, right] : joins)
        EXPECT_TRUE(SameColumn(Skin(left), Skin(left).Width() - 1, Skin(right), 0))
            << left.toStdString() << " | " << right.toStdString();
    // The end of the "Projects:" band hands over to the shelf of the strip.
    EXPECT_TRUE(SameColumn(Skin(W::kHeaderTextRight), 13, Skin(W::kHeaderTile), 0));
    // The corners continue the borders' edge lines.
    EXPECT_EQ(Skin(W::kCornerLeft).Pixel(14, 6), Skin(W::kBorderTop).Pixel(0, 6));
    // The left corner stands on top of the left border, so they share the outer column 0. On the
    // right side the outer column is 14, the last of 15.
    EXPECT_EQ(Skin(W::kCornerLeft).Pixel(0, 0), Skin(W::kBorderLeft).Pixel(0, 0));
    EXPECT_EQ(Skin(W::kCornerRight).Pixel(14, 0), Skin(W::kBorderRight).Pixel(14, 0));
}

TEST(WorkbenchSkin, OnlyRoundedWindowCornersAreCutAway) {
    // Each row names one point that must be cut and one that must not. The second point keeps a
    // picture filled entirely with the key colour from passing.
    const struct {
        QString name;
        QPoint cut;
        QPoint kept;
    } cornered[] = {
        {S::kPanel, {0, 0}, {10, 0}},          {S::kPanel, {599, 375}, {590, 375}},
        {W::kHeaderLeft, {0, 0}, {277, 0}},    {W::kHeaderRight, {319, 0}, {0, 0}},
        {W::kControlLeft, {0, 152}, {475, 152}}, {W::kControlRight, {105, 152}, {0, 152}},
        {W::kClose, {0, 0}, {14, 14}},         {W::kReturn, {1, 1}, {18, 18}},
        {S::kStart, {0, 0}, {100, 75}},
    };
    for (const auto& [name, cut, kept] : cornered) {
        EXPECT_EQ(Skin(name).Pixel(cut.x(), cut.y()), kKeyColor) << name.toStdString();
        EXPECT_NE(Skin(name).Pixel(kept.x(), kept.y()), kKeyColor) << name.toStdString();
    }
    // A cut-out in any of these would be a hole in the window.
    for (const QString& name : {W::kHeaderText, W::kHeaderTextRight, W::kHeaderTile, W::kWorkArea, W::kBorderLeft,
                                W::kBorderTop, W::kBorderRight, W::kCornerLeft, W::kCornerRight, W::kControlTile,
                                W::kCoverLeft, W::kCoverTile, W::kCoverRight})
        EXPECT_FALSE(HasKey(Skin(name))) << name.toStdString();
}

// --- the showcase ----------------------------------------------------------

namespace {

// The test at the end recognises a cut corner by this colour, so it must differ from the window's
// own colours at the points checked there.
const QColor kDesktop(118, 128, 140);
const TColor kSlateBlue = RGBColor(104, 119, 141);

// The bounds are relative to the parent, which also owns the new image. A tiled piece may be given
// any length along its run.
TVelCImage* Piece(QWidget* parent, const QString& picture, QRect bounds, bool tile = false) {
    auto* image = new TVelCImage(parent);
    image->SetPicResource(picture);
    image->SetTile(tile);
    image->setGeometry(bounds);
    return image;
}

TVelImgBtn* Button(QWidget* parent, const QString& family, QPoint at) {
    auto* button = new TVelImgBtn(parent);
    button->SetPicResource(family);
    // The size comes from the picture, so the callers give only a position.
    button->SetAutoSize(true);
    button->SetCropped(true);
    button->move(at);
    return button;
}

// A small picture of a card, as the thumbnails of works and open cards show.
QImage CardThumbnail(QSize size, QColor accent) {
    // All measures follow from the size. At 69 x 42 the coloured band is 23 wide and the lines of
    // text start at x 28, in rows 10, 17 and 22.
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(250, 250, 246));
    QPainter p(&image);
    p.fillRect(0, 0, size.width() / 3, size.height(), accent);
    p.fillRect(size.width() / 3 + 5, size.height() / 4, size.width() / 2, 3, QColor(50, 69, 96));
    p.fillRect(size.width() / 3 + 5, size.height() / 4 + 7, size.width() / 3, 2, QColor(103, 114, 132));
    p.fillRect(size.width() / 3 + 5, size.height() / 4 + 12, size.width() / 3, 2, QColor(103, 114, 132));
    p.setPen(QColor(180, 186, 196));
    // A one pixel outline reaches one pixel beyond the given width and height, so both are reduced
    // by 1 to keep the right and bottom edges inside the image.
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return image;
}

TVelImgBtn* Thumbnail(QWidget* parent, QImage picture, QPoint at) {
    auto* button = new TVelImgBtn(parent);
    button->SetPic(TPicture(picture));
    // The hover face is the same picture, so a thumbnail looks the same under the pointer.
    button->SetPicUp(TPicture(picture));
    button->SetAutoSize(true);
    button->move(at);
    return button;
}

// A window as the desktop shows it: only its shape, from the cut-outs of the
// given pictures at their places.
QImage Shaped(QWidget& window, std::initializer_list<std::pair<QString, QPoint>> cornerPieces) {
    // Starts from the full rectangle and takes away the key-coloured runs of the listed pieces.
    // Each piece's position must be given in window coordinates and match where it was really
    // placed, or the cut lands beside the corner.
    QRegion shape(window.rect());
    for (const auto& [name, at] : cornerPieces)
        CutKeyColorRuns(Skin(name), kKeyColor, at.x(), at.y(), shape);
    const QImage shot = Shot(&window);
    // A margin of 16 on every side shows the desktop around the window, so window pixel (x, y) is
    // found at (16 + x, 16 + y) in the result.
    QImage out(window.width() + 32, window.height() + 32, QImage::Format_RGB32);
    out.fill(kDesktop);
    QPainter p(&out);
    // The shift has to come before the clip. The painter reads a clip region in its current
    // coordinates, so the shape moves along with the window picture.
    p.translate(16, 16);
    p.setClipRegion(shape);
    p.drawImage(0, 0, shot);
    return out;
}

QImage StartPanel() {
    QWidget window;
    window.resize(600, 376);
    auto* panel = Piece(&window, S::kPanel, QRect(0, 0, 600, 376));
    // The panel fills the window from (0, 0), so positions inside it are window positions as well.
    Button(panel, S::kStart, {40, 92});
    Button(panel, S::kStorage, {40, 300});
    Button(panel, S::kMinimize, {516, 18});
    Button(panel, S::kExit, {552, 18});
    // The thumbnail is as high as the arrow button placed beside it, 42, and both start at the
    // same y.
    Thumbnail(panel, CardThumbnail({69, 42}, QColor(160, 200, 239)), {370, 130});
    Thumbnail(panel, CardThumbnail({69, 42}, QColor(229, 205, 180)), {370, 230});
    Button(panel, S::kShowNext, {452, 130});
    Button(panel, S::kShowPrev, {452, 230});
    ShowExposed(window);
    return Shaped(window, {{S::kPanel, {0, 0}}});
}

// The workbench at its design size; `covered`: no project open yet.
QImage Workbench(bool covered) {
    // panelTop comes to 565 - 153 = 412. With the header's 45 and the top border's 7, the work
    // area runs from 52 to 411, which is 360 rows.
    constexpr int width = 1024, height = 565, header = 45, panelTop = height - 153;
    QWidget window;
    window.resize(width, height);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(173, 192, 219));
    window.setPalette(palette);

    auto* headerLeft = Piece(&window, W::kHeaderLeft, QRect(0, 0, 278, header));
    auto* step = new TVelElHTMLLabel(headerLeft);
    step->setFont(SkinFont(-14, true));
    step->SetFontColor(kSlateBlue);
    // With auto size the label would shrink to its text. Fixed bounds give the two centred lines
    // the whole header piece to stand in.
    step->SetAutoSize(false);
    step->SetAlignment(taCenter);
    step->SetLayout(tlCenter);
    step->SetCaption(covered ? QStringLiteral("Step I\r\nCreating a Card") : QStringLiteral("Step III\r\nCard Editing"));
    step->SetBounds(0, 1, 278, header - 2);
    // The "Projects:" area is as wide as its label reaches.
    auto* text = Piece(&window, W::kHeaderText, QRect(278, 0, 100, header), true);
    auto* choose = new TVelElHTMLLabel(text);
    choose->setFont(SkinFont(-14, true));
    choose->SetFontColor(kSlateBlue);
    choose->SetCaption(QStringLiteral("Projects:"));
    choose->move(4, 14);
    // The label's width depends on its font and caption, so it is read only after both are set.
    // The 100 given to the piece above is a placeholder that the next line replaces.
    const int textWidth = choose->x() + choose->width();
    text->setGeometry(278, 0, textWidth, header);
    Piece(&window, W::kHeaderTextRight, QRect(278 + textWidth, 0, 14, header));
    // Everything to the right shifts with the text. If textWidth were 80, the end piece would
    // start at 358 and the shelf at 372, leaving the shelf 1024 - 320 - 372 = 332 wide.
    const int shelfLeft = 278 + textWidth + 14;
    auto* shelf = Piece(&window, W::kHeaderTile, QRect(shelfLeft, 0, width - 320 - shelfLeft, header), true);
    if (!covered) {
        const QColor accents[] = {QColor(160, 200, 239), QColor(229, 205, 180), QColor(138, 161, 185)};
        int left = 0;
        for (const QColor& accent : accents) {
            const QImage thumb = CardThumbnail({58, 33}, accent);
            // One column and one row more than the thumbnail leave room for a dark edge at the
            // right and bottom. The lines start at 1, so the light fill stays visible at their
            // outer ends.
            QImage framed(59, 34, QImage::Format_RGB32);
            framed.fill(QColor(224, 240, 255));
            QPainter p(&framed);
            p.setPen(QColor(50, 69, 96));
            p.drawLine(1, 33, 58, 33);
            p.drawLine(58, 33, 58, 1);
            p.drawImage(0, 0, thumb);
            // The painter is ended before the image is passed on, since a QImage should not be
            // shared while it is still being painted on.
            p.end();
            Thumbnail(shelf, framed, {left, 10});
            // A gap of 20 follows each frame of 59, which puts the three at 0, 79 and 158.
            left += 59 + 20;
        }
    }
    auto* headerRight = Piece(&window, W::kHeaderRight, QRect(width - 320, 0, 320, header));
    if (!covered) {
        Button(headerRight, W::kStripBack, {6, 5});
        Button(headerRight, W::kStripForward, {30, 5});
    }
    // These positions count from the left edge of the right header piece. The close button ends at
    // 282 + 28 = 310, 10 short of the window's edge.
    Button(headerRight, W::kMaximize, {246, 9});
    Button(headerRight, W::kClose, {282, 9});

    // The frame around the work area: corners and top border fill rows 45 to 51, and the side
    // borders go on from there down to the control panel.
    Piece(&window, W::kCornerLeft, QRect(0, header, 15, 7));
    Piece(&window, W::kBorderTop, QRect(15, header, width - 30, 7), true);
    Piece(&window, W::kCornerRight, QRect(width - 15, header, 15, 7));
    Piece(&window, W::kBorderLeft, QRect(0, header + 7, 15, panelTop - header - 7), true);
    Piece(&window, W::kBorderRight, QRect(width - 15, header + 7, 15, panelTop - header - 7), true);
    auto* work = Piece(&window, W::kWorkArea, QRect(15, header + 7, width - 30, panelTop - header - 7), true);
    if (!covered) {
        // A plain light rectangle stands in for an open card.
        auto* card = new QWidget(work);
        card->setAutoFillBackground(true);
        card->setPalette(QPalette(QColor(250, 250, 246)));
        card->setGeometry(300, 60, 350, 200);
    }

    // A bare container, so that the pieces of the lower panel can be placed from its own top
    // instead of from panelTop.
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, panelTop, width, 153);
    Piece(panel, W::kControlLeft, QRect(0, 0, 476, 153));
    // The tile fills what the two ends leave, 1024 - 476 - 106 = 442.
    Piece(panel, W::kControlTile, QRect(476, 0, width - 476 - 106, 153), true);
    auto* right = Piece(panel, W::kControlRight, QRect(width - 106, 0, 106, 153));
    Button(right, W::kMinimize, {59, 24});
    Button(right, W::kSettings, {59, 72});
    const QRect film(282, 11, 687, 114);
    // Covers and film share one rectangle, which is why the size test wants their end pieces to be
    // equal.
    if (covered) {
        Piece(panel, W::kCoverLeft, QRect(film.left(), film.top(), 194, 114));
        // The middle runs from 476 to 917. Its 442 columns are no multiple of the tile's 8, which
        // doesn't show because all columns of the tile are alike.
        Piece(panel, W::kCoverTile, QRect(film.left() + 194, film.top(), film.width() - 194 - 51, 114), true);
        // QRect::right() is the last column inside, here 968, so 1 is added before the width is
        // taken off. The piece starts at 918, right after the tile.
        Piece(panel, W::kCoverRight, QRect(film.right() + 1 - 51, film.top(), 51, 114));
    } else {
        auto* filmPanel = new TVelTripleCImage(panel);
        filmPanel->SetPicResource(QStringLiteral("FILM"));
        filmPanel->setGeometry(film);
        // The button ends at 238 + 36 = 274, 8 before the film, and its middle at 50 + 18 = 68 is
        // also the film's, 11 + 57.
        Button(panel, W::kReturn, {238, 50});
    }
    ShowExposed(window);
    // The four pieces with rounded corners, at their places in the window. The lower two lie
    // inside the panel, so panelTop is added here.
    QImage shot = Shaped(window, {{W::kHeaderLeft, {0, 0}},
                                  {W::kHeaderRight, {width - 320, 0}},
                                  {W::kControlLeft, {0, panelTop}},
                                  {W::kControlRight, {width - 106, panelTop}}});
    // Where the step navigator docks (drawn by its own family).
    QPainter p(&shot);
    // Drawn on the finished picture rather than in the window, so the margin of 16 has to be added
    // to each position.
    p.setPen(QPen(QColor(224, 240, 255, 120), 1, Qt::DashLine));
    p.drawRect(16 + 17, 16 + panelTop, 180, 129);
    return shot;
}

// Every button family of both windows, in its three faces, on the navy it sits on.
QImage ButtonSheet() {
    const QStringList families = {S::kStart,      S::kStorage,  S::kShowNext,     S::kShowPrev,
                                  S::kMinimize,   S::kExit,     W::kMaximize,     W::kNotMaximized,
                                  W::kClose,      W::kStripBack, W::kStripForward, W::kMinimize,
                                  W::kSettings,   W::kReturn};
    // Each face gets a column of 214, enough for the widest button of 200 and a gap. This first
    // sheet only fixes the width, 3 x 214 + 8 = 650, because the height has to be summed first.
    QImage sheet(3 * 214 + 8, 8, QImage::Format_RGB32);
    int height = 8;
    for (const QString& family : families)
        height += Skin(family).Height() + 8;
    sheet = QImage(sheet.width(), height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    sheet.fill(QColor(50, 69, 96));
    QPainter p(&sheet);
    int y = 8;
    for (const QString& family : families) {
        int x = 8;
        // Each family takes one row, its faces at x 8, 222 and 436. The row height comes from the
        // plain face, which works because the size test holds all faces of a family to one size.
        for (const QString& member : TVelImgBtn::FamilyMembers()) {
            p.drawImage(x, y, Skin(family + member).Keyed());
            x += 214;
        }
        y += Skin(family).Height() + 8;
    }
    return sheet;
}

// The variable only has to exist; its value isn't looked at. A failed save ends this helper but
// not the calling test, and ASSERT_TRUE needs the function to return void.
void SaveIfAsked(const QImage& image, const QString& name) {
    if (!qEnvironmentVariableIsSet("BRINDLE_SKIN_SHOTS"))
        return;
    const QString path = ScreenshotPath(name);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

} // namespace

TEST(WorkbenchSkinShowcase, StartPanelAndWorkbenchComposeFromTheirPictures) {
    // With the margin of 16, the point (16, 16) is the window's own corner pixel.
    const QImage start = StartPanel();
    // Outside the rounded corner the desktop shows; the header and the work
    // area show the panel.
    EXPECT_EQ(At(start, 16, 16), kDesktop.rgb());
    EXPECT_NE(At(start, 16 + 300, 16 + 30), kDesktop.rgb());
    EXPECT_NE(At(start, 16 + 300, 16 + 360), kDesktop.rgb());
    SaveIfAsked(start, QStringLiteral("start_panel.png"));

    const QImage covered = Workbench(true);
    EXPECT_EQ(At(covered, 16, 16), kDesktop.rgb());
    // The last pixel of the 1024 x 565 window, in its rounded lower right corner. The check after
    // it takes the middle of the same bottom row, which has to stay whole.
    EXPECT_EQ(At(covered, 16 + 1023, 16 + 564), kDesktop.rgb());
    EXPECT_NE(At(covered, 16 + 512, 16 + 564), kDesktop.rgb());
    SaveIfAsked(covered, QStringLiteral("workbench_covered.png"));
    // Both remaining pictures are composed even when nothing is saved, so a run without the
    // variable still goes through their code.
    SaveIfAsked(Workbench(false), QStringLiteral("workbench_open.png"));
    SaveIfAsked(ButtonSheet(), QStringLiteral("workbench_buttons.png"));
}
