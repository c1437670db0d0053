// Pictures of the scrolling controls and of a film transition, saved to the
// build folder (screenshots/) to be looked at: lists, a thumbnail grid with
// its bar, a scrolled container, and the four stages of a change of film.
// The same controls are also shown on a real X11 display when the tests run
// under xvfb-run.

#include "SkinShowcase.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelCImageGrid.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/VelListBox.h"
#include "foundation/controls/VelResourceStorage.h"
#include "foundation/controls/VelScrollbar.h"
#include "foundation/controls/VelSizableImgBtn.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/controls/lib_ScrollBar.h"
#include "foundation/Films.h"
#include "tests/support/ControlTestSupport.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/ScreenGrab.h"
#include "tests/support/Screenshots.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <gtest/gtest.h>

#include <array>

using namespace testing_controls;

namespace {

const QColor kPale(224, 240, 255);
const QColor kNavy(50, 69, 96);
const QColor kSteel(169, 189, 216);
const QColor kHighlight(160, 200, 239);
const QColor kSheet(40, 44, 52);

// ASSERT_TRUE leaves this function only, not the calling test, which is marked failed but goes on
// to its next picture.
void Save(const QImage& image, const QString& name) {
    const QString path = ScreenshotPath(name);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

QImage Titled(const QImage& image, const QString& title) {
    // The margins are 8 at the left and right, 24 above for the title and 6 below: a 520 x 200
    // picture becomes 536 x 230.
    QImage out(image.width() + 16, image.height() + 30, QImage::Format_RGB32);
    out.fill(kSheet);
    QPainter p(&out);
    p.setPen(QColor(230, 236, 244));
    p.setFont(SkinFont(-12, true));
    p.drawText(QRect(8, 0, out.width() - 8, 24), Qt::AlignVCenter | Qt::AlignLeft, title);
    p.drawImage(8, 24, image);
    return out;
}

TVelElHTMLLabel* Caption(QWidget* parent, const QString& text, QPoint at) {
    auto* label = new TVelElHTMLLabel(parent);
    label->setFont(SkinFont(-13, true));
    label->SetFontColor(RGBColor(50, 69, 96));
    label->SetCaption(text);
    label->move(at);
    return label;
}

// A pale panel with a navy hairline, the way the program's work areas sit in
// their frames.
QWidget* Panel(QWidget* parent, QRect bounds) {
    auto* panel = new QWidget(parent);
    panel->setGeometry(bounds);
    // A plain child QWidget paints no background by itself, so without this the Window colour set
    // below would not show.
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, kPale);
    panel->setPalette(pal);
    return panel;
}

// Twelve rows of 19 make 228 pixels, more than either list that uses them is high, so both have
// something to scroll. The lists select entries by index, so reordering these changes which one is
// highlighted.
const QStringList kCardSizes = {
    QStringLiteral("Business card 89 x 51 mm"), QStringLiteral("Business card 90 x 50 mm"),
    QStringLiteral("Business card 85 x 55 mm"), QStringLiteral("Credit card 85.6 x 54 mm"),
    QStringLiteral("Badge 86 x 54 mm"),         QStringLiteral("Badge 100 x 70 mm"),
    QStringLiteral("Name tag 76 x 51 mm"),      QStringLiteral("Pass 105 x 74 mm"),
    QStringLiteral("Place card 99 x 57 mm"),    QStringLiteral("Mini card 70 x 28 mm"),
    QStringLiteral("Square card 65 x 65 mm"),   QStringLiteral("Folded card 180 x 50 mm"),
};

// Seven rows of 22 make 154, exactly the height of the font list.
const QStringList kFonts = {
    QStringLiteral("DejaVu Sans"),
    QStringLiteral("DejaVu Sans Mono"),
    QStringLiteral("DejaVu Serif"),
    QStringLiteral("Liberation Mono"),
    QStringLiteral("Liberation Sans"),
    QStringLiteral("Liberation Serif"),
    QStringLiteral("Liberation Sans Narrow"),
};

// An owner-drawn list of card sizes and a list of fonts, each name in its face.
void AddLists(QWidget* host, QPoint at) {
    QWidget* frame = Panel(host, QRect(at, QSize(520, 200)));
    Caption(frame, QStringLiteral("Select card size from the list:"), QPoint(12, 8));
    auto* sizes = new TVelCustListBox(frame);
    sizes->setObjectName(QStringLiteral("sizes_list"));
    // The rows and the 16-pixel bar share the list's width: 250 - 16 = 234.
    sizes->SetWidthItem(234);
    sizes->SetStyle(lbOwnerDrawFixed);
    sizes->SetHeightItem(19);
    sizes->SetBounds(12, 32, 250, 154);
    sizes->Scroller()->SetResource(QStringLiteral("SCROLL"));
    // The bar takes its height from the list, so this has to follow SetBounds.
    sizes->Scroller()->resize(16, sizes->height());
    sizes->OnDrawItem = [](TVelCustListBox* list, QPainter& canvas, int index, const QRect& rect) {
        const bool selected = index == list->ItemIndex();
        if (selected) {
            QPainterPath shape;
            // The insets put the outline on half-pixel coordinates, where a one-pixel pen fills
            // whole pixels and its straight sides stay sharp under antialiasing. For a row 19 high
            // starting at y 0, the shape runs from y 1.5 to 18.5.
            shape.addRoundedRect(QRectF(rect).adjusted(1.5, 1.5, -1.5, -0.5), 4, 4);
            canvas.setRenderHint(QPainter::Antialiasing);
            canvas.fillPath(shape, kHighlight);
            canvas.setPen(QColor(104, 119, 141));
            canvas.drawPath(shape);
        }
        canvas.setFont(SkinFont(-13, selected));
        canvas.setPen(kNavy);
        canvas.drawText(rect.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, list->Items()[index]);
    };
    sizes->SetItems(kCardSizes);
    sizes->SetItemIndex(6);
    // The later choice stands, so the highlight ends on entry 3, the credit card.
    sizes->SetItemIndex(3);

    auto* fonts = new TVelCustListBox(frame);
    fonts->setObjectName(QStringLiteral("font_list"));
    fonts->SetWidthItem(204);
    fonts->SetStyle(lbOwnerDrawFixed);
    fonts->SetHeightItem(22);
    fonts->SetBounds(276, 32, 230, 154);
    fonts->Scroller()->SetResource(QStringLiteral("SCROLL"));
    fonts->Scroller()->resize(16, fonts->height());
    fonts->OnDrawItem = [](TVelCustListBox* list, QPainter& canvas, int index, const QRect& rect) {
        if (index == list->ItemIndex())
            canvas.fillRect(rect.adjusted(0, 1, 0, -1), kHighlight);
        // Each entry doubles as the family name of its own font. Qt substitutes another face for a
        // family that is not installed, so the look of this list depends on the machine.
        QFont face(list->Items()[index]);
        face.setPixelSize(15);
        canvas.setFont(face);
        canvas.setPen(kNavy);
        canvas.drawText(rect.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, list->Items()[index]);
    };
    fonts->SetItems(kFonts);
    fonts->SetItemIndex(4);
}

// A thumbnail grid of cards with its bar, scrolled a little, one card selected.
TVelCImagesGrid* AddGrid(QWidget* host, QPoint at) {
    // The grid ends at x 4 + 496 = 500, where the bar begins, and both are 292 high. The caller
    // gets the grid back, and reaches the bar through Scroller(), to select and scroll once the
    // window is shown.
    QWidget* frame = Panel(host, QRect(at, QSize(520, 300)));
    auto* grid = new TVelCImagesGrid(frame);
    grid->setObjectName(QStringLiteral("files_grid"));
    grid->SetBackground(GetResourcePicture(QStringLiteral("BACK")));
    grid->SetBounds(4, 4, 496, 292);
    grid->SetLeftMargin(8);
    grid->SetTopMargin(6);
    auto* bar = new TVelCustomScroller(frame);
    bar->setObjectName(QStringLiteral("grid_scroller"));
    bar->SetResource(QStringLiteral("VSCROLL_GRID"));
    bar->SetUseLongThumb(true);
    bar->SetBounds(500, 4, 16, 292);
    grid->SetScroller(bar);
    // The answer goes back through the reference; here every cell may be selected.
    grid->OnCanSelectCell = [](TVelCImagesGrid*, int, int, bool& allowed) { allowed = true; };
    // Paints one cell into the bitmap it is handed, sizing the card from the bitmap. Any state
    // above 0 gets a rounded frame and asks for a bold caption, and state 2 gets the stronger
    // fill. The caption is also passed back through hint.
    grid->OnDrawCell = [](TVelCImagesGrid* g, int column, int row, QImage& bitmap, int state, QString& hint) {
        static const QColor inks[] = {QColor(196, 64, 52),  QColor(52, 120, 196), QColor(60, 150, 90),
                                      QColor(220, 160, 40), QColor(120, 80, 170), QColor(50, 69, 96)};
        // Cells are numbered row by row: with four columns, column 2 of row 3 is index 14, so it
        // reads "Card 15.card" and takes ink 14 % 6 = 2, the green one.
        const int index = row * g->ColCount() + column;
        QPainter p(&bitmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF cell(4, 4, bitmap.width() - 8, bitmap.height() - 8);
        if (state > 0) {
            QPainterPath frame;
            frame.addRoundedRect(cell, 6, 6);
            p.fillPath(frame, state == 2 ? kHighlight : QColor(200, 222, 246));
            p.setPen(QPen(QColor(104, 119, 141), 1));
            p.drawPath(frame);
        }
        // The card with a soft shadow and a band of its colour.
        const QRectF card(14, 12, bitmap.width() - 28, (bitmap.width() - 28) * 0.58);
        p.fillRect(card.translated(2, 2), QColor(0, 0, 0, 40));
        p.fillRect(card, Qt::white);
        const QColor ink = inks[index % 6];
        p.fillRect(QRectF(card.left(), card.top(), card.width() * 0.3, card.height()), ink);
        p.setPen(QPen(ink.darker(120), 2));
        p.drawLine(QPointF(card.left() + card.width() * 0.4, card.top() + 12),
                   QPointF(card.right() - 8, card.top() + 12));
        p.setPen(QPen(QColor(150, 160, 175), 1.5));
        for (int line = 0; line < 3; ++line)
            p.drawLine(QPointF(card.left() + card.width() * 0.4, card.top() + 22 + 7 * line),
                       QPointF(card.right() - 14 - 6 * line, card.top() + 22 + 7 * line));
        p.setPen(kNavy);
        p.setFont(SkinFont(-12, state > 0));
        hint = QStringLiteral("Card %1.card").arg(index + 1);
        p.drawText(QRectF(4, card.bottom() + 6, bitmap.width() - 8, 18), Qt::AlignCenter, hint);
    };
    // Four columns of 121 and the left margin of 8 take 492 of the grid's 496 pixels. Twelve rows
    // of 112 are far higher than its 292, which gives the bar something to scroll.
    grid->SetGridSize(4, 12, 121, 112);
    return grid;
}

// A container scrolled by its two bars, with the corner where they meet.
void AddScrolledContainer(QWidget* host, QPoint at) {
    QWidget* box = Panel(host, QRect(at, QSize(300, 180)));
    auto* sheet = new TVelCImage(box);
    // The page is larger than the 300 x 180 box in both directions, so that both bars are needed.
    QImage page(420, 300, QImage::Format_RGB32);
    page.fill(QColor(246, 249, 252));
    {
        // The inner block ends this painter before the page is passed on below; an image should
        // not be copied while a painter is still active on it.
        QPainter p(&page);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 6; ++i) {
            // Three columns 130 apart and two rows 140 apart: card 4 lands at (150, 160).
            const QRectF card(20 + (i % 3) * 130, 20 + (i / 3) * 140, 110, 64);
            p.fillRect(card.translated(3, 3), QColor(0, 0, 0, 45));
            p.fillRect(card, Qt::white);
            p.fillRect(QRectF(card.left(), card.top(), card.width(), 14), i % 2 ? kNavy : QColor(52, 120, 196));
            p.setPen(kNavy);
            p.setFont(SkinFont(-11, true));
            p.drawText(card.adjusted(8, 20, 0, 0), QStringLiteral("Jane Doe %1").arg(i + 1));
        }
    }
    sheet->SetPicture(TPicture(page));
    sheet->SetBounds(0, 0, 420, 300);
    auto* handler = new TScrollAllContentHandler(box, QStringLiteral("SCROLL_BR_WORK_WINDOW"));
    // Update comes after the sheet has its picture and bounds, and before the two positions are
    // set; keep new content above it.
    handler->Update();
    handler->VerticalScroller()->SetPosition(60);
    handler->HorizontalScroller()->SetPosition(40);
}

void AddButton(QWidget* parent, const char* family, const char* caption, QRect bounds) {
    auto* button = new TVelHorzSizableImgBtn(parent);
    // Family and caption arrive as plain Latin-1 literals. Callers break button captions with
    // \r\n, while the label captions use \n alone.
    button->SetPicResource(QString::fromLatin1(family));
    button->setFont(SkinFont(-13, true));
    button->SetFontColor(RGBColor(50, 69, 96));
    button->SetCaption(QString::fromLatin1(caption));
    button->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    button->SetCropped(true);
}

// A step's film with the buttons a step panel carries.
class ShowcaseFilm : public TFilm {
public:
    // TFilm's constructor has already run when this body starts, so FilmBase() can serve as the
    // parent of the controls. Their coordinates are relative to it and have to fit the 687 x 114
    // holder the tests provide: the lowest button ends at y 98.
    explicit ShowcaseFilm(QWidget* owner) : TFilm(owner) {
        Caption(FilmBase(), QStringLiteral("Step I\nCreating a Card"), QPoint(24, 18));
        AddButton(FilmBase(), "MIDDLEBRBUTTON", "Select\r\nImage", QRect(210, 16, 120, 44));
        AddButton(FilmBase(), "BIGBRBUTTON", "Choose\r\nTemplate\r\n", QRect(350, 16, 130, 56));
        AddButton(FilmBase(), "SMALLBRBUTTON", "Accept", QRect(210, 74, 120, 24));
        AddButton(FilmBase(), "SMALLBRBUTTON2", "Address Book", QRect(500, 30, 140, 24));
    }
};

// A sub-film over it: a list of card sizes and its button.
class ShowcaseSubFilm : public TFilm {
public:
    explicit ShowcaseSubFilm(QWidget* owner) : TFilm(owner) {
        Caption(FilmBase(), QStringLiteral("Select card size from\nthe list and click button:"), QPoint(24, 18));
        auto* sizes = new TVelCustListBox(FilmBase());
        sizes->SetWidthItem(214);
        sizes->SetStyle(lbOwnerDrawFixed);
        sizes->SetHeightItem(19);
        // The row width follows the same sum as in AddLists: 230 less the 16-pixel bar leaves 214.
        // The list ends at x 460, clear of the button at 490.
        sizes->SetBounds(230, 14, 230, 86);
        sizes->Scroller()->SetResource(QStringLiteral("SCROLL"));
        sizes->Scroller()->resize(16, sizes->height());
        sizes->OnDrawItem = [](TVelCustListBox* list, QPainter& canvas, int index, const QRect& rect) {
            if (index == list->ItemIndex())
                canvas.fillRect(rect.adjusted(0, 1, 0, -1), kHighlight);
            canvas.setFont(SkinFont(-13, index == list->ItemIndex()));
            canvas.setPen(kNavy);
            canvas.drawText(rect.adjusted(8, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, list->Items()[index]);
        };
        sizes->SetItems(kCardSizes);
        sizes->SetItemIndex(1);
        AddButton(FilmBase(), "SMALLBRBUTTON", "Accept", QRect(490, 44, 120, 24));
    }
};

// The four stages of pushing a film: the old film, its blurred snapshot, the
// new film's blurred snapshot, the new film.
// The four moments of pushing a film: the film, its blurred snapshot, the
// new film's blurred snapshot, the new film.
std::array<QImage, 4> FilmTransitionFrames() {
    // The holder leaves 8 pixels of the navy window on each side: 8 + 687 + 8 = 703 and 8 + 114 +
    // 8 = 130. FilmTransitionStrip relies on this window size.
    QWidget window;
    window.resize(703, 130);
    window.setFont(SkinFont(-13, true));
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, kNavy);
    window.setPalette(pal);
    auto* holder = new QWidget(&window);
    holder->setGeometry(8, 8, 687, 114);
    // Declared after the window, the list is destroyed before it, so the holder outlives the list
    // that works on it.
    TFilmList list;
    list.SetHostPanel(holder);
    // The stages are recreated by hand below, by hiding and showing film bases, so the pauses of
    // the real transition would only slow the test down.
    list.SetTransitionPauses(0, 0);
    ShowExposed(window);

