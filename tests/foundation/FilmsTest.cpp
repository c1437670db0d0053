// Films and the film list: opening, pushing, popping and closing with their
// hooks in order, the back button, the checks of the list's preconditions,
// the blurred snapshot and its row blur.

#include "tests/support/ControlTestSupport.h"
#include "foundation/controls/VelCImage.h"
#include "foundation/controls/VelTripleCImage.h"
#include "foundation/Films.h"

#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_controls;

namespace {

std::vector<std::string> gLog;
QPointer<QWidget> gNewestBase; // film_base of the film made last
bool gWatchNewFilm = false;     // closing films note whether that film shows

class LoggedFilm : public TFilm {
public:
    LoggedFilm(QWidget* owner, const char* name) : TFilm(owner), m_name(name) {
        gLog.push_back(m_name + ".create");
        gNewestBase = FilmBase();
    }
    void UpdateFilm() override { gLog.push_back(m_name + ".update"); }
    void CloseFilm() override {
        // Records whether the film made last is on screen by now.
        const bool hidden = gWatchNewFilm && !(gNewestBase && gNewestBase->isVisible());
        gLog.push_back(m_name + ".close" + (hidden ? " (new film hidden)" : ""));
    }

private:
    std::string m_name;
};

class FilmA : public LoggedFilm {
public:
    explicit FilmA(QWidget* owner, const char* name = "A") : LoggedFilm(owner, name) {}
};
class FilmB : public LoggedFilm {
public:
    explicit FilmB(QWidget* owner) : LoggedFilm(owner, "B") {}
};
class FilmC : public FilmA { // derives from A
public:
    explicit FilmC(QWidget* owner) : FilmA(owner, "C") {}
};
class FilmD : public LoggedFilm {
public:
    explicit FilmD(QWidget* owner) : LoggedFilm(owner, "D") {}
};

// A film of a size of its own, with a sharp edge to blur.
template <int Width>
class SizedFilm : public TFilmBase {
public:
    explicit SizedFilm(QWidget* owner) : TFilmBase(owner) {
        FilmBase()->SetBounds(0, 0, Width, 30);
        auto* half = new TVelCImage(FilmBase());
        half->SetPicture(Solid(std::max(1, Width / 2), 30, '#'));
        half->SetBounds(0, 0, Width / 2, 30);
    }
};

// A workbench with its film holder and back button; no pauses.
struct Stage {
    QWidget window;
    QWidget* host;
    QWidget* back;
    TFilmList list;

    Stage() {
        gLog.clear();
        gWatchNewFilm = false;
        window.resize(760, 140);
        window.setFont(SkinFont(-13, true));
        host = new QWidget(&window);
        host->setGeometry(10, 10, 700, 114);
        back = new QWidget(&window);
        back->hide();
        list.SetHostPanel(host);
        list.SetReturnButton(back);
        list.SetTransitionPauses(0, 0);
        ShowExposed(window);
    }
    ~Stage() { list.CloseAllFilms(); }

    std::vector<std::string> TakeLog() { return std::exchange(gLog, {}); }
};

void FreeReleased() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

using Log = std::vector<std::string>;

} // namespace

TEST(Films, OpenPlacesTheFilmInTheHolderAndLeavesTheSameClassAlone) {
    Stage s;
    auto* a = s.list.Open<FilmC>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(s.TakeLog(), Log{"C.create"});
    EXPECT_EQ(a->FilmBase()->parentWidget(), s.host);
    EXPECT_EQ(a->FilmBase()->geometry(), QRect(0, 0, 700, 114));
    EXPECT_EQ(a->FilmBlur()->parentWidget(), s.host);
    EXPECT_EQ(a->FilmBlur()->geometry(), QRect(0, 0, 687, 114));
    EXPECT_TRUE(a->FilmBase()->isVisible());
    EXPECT_FALSE(a->isVisible()); // the form itself never shows
    EXPECT_FALSE(s.back->isVisible());
    EXPECT_EQ(a->font().pixelSize(), 13); // the workbench's font
    EXPECT_EQ(a->FilmBase()->font().pixelSize(), 16);

    s.host->resize(740, 114); // the film stretches with its holder
    EXPECT_EQ(a->FilmBase()->width(), 740);

    const QImage blur = a->FilmBlur()->Picture().Image();
    s.list.OpenFilm(FilmClass<FilmC>());
    s.list.OpenFilm(FilmClass<FilmA>()); // C derives from A
    EXPECT_TRUE(s.TakeLog().empty());
    EXPECT_EQ(s.list.CurrentFilm(), a);
    EXPECT_EQ(a->FilmBlur()->Picture().Image(), blur);
}