    list.Open<ShowcaseFilm>();
    std::array<QImage, 4> frames;
    frames[0] = Shot(&window);
    // Hiding the film's base uncovers the snapshot behind it, which is how a finished transition
    // can still be photographed in its blurred stage.
    list.CurrentFilm()->FilmBase()->hide();
    frames[1] = Shot(&window);
    list.Push<ShowcaseSubFilm>();
    // After the push the current film is the new one. The pointer is used only until
    // CloseAllFilms, while the list still holds the film.
    TFilmBase* sub = list.CurrentFilm();
    sub->FilmBase()->hide();
    frames[2] = Shot(&window);
    sub->FilmBase()->show();
    frames[3] = Shot(&window);
    list.CloseAllFilms();
    return frames;
}

QImage FilmTransitionStrip(const std::array<QImage, 4>& frames) {

    const QStringList titles = {QStringLiteral("1. the film"), QStringLiteral("2. its blurred snapshot"),
                                QStringLiteral("3. the new film's blurred snapshot"),
                                QStringLiteral("4. the new film")};
    // Each of the four bands is 154 high: 22 for the title, 130 for the frame and 2 to spare. The
    // last frame starts at 3 * 154 + 22 = 484 and ends at 614 of 616.
    QImage strip(703, 4 * 154, QImage::Format_RGB32);
    strip.fill(kSheet);
    QPainter p(&strip);
    p.setFont(SkinFont(-12, true));
    p.setPen(QColor(230, 236, 244));
    for (int i = 0; i < 4; ++i) {
        p.drawText(QRect(4, i * 154, 600, 22), Qt::AlignVCenter | Qt::AlignLeft, titles[i]);
        p.drawImage(0, i * 154 + 22, frames[i]);
    }
    return strip;
}

} // namespace

TEST(ScrollingShowcase, ScreenshotsOfListsGridContainerAndFilmTransition) {
    QWidget stage;
    stage.resize(856, 540);
    stage.setAutoFillBackground(true);
    QPalette pal = stage.palette();
    pal.setColor(QPalette::Window, kSteel);
    stage.setPalette(pal);
    AddLists(&stage, QPoint(8, 8));
    TVelCImagesGrid* grid = AddGrid(&stage, QPoint(8, 216));
    AddScrolledContainer(&stage, QPoint(540, 8));
    ShowExposed(stage);
    // Selecting comes first because it may scroll the grid by itself; the bar is then moved 10
    // further from wherever that left it.
    grid->SelectCell(2, 3);
    grid->Scroller()->SetPosition(grid->Scroller()->Position() + 10);
    Process();

    const QImage controls = Shot(&stage);
    // The crops below use stage coordinates directly, so the shot must match the stage pixel for
    // pixel. QImage::copy would not fail on an area outside the image but fill it in.
    ASSERT_EQ(controls.size(), stage.size());
    // These three areas repeat the positions passed to the Add functions above and the panel sizes
    // inside them, so they have to change together.
    const QImage lists = controls.copy(8, 8, 520, 200);
    const QImage gridShot = controls.copy(8, 216, 520, 300);
    const QImage container = controls.copy(540, 8, 300, 180);
    // A part that drew nothing would be one flat colour; sixteen is a low bar that text, shading
    // and skin pictures pass together.
    for (const QImage* part : {&lists, &gridShot, &container})
        EXPECT_GE(DistinctColors(*part), 16) << "a part of the controls is blank";
    // The selected cell is drawn otherwise than its unselected neighbour.
    const auto onStage = [&](const QWidget* cell) { return QRect(cell->mapTo(&stage, QPoint(0, 0)), cell->size()); };
    EXPECT_GT(DifferentPixels(controls.copy(onStage(grid->CellAt(2, 3))), controls.copy(onStage(grid->CellAt(1, 3)))),
              0);
    Save(Titled(lists, QStringLiteral("Skinned lists: card sizes and fonts")), QStringLiteral("list_box.png"));
    Save(Titled(gridShot, QStringLiteral("Image grid with its scroll bar")), QStringLiteral("image_grid.png"));
    Save(Titled(container, QStringLiteral("Container scrolled by both bars")), QStringLiteral("content_scrolling.png"));
    Save(Titled(controls, QStringLiteral("Scrolling controls")), QStringLiteral("scrolling_controls.png"));

    const std::array<QImage, 4> frames = FilmTransitionFrames();
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_GE(DistinctColors(frames[i]), 16) << "moment " << i + 1 << " is blank";
        if (i > 0) {
            // Neighbouring stages must differ in more than 703 pixels, the equivalent of one full
            // row, so a few stray pixels do not count as a change.
            EXPECT_GT(DifferentPixels(frames[i - 1], frames[i]), frames[i].width()) << "moments " << i << ", " << i + 1;
        }
    }
    Save(Titled(FilmTransitionStrip(frames), QStringLiteral("Pushing a film: the blurred transition")),
         QStringLiteral("film_transition.png"));
    // A failed assertion inside Save does not stop this test, so the last picture is looked up on
    // disk as well.
    EXPECT_TRUE(QFile::exists(ScreenshotPath(QStringLiteral("film_transition.png"))));
}