TEST(Films, OpenOverAStackClosesItTopFirstOnceTheNewFilmShows) {
    Stage s;
    QPointer<TFilmBase> a = s.list.Open<FilmA>();
    QPointer<TFilmBase> b = s.list.Push<FilmB>();
    QPointer<TFilmBase> c = s.list.Push<FilmC>();
    EXPECT_TRUE(s.back->isVisible());
    s.TakeLog();

    gWatchNewFilm = true;
    auto* d = s.list.Open<FilmD>();
    EXPECT_EQ(s.TakeLog(), (Log{"D.create", "C.close", "B.close", "A.close"}));
    EXPECT_EQ(d->PreviousFilm(), nullptr);
    EXPECT_FALSE(s.back->isVisible());
    // Closed films leave the holder at once and memory after the event.
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(a->FilmBase()->isVisible());
    EXPECT_FALSE(c->FilmBlur()->isVisible());
    FreeReleased();
    EXPECT_FALSE(a || b || c);
    EXPECT_EQ(s.list.FirstFilm(), d);
}

TEST(Films, PushThenPopBringsThePreviousFilmBackUpdatedOnce) {
    Stage s;
    auto* a = s.list.Open<FilmA>();
    EXPECT_EQ(s.list.PushFilm(FilmClass<FilmB>()), a);
    auto* b = s.list.CurrentFilm();
    EXPECT_EQ(b->PreviousFilm(), a);
    EXPECT_TRUE(s.back->isVisible());
    EXPECT_FALSE(a->FilmBase()->isVisible()); // underneath, its blur showing
    EXPECT_TRUE(a->FilmBlur()->isVisible());
    s.list.Push<FilmD>();
    s.TakeLog();

    s.list.PopFilm();
    EXPECT_EQ(s.TakeLog(), (Log{"D.close", "B.update"}));
    EXPECT_TRUE(s.back->isVisible()); // B still has a film below it
    s.list.PopFilm();
    EXPECT_EQ(s.TakeLog(), (Log{"B.close", "A.update"}));
    EXPECT_EQ(s.list.CurrentFilm(), a);
    EXPECT_FALSE(s.back->isVisible());
    EXPECT_TRUE(a->FilmBase()->isVisible());
    EXPECT_EQ(s.host->childAt(300, 50), a->FilmBase()); // on top of every blur
}

TEST(Films, PopToFirstAndPushOverFirst) {
    Stage s;
    auto* a = s.list.Open<FilmA>();
    s.list.PopToFirstFilm(); // a single film: nothing
    EXPECT_EQ(s.TakeLog(), Log{"A.create"});

    // Over a single film, PushOverFirstFilm is PushFilm.
    EXPECT_EQ(s.list.PushOverFirstFilm(FilmClass<FilmB>()), a);
    EXPECT_EQ(s.TakeLog(), Log{"B.create"});
    EXPECT_EQ(s.list.CurrentFilm()->PreviousFilm(), a);
    EXPECT_TRUE(s.back->isVisible());

    s.list.Push<FilmC>();
    s.TakeLog();
    EXPECT_EQ(s.list.PushOverFirstFilm(FilmClass<FilmD>()), a);
    EXPECT_EQ(s.TakeLog(), (Log{"C.close", "B.close", "D.create"}));
    EXPECT_EQ(s.list.CurrentFilm()->PreviousFilm(), a);
    EXPECT_TRUE(s.back->isVisible());

    s.list.Push<FilmB>();
    s.TakeLog();
    s.list.PopToFirstFilm();
    EXPECT_EQ(s.TakeLog(), (Log{"B.close", "D.close", "A.update"}));
    EXPECT_EQ(s.list.CurrentFilm(), a);
    EXPECT_FALSE(s.back->isVisible());
    EXPECT_TRUE(a->FilmBase()->isVisible());
}

TEST(Films, FindingFilmsByClass) {
    Stage s;
    auto* lower = s.list.Open<FilmA>();
    s.list.Push<FilmB>();
    auto* upper = s.list.Push<FilmA>();
    s.list.Push<FilmC>();
    EXPECT_EQ(s.list.FindFilm(FilmClass<FilmA>()), lower);
    EXPECT_NE(upper, lower);
    EXPECT_TRUE(s.list.HasFilm(FilmClass<FilmC>()));
    EXPECT_TRUE(s.list.HasFilm(FilmClass<TFilm>()));
    EXPECT_FALSE(s.list.HasFilm(FilmClass<FilmD>()));
    EXPECT_EQ(s.list.FindFilm(FilmClass<FilmD>()), nullptr);
    EXPECT_EQ(s.list.FirstFilm(), lower);
}