// On a real X11 display (run under xvfb-run with QT_QPA_PLATFORM=xcb): the
// lists, the grid and a film after a transition, as the screen shows them.
TEST(ScrollingOnX11, ControlsAndFilmOnScreen) {
    // The skip also returns from the test, so nothing below runs on another platform plugin.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X11 display (xvfb-run with QT_QPA_PLATFORM=xcb)";
    QWidget stage;
    // Taller than the stage of the other test, to make room for the film holder, which reaches
    // down to y 540 + 114 = 654.
    stage.resize(856, 680);
    stage.setAutoFillBackground(true);
    QPalette pal = stage.palette();
    pal.setColor(QPalette::Window, kSteel);
    stage.setPalette(pal);
    AddLists(&stage, QPoint(8, 8));
    TVelCImagesGrid* grid = AddGrid(&stage, QPoint(8, 216));
    AddScrolledContainer(&stage, QPoint(540, 8));
    auto* holder = new QWidget(&stage);
    holder->setGeometry(8, 540, 687, 114);
    TFilmList list;
    list.SetHostPanel(holder);
    stage.move(20, 20);
    stage.show();
    // The films are opened only once the window is really on the screen, so that the transition
    // runs in view.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
    list.Open<ShowcaseFilm>();
    list.Push<ShowcaseSubFilm>(); // with the program's own pauses
    grid->SelectCell(1, 5);

    // The origin is asked for instead of taken as (20, 20), since a window manager may shift the
    // contents by its frame.
    const QPoint origin = stage.mapToGlobal(QPoint(0, 0));
    const QPoint inFilm = holder->mapTo(&stage, QPoint(600, 100));
    // The expected colour is read from the film itself, not written down. The point (600, 100)
    // lies inside the 687 x 114 holder, below the Accept button, which ends at y 68, and to the
    // right of the list.
    const QRgb film = At(Shot(list.CurrentFilm()->FilmBase()), 600, 100);
    // The screen may lag behind the widgets, so a grab is accepted only when the film's colour
    // stands at the probe point.
    const QImage shot = GrabScreenWhen([&](const QImage& grab) { return ScreenPixel(grab, origin + inFilm) == film; });
    // From here on the picture is in stage coordinates, which is why inFilm can be used below
    // without the origin.
    const QImage window = shot.copy(QRect(origin, stage.size()));
    Save(window, QStringLiteral("x11_scrolling.png"));
    // The grid scrolled row 5 wholly into view: its bottom at the grid's bottom.
    const QRect cell = grid->CellAt(1, 5)->geometry();
    // QRect::bottom() is the last row inside the rectangle, hence the - 1: in a grid 292 high the
    // cell ends at 291.
    EXPECT_EQ(cell.bottom(), grid->height() - 1);
    // The new film shows in its holder, not its blur.
    EXPECT_EQ(At(window, inFilm.x(), inFilm.y()), film);
    // The films are closed while their holder and the stage still exist.
    list.CloseAllFilms();
}