TEST(Films, PreconditionsAreCheckedAlways) {
    Stage s;
    EXPECT_EQ(s.list.CurrentFilm(), nullptr);
    EXPECT_FALSE(s.list.HasFilm(FilmClass<FilmA>()));
    const std::function<void()> withoutFilm[] = {
        [&] { s.list.PopFilm(); },
        [&] { s.list.PushFilm(FilmClass<FilmA>()); },
        [&] { s.list.PopToFirstFilm(); },
        [&] { s.list.PushOverFirstFilm(FilmClass<FilmA>()); },
        [&] { s.list.FirstFilm(); },
    };
    for (const auto& call : withoutFilm)
        EXPECT_THROW(call(), EAssertionFailed);

    s.list.Open<FilmC>();
    EXPECT_THROW(s.list.PopFilm(), EAssertionFailed); // no film below
    EXPECT_THROW(s.list.PushFilm(FilmClass<FilmC>()), EAssertionFailed); // its own class
    EXPECT_NO_THROW(s.list.PushFilm(FilmClass<FilmA>())); // a base class is another class

    TFilmList homeless;
    EXPECT_THROW(homeless.OpenFilm(FilmClass<FilmA>()), EAssertionFailed);
}

TEST(Films, CloseAllFreesEveryFilmAtOnce) {
    Stage s;
    QPointer<TFilmBase> a = s.list.Open<FilmA>();
    QPointer<TFilmBase> b = s.list.Push<FilmB>();
    QPointer<QWidget> base = b->FilmBase();
    s.TakeLog();
    s.list.CloseAllFilms();
    EXPECT_EQ(s.TakeLog(), (Log{"B.close", "A.close"}));
    EXPECT_FALSE(a || b || base);
    EXPECT_EQ(s.list.CurrentFilm(), nullptr);
    EXPECT_TRUE(s.back->isVisible()); // left to the workbench, which closes with it
}

TEST(Films, BlurPassAveragesTheNeighboursOfEveryPixel) {
    struct Case {
        std::vector<int> row, blurred;
    } cases[] = {
        {{0, 100, 0, 100}, {50, 0, 100, 50}},
        {{1, 2, 4}, {1, 2, 3}}, // halves truncated
        {{10, 21}, {15, 15}},
        {{200}, {200}}, // one pixel: nothing to average
    };
    for (const Case& c : cases) {
        const int w = int(c.row.size());
        TFastDIB dib(w, 2, 24);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < w; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    dib.PixelAt(x, y)[ch] = uint8_t(ch == 1 ? 255 - c.row[x] : c.row[x]);
        BlurRowsOnce(dib);
        for (int x = 0; x < w; ++x) {
            EXPECT_EQ(dib.PixelAt(x, 1)[0], c.blurred[x]) << "x " << x;
            EXPECT_EQ(dib.PixelAt(x, 0)[2], c.blurred[x]) << "x " << x;
        }
    }
    TFastDIB deep(4, 1, 32); // only 24-bit pictures are blurred
    deep.PixelAt(1, 0)[0] = 100;
    BlurRowsOnce(deep);
    EXPECT_EQ(deep.PixelAt(1, 0)[0], 100);
}

TEST(Films, SnapshotIsTheBlurredFilmAtItsOwnSize) {
    Stage s;
    auto* film = s.list.Open<SizedFilm<80>>();
    const TPicture& blur = film->FilmBlur()->Picture();
    ASSERT_EQ(blur.Size(), QSize(80, 30));
    // Far from the edge between navy and white the colours stay; at the edge
    // they are mixed.
    EXPECT_EQ(blur.Pixel(2, 10), RGBColor(50, 69, 96));
    const TColor edge = blur.Pixel(40, 10);
    EXPECT_NE(edge, RGBColor(50, 69, 96));
    EXPECT_NE(edge, clWhite);

    // Films of any size go through a whole transition.
    s.list.Push<SizedFilm<1>>();
    s.list.Push<SizedFilm<0>>();
    EXPECT_TRUE(s.list.CurrentFilm()->FilmBlur()->Picture().IsEmpty());
    s.list.Push<SizedFilm<2>>();
    s.list.PopToFirstFilm();
    EXPECT_EQ(s.list.CurrentFilm(), film);
}
