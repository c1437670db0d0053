// The seed archives beside the program: one per storage kind (and the two
// regional template archives), opened with the program's own extraction
// routines and the archive password, holding cards the model loads, pictures
// and shapes the readers decode, and a page set-up that opens with its cards.
// The test also draws a contact sheet of everything the archives hold into
// the build folder (screenshots/seed_contact_sheet.png), to be looked at.

#include "tests/support/Screenshots.h"
#include "tests/support/TestFolder.h"

#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/ModelHooks.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"
#include "model/pictures/PictureLoading.h"
#include "storage/RarExtraction.h"
#include "workbench/makeup/MakeUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// The resolution the seed pictures print at, at the least.
constexpr int kPrintPpi = 300;

// Each name is at once an archive's base name, its key in s_results and the folder it unpacks
// into, so the tests find the cards by the same string that found the archive.
const QString kMetricTemplates = QStringLiteral("Templates EU");
const QString kInchTemplates = QStringLiteral("Templates US");

QString ArchivePath(const QString& baseName) {
    return GetShippedStorageRoot() + QLatin1Char('/') + baseName + QStringLiteral(".rar");
}

// The sample set-up test compares this path as a string to tell which kind an archive holds, so
// two calls with one kind must give the same text.
QString KindArchive(int kind) {
    return GetShippedStorageFolder(kind) + QStringLiteral(".rar");
}

// Gives full paths from all levels below the folder. A folder that does not exist gives an empty
// list and no error, which is why the callers check the number of files before they trust their
// loops.
QStringList FilesBelow(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // QDirIterator promises no order; sorting keeps the contact sheet's cells in the same places
    // from run to run.
    files.sort();
    return files;
}

// Looks one level down only and returns full paths in name order. The comparison of the two
// regions relies on that order, since it compares lists and not sets.
QStringList SubFolders(const QString& folder) {
    QStringList result;
    for (const QString& name : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        result << folder + QLatin1Char('/') + name;
    return result;
}

// Every archive unpacked once into a folder of the suite: <folder>/<archive base name>/.
class SeedArchives : public ::testing::Test {
protected:
    // Runs once before the first test, because unpacking is the slow part. Results are stored and
    // not asserted here, so one bad archive is reported by name while the tests of the others
    // still run.
    static void SetUpTestSuite() {
        s_folder = new TestFolder;
        // The templates come only as the two regional archives.
        QStringList names = {kMetricTemplates, kInchTemplates};
        for (int kind = 0; kind < StorageKindCount; ++kind) {
            if (kind != skTemplates)
                names << GetFileName(GetShippedStorageFolder(kind));
        }
        for (const QString& name : names) {
            const QString target = s_folder->mkdir(name);
            // A missing archive is recorded as -1 without calling the extraction, so the first
            // test can report "missing" apart from an archive that failed to unpack. Success is 0.
            s_results[name] = QFileInfo::exists(ArchivePath(name))
                                  ? ExtractArchive(ArchivePath(name), target, ArchivePassword())
                                  : -1;
        }
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }

    // A skip here keeps the test body from running, but googletest still calls TearDown, which
    // therefore must not depend on the lines after the skip.
    void SetUp() override {
        if (!UnrarLoaded())
            GTEST_SKIP() << "The extraction module is not built beside the tests";
        m_messages.clear();
        // The hook is global and captures this fixture, which lives for one test. TearDown has to
        // clear it, or a later message would be written into a destroyed list.
        ModelHooks().messageWindow.show = [this](const QString& text) { m_messages << text; };
    }
    void TearDown() override { ModelHooks().messageWindow.show = nullptr; }

    static QString Unpacked(const QString& name) { return s_folder->file(name); }
    // Builds the folder name the same way SetUpTestSuite does. It is no use for skTemplates, which
    // is unpacked under the two regional names instead.
    static QString Unpacked(int kind) { return Unpacked(GetFileName(GetShippedStorageFolder(kind))); }

    QStringList m_messages;
    // One unpacked copy serves the whole suite. A test that changed a file in it would change what
    // the tests after it see, so tests that need to write unpack into a folder of their own.
    static inline TestFolder* s_folder = nullptr;
    static inline std::map<QString, int> s_results;
};

TEST_F(SeedArchives, EveryStorageKindAndRegionHasAnArchiveThatUnpacks) {
    // Without this check an empty map would let the loop below pass having tested nothing.
    ASSERT_FALSE(s_results.empty());
    for (const auto& [name, result] : s_results) {
        EXPECT_NE(result, -1) << "missing: " << ArchivePath(name).toStdString()
                              << " (the brindle_seed target makes it)";
        EXPECT_EQ(result, 0) << name.toStdString();
    }
    // No common template archive: the storage takes the one of the user's unit.
    EXPECT_FALSE(QFileInfo::exists(KindArchive(skTemplates)));
}

TEST_F(SeedArchives, ArchivesAreEncryptedZipThatNeedTheArchivePassword) {
    const QString archive = KindArchive(skBackgrounds);
    ASSERT_TRUE(QFileInfo::exists(archive));
    QFile file(archive);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("PK\x03\x04", 4)); // ZIP, whatever the name says

    // A folder of its own, so that the attempt with a wrong password cannot touch the files the
    // other tests read.
    TestFolder target;
    EXPECT_NE(ExtractArchive(archive, target.path(), QStringLiteral("not the password")), 0);
    EXPECT_TRUE(FilesBelow(target.path()).isEmpty() ||
                std::all_of(FilesBelow(target.path()).cbegin(), FilesBelow(target.path()).cend(),
                            [](const QString& path) { return QFileInfo(path).size() == 0; }))
        << "a wrong password must not give readable pictures";
}

TEST_F(SeedArchives, KindsTheUserFillsStartEmpty) {
    for (int kind : {skWorks, skRecycleBin, skNew, skAddressBook}) {
        // QDir::isEmpty is also true for a folder that does not exist, so the stored result is
        // checked too: empty has to mean an archive that unpacked to nothing.
        EXPECT_EQ(s_results[GetFileName(GetShippedStorageFolder(kind))], 0);
        EXPECT_TRUE(QDir(Unpacked(kind)).isEmpty()) << kind;
    }
}

// The extension decides the check: a ".jpg" must be large enough for a card, and a file with any
// other extension is treated as a tile and tested for seams.
TEST_F(SeedArchives, BackgroundsDecodeAndTilesRepeatWithoutASeam) {
    const QStringList files = FilesBelow(Unpacked(skBackgrounds));
    EXPECT_GE(files.size(), 12);
    int tiles = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        TFastDIB picture;
        LoadBackgroundPictureFile(path, picture);
        // Has to stop the test, since the measurements below divide by the width and height and
        // read pixels.
        ASSERT_FALSE(picture.IsEmpty());
        // A full-card picture, laid as Step II first lays it (a tile of its
        // own size on the screen), covers a 90 x 55 mm business card whole.
        if (GetFileExtension(path) == QStringLiteral(".jpg")) {
            // At 96 pixels per inch 90 mm is about 340.2 pixels and 55 mm about 207.9, so a
            // picture of 341 x 208 is just large enough.
            EXPECT_GE(PixelsToMm(picture.Width(), 96), 90);
            EXPECT_GE(PixelsToMm(picture.Height(), 96), 55);
            continue;
        }
        ++tiles;
        // The last column (row) meets the first one no more abruptly than
        // some pair of neighbouring columns (rows) inside the tile meet: a
        // drawing that runs off one edge must come back in at the other.
        const auto difference = [&](int x0, int y0, int x1, int y1) {
            // Adds up the differences of the first three bytes, from 0 for equal pixels to 765.
            // The bytes are promoted to int before the subtraction, so a negative difference does
            // not wrap round. The fourth byte is left out.
            const uint8_t* a = picture.PixelAt(x0, y0);
            const uint8_t* b = picture.PixelAt(x1, y1);
            return double(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]));
        };
        const int w = picture.Width();
        const int h = picture.Height();
        // The mean over the height, so tiles of different sizes can be judged alike. In a tile 100
        // pixels high, a single row that differs by 300 gives 3.
        const auto columnPair = [&](int x0, int x1) {
            double sum = 0;
            for (int y = 0; y < h; ++y)
                sum += difference(x0, y, x1, y);
            return sum / h;
        };
        const auto rowPair = [&](int y0, int y1) {
            double sum = 0;
            for (int x = 0; x < w; ++x)
                sum += difference(x, y0, x, y1);
            return sum / w;
        };
        // The strongest step between neighbours inside the tile sets the limit, so a tile with
        // hard lines may also have a hard line at its edge. A tile one pixel wide has no pairs and
        // leaves the limit at 0.
        double columns = 0;
        for (int x = 0; x + 1 < w; ++x)
            columns = std::max(columns, columnPair(x, x + 1));
        double rows = 0;
        for (int y = 0; y + 1 < h; ++y)
            rows = std::max(rows, rowPair(y, y + 1));
        // Example: if the sharpest inner pair of columns differs by 40, the outer pair may differ
        // by up to 42. The extra 2 lets a nearly plain tile, whose inner steps are close to 0,
        // pass with slight noise at its edges.
        EXPECT_LE(columnPair(w - 1, 0), columns + 2) << "a seam at the left and right edges";
        EXPECT_LE(rowPair(h - 1, 0), rows + 2) << "a seam at the top and bottom edges";
    }
    EXPECT_GE(tiles, 4);
}

TEST_F(SeedArchives, PicturesDecodeWithTransparency) {
    const QStringList files = FilesBelow(Unpacked(skPictures));
    EXPECT_GE(files.size(), 12);
    int transparent = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(IsLoadablePictureFile(path));
        TFastDIB picture;
        LoadPictureBitmap(path, picture);
        ASSERT_GT(picture.Width(), 1);
        EXPECT_GE(std::max(picture.Width(), picture.Height()), 600) << "made for print";
        bool clear = false;
        bool solid = false;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                // The fourth byte runs opposite to the usual alpha: 255 counts as fully clear and
                // 0 as fully solid. Values between them, such as soft edges, set neither flag.
                clear |= picture.PixelAt(x, y)[3] == 255;
                solid |= picture.PixelAt(x, y)[3] == 0;
            }
        }
        EXPECT_TRUE(solid) << "the picture shows something";
        // Counts pictures, not pixels: one fully clear pixel is enough. With 12 files at least 10
        // must have one.
        transparent += clear ? 1 : 0;
    }
    // Illustrations stand free on the card; only photographs fill their frame.
    EXPECT_GE(transparent, files.size() - 2);
}

TEST_F(SeedArchives, ShapesAreGreyMasksWithAVisibleAndAHiddenPart) {
    const QStringList files = FilesBelow(Unpacked(skForms));
    EXPECT_GE(files.size(), 8);
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        // The shape films accept these kinds only.
        EXPECT_TRUE(QStringList({".gif", ".jpg", ".bmp", ".tga", ".fdib"}).contains(GetFileExtension(path).toLower()));
        TFastDIB mask(1, 1, 8);
        LoadFormBitmap(path, mask);
        // Has to hold before the loops, which take the first byte of a pixel as its whole grey
        // value.
        ASSERT_EQ(mask.Bpp(), 8);
        ASSERT_GT(mask.Width(), 16);
        int shown = 0;
        int hidden = 0;
        for (int y = 0; y < mask.Height(); ++y) {
            for (int x = 0; x < mask.Width(); ++x) {
                // Dark means shown and light means hidden. Greys from 16 to 240 count as neither,
                // so a soft edge does not help a mask to pass.
                shown += mask.PixelAt(x, y)[0] < 16 ? 1 : 0;
                hidden += mask.PixelAt(x, y)[0] > 240 ? 1 : 0;
            }
        }
        const int all = mask.Width() * mask.Height();
        // More than a fifth of the mask must be shown: for 100 x 100 pixels, over 2000 of the
        // 10000.
        EXPECT_GT(shown, all / 5);
        EXPECT_GT(hidden, 0);
        // The picture shows in the middle.
        EXPECT_LT(mask.PixelAt(mask.Width() / 2, mask.Height() / 2)[0], 16);
    }
}

struct ExpectedSizes {
    QString archive;
    std::vector<QSizeF> businessCards;
};

// Walks the two levels of each archive, kind folder and then card folder, and checks for each card
// its place, size, elements, background resolution and thumbnail. The counts at the end catch a
// kind that is absent or too thin, which the loops alone would pass over.
TEST_F(SeedArchives, TemplatesAreCardsOfEveryKindInTheirRegionsSizes) {
    const std::vector<ExpectedSizes> regions = {
        {kMetricTemplates, {{85, 55}, {90, 50}}},
        {kInchTemplates, {{88.9, 50.8}}},
    };
    for (const ExpectedSizes& region : regions) {
        SCOPED_TRACE(region.archive.toStdString());
        std::map<QString, int> counts;
        for (const QString& kindFolder : SubFolders(Unpacked(region.archive))) {
            for (const QString& project : SubFolders(kindFolder)) {
                SCOPED_TRACE(project.toStdString());
                EXPECT_TRUE(project.endsWith(QStringLiteral(".card")));
                std::unique_ptr<TCard> card = LoadCard(project);
                ASSERT_TRUE(card);
                // Each kind's templates lie in the folder the template gallery opens for it.
                EXPECT_EQ(GetFileName(kindFolder), GetDocumentKindCaption(card->Kind()));
                ++counts[card->Kind()];
                EXPECT_FALSE(card->Name().isEmpty());
                EXPECT_EQ(card->SourceWidth(), card->Width());
                EXPECT_EQ(card->SourceHeight(), card->Height());
                if (card->Kind() == QStringLiteral("businesscard")) {
                    // Width and height must both fit the same entry, and orientation matters: 55 x
                    // 85 does not match 85 x 55. The tiny tolerance only absorbs floating-point
                    // rounding.
                    const bool known =
                        std::any_of(region.businessCards.begin(), region.businessCards.end(), [&](QSizeF s) {
                            return std::abs(s.width() - card->Width()) < 1e-9 &&
                                   std::abs(s.height() - card->Height()) < 1e-9;
                        });
                    EXPECT_TRUE(known) << card->Width() << " x " << card->Height();
                }

                int pictures = 0;
                int texts = 0;
                for (int i = 0; i < card->ChildCount(); ++i) {
                    // The card owns its children. The checks below allow 0.01 mm for rounding, and
                    // an element that is neither picture nor inscription is checked for its
                    // position only.
                    TElement* child = card->GetChild(i);
                    // Every element lies on the card.
                    EXPECT_GE(child->Left(), -0.01);
                    EXPECT_GE(child->Top(), -0.01);
                    EXPECT_LE(child->Left() + child->Width(), card->Width() + 0.01);
                    EXPECT_LE(child->Top() + child->Height(), card->Height() + 0.01);
                    if (auto* picture = dynamic_cast<TPictureElement*>(child)) {
                        ++pictures;
                        EXPECT_TRUE(IsLoadablePictureFile(picture->GetOriginalPicturePath()));
                        // The shape's path is checked only when the picture is formed, since other
                        // pictures need no shape file.
                        if (picture->Form().formed) {
                            EXPECT_TRUE(IsLoadablePictureFile(picture->GetFormPicturePath()));
                        }
                    } else if (auto* text = dynamic_cast<TInscriptionElement*>(child)) {
                        ++texts;
                        // Joining and trimming makes an inscription of blank lines or spaces fail
                        // like an empty one.
                        EXPECT_FALSE(text->Lines().join(QString()).trimmed().isEmpty());
                    }
                }
                EXPECT_GE(texts, 1);
                // An enabled background counts as one picture, so a card with text on a background
                // passes without any picture element.
                EXPECT_GE(pictures + (card->BackgroundEnabled() ? 1 : 0), 1);
                if (card->BackgroundEnabled()) {
                    EXPECT_TRUE(QFileInfo::exists(card->GetBackgroundPicturePath()));
                    // The background prints sharp: stretched over the card,
                    // or tiled at the tile size the template gives it.
                    int width = 0;
                    // For a stretched background on a card 85 mm wide, 300 per inch would be
                    // 1003.9 pixels. The half allowed below accepts 1003 (about 299.7) and rejects
                    // 1002 (about 299.4), so rounding to whole pixels does no harm.
                    int height = 0;
                    GetPictureFileSize(card->GetBackgroundPicturePath(), width, height);
                    const bool stretched = card->BackgroundStretch();
                    const double widthMm = stretched ? card->Width() : card->Tiling().width;
                    const double heightMm = stretched ? card->Height() : card->Tiling().height;
                    EXPECT_GE(width / widthMm * 25.4, kPrintPpi - 0.5);
                    EXPECT_GE(height / heightMm * 25.4, kPrintPpi - 0.5);
                }

                // The card renders without a complaint, and its thumbnail is the card.
                const TFastDIB rendered = RenderCardPicture(*card, 96);
                // The list is cleared per test and not per card, so after one complaint the cards
                // that follow fail here as well. The first failure's trace names the card to look
                // at.
                EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(" | ").toStdString();
                // Only the pixel sizes are compared, which must equal those of a rendering at 96
                // pixels per inch; a thumbnail with other content but the right size would pass.
                const std::optional<TFastDIB> thumbnail = LoadCardThumbnail(card->Folder());
                ASSERT_TRUE(thumbnail.has_value());
                EXPECT_EQ(thumbnail->Width(), rendered.Width());
                EXPECT_EQ(thumbnail->Height(), rendered.Height());
            }
        }
        // A kind that never appeared is created here with a count of 0 and so fails. The map is
        // new for each region, so one archive cannot make up for the other.
        EXPECT_GE(counts["businesscard"], 3);
        EXPECT_GE(counts["pass"], 2);
        EXPECT_GE(counts["badge"], 2);
    }
}

TEST_F(SeedArchives, BothRegionsHoldTheSameCards) {
    // Paths relative to the archive's root, kind folder and card folder, drop the region's name
    // and can be compared. Only folder names are compared, not what the cards contain.
    const auto relative = [](const QString& root) {
        QStringList folders;
        for (const QString& kind : SubFolders(root))
            for (const QString& card : SubFolders(kind))
                folders << QDir(root).relativeFilePath(card);
        return folders;
    };
    const QStringList metric = relative(Unpacked(kMetricTemplates));
    // Two empty lists would be equal, so the first must hold something for the comparison to mean
    // anything.
    ASSERT_FALSE(metric.isEmpty());
    EXPECT_EQ(metric, relative(Unpacked(kInchTemplates)));
}

// The sample set-up names its cards in the storage's templates folder, which
// either region fills.
TEST_F(SeedArchives, SampleSetUpOpensWithItsCardsOnceTheStorageIsMade) {
    for (const QString& region : {kMetricTemplates, kInchTemplates}) {
        SCOPED_TRACE(region.toStdString());
        TestFolder workshop;
        // The storage root is global, and the folder set below lasts for one pass of the loop. The
        // old root is kept so that it can be put back at the end of the pass.
        const QString previous = GetMainStorageFolder();
        SetMainStorageFolder(workshop.path());
        for (const QString& archive : {ArchivePath(region), KindArchive(skMakeUps)}) {
            const int kind = archive == KindArchive(skMakeUps) ? skMakeUps : skTemplates;
            ASSERT_TRUE(QDir().mkpath(GetStorageFolder(kind)));
            ASSERT_EQ(ExtractArchive(archive, GetStorageFolder(kind), ArchivePassword()), 0);
        }
        const QStringList setUps = SubFolders(GetStorageFolder(skMakeUps));
        // Exactly one set-up is expected, and front() below needs the list not to be empty.
        ASSERT_EQ(setUps.size(), 1);
        EXPECT_TRUE(setUps.front().endsWith(TMakeUp::kFolderExtension));

        TMakeUp& makeUp = CreateMakeUp();
        makeUp.LoadFromFolder(setUps.front());
        EXPECT_FALSE(makeUp.Name().isEmpty());
        EXPECT_GE(makeUp.Jobs().Count(), 3);
        // The slots of all pages together must match the copies ordered by all jobs. Jobs of 10, 8
        // and 6 copies need 24 slots, however they are spread over pages.
        int cardSlots = 0;
        for (int page = 0; page < makeUp.PageCount(); ++page)
            cardSlots += makeUp.GetPage(page).SlotCount();
        int copies = 0;
        for (int job = 0; job < makeUp.Jobs().Count(); ++job)
            copies += makeUp.Jobs().GetQuantity(job);
        EXPECT_EQ(cardSlots, copies);
        // Comes before the root is switched back, because the set-up was loaded from below the
        // temporary one. The reference makeUp must not be used after this.
        FreeMakeUp();
        SetMainStorageFolder(previous);
    }
}

// ---- The contact sheet ----

void DrawCaption(QPainter& p, const QRect& area, const QString& text) {
    p.setPen(QColor(50, 69, 96));
    p.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text);
}

// Lays cells of one size out in rows under a heading; returns the next free y.
class Sheet {
public:
    // Keeps a reference to the painter, which must outlive the sheet.
    explicit Sheet(QPainter& painter, int width) : m_p(painter), m_width(width) {}
    void Heading(const QString& text) {
        // Closes the row in progress before the heading. The first heading moves m_y from 0 to 18,
        // puts its baseline at 38 and leaves the first row of cells at 52.
        m_y += m_rowHeight + 18;
        QFont font = m_p.font();
        font.setPixelSize(20);
        font.setBold(true);
        m_p.setFont(font);
        m_p.setPen(QColor(50, 69, 96));
        m_p.drawText(QPoint(20, m_y + 20), text);
        // The painter keeps this font after the heading, and the captions drawn later rely on it
        // being small and plain again.
        font.setPixelSize(12);
        font.setBold(false);
        m_p.setFont(font);
        m_y += 34;
        m_x = 20;
        m_rowHeight = 0;
    }
    // The rectangle of the next cell of the size (a caption line is added below it).
    QRect Cell(QSize size) {
        // Starts a new row when the cell would pass the right margin. On a sheet 1700 wide, cells
        // 240 wide start at 20, 276 and so on up to 1300; a seventh would end at 1796, past 1680,
        // and wraps. A cell wider than a row is still placed, at the left margin.
        if (m_x + size.width() > m_width - 20) {
            m_x = 20;
            m_y += m_rowHeight + 10;
            m_rowHeight = 0;
        }
        const QRect cell(m_x, m_y, size.width(), size.height());
        m_x += size.width() + 16;
        // The tallest cell decides how far the next row moves down. The 18 pixels hold the
        // caption, which callers draw 16 high just under the cell.
        m_rowHeight = std::max(m_rowHeight, size.height() + 18);
        return cell;
    }
    int Bottom() const { return m_y + m_rowHeight + 20; }

private:
    QPainter& m_p;
    int m_width;
    int m_x = 20;
    int m_y = 0;
    // Height of the current row with its captions; 0 right after a heading or a wrap, until a cell
    // is placed.
    int m_rowHeight = 0;
};

QImage Checkerboard(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // The squares cover the whole image, clipped at the right and bottom, which matters because a
    // new QImage holds undefined pixels. The colour follows the parity of (x + y) / 8: (0,0) is
    // light, (8,0) darker, (8,8) light again.
    for (int y = 0; y < size.height(); y += 8)
        for (int x = 0; x < size.width(); x += 8)
            p.fillRect(x, y, 8, 8, ((x + y) / 8) % 2 ? QColor(230, 233, 238) : QColor(250, 251, 252));
    return image;
}

// Draws the sheet from top to bottom and writes the height only at its end. Cell sizes depend on
// the decoded pictures and never on the canvas, so two runs over the same folders give the same
// layout and the height from the first fits the second.
void DrawContactSheet(QPainter& p, int width, int& height, const QString& root, bool measureOnly) {
    Q_UNUSED(measureOnly);
    Sheet sheet(p, width);
    sheet.Heading(QStringLiteral("Backgrounds"));
    for (const QString& path : FilesBelow(root + QStringLiteral("/Backgrounds"))) {
        TFastDIB dib;
        LoadBackgroundPictureFile(path, dib);
        const QImage picture = dib.ToQImage();
        const QRect cell = sheet.Cell(QSize(240, 144));
        if (GetFileExtension(path) == QStringLiteral(".png")) {
            // A tile, repeated at its design size (the screen's resolution).
            QBrush tile(picture);
            // 96 / 300 is 0.32, so a tile 300 pixels wide, one inch in print, repeats every 96
            // pixels.
            tile.setTransform(QTransform::fromScale(96.0 / kPrintPpi, 96.0 / kPrintPpi));
            p.fillRect(cell, tile);
        } else {
            // Fills the cell without keeping the proportions.
            p.drawImage(cell, picture);
        }
        DrawCaption(p, QRect(cell.left(), cell.bottom() + 2, cell.width(), 16), GetFileName(path));
    }
    sheet.Heading(QStringLiteral("Pictures"));
    for (const QString& path : FilesBelow(root + QStringLiteral("/Pictures"))) {
        TFastDIB dib;
        LoadPictureBitmap(path, dib);
        const QImage picture = dib.ToQImage();
        // Fits the picture into 192 x 144: 1200 x 600 becomes 192 x 96, and 600 x 1200 becomes 72
        // x 144. The second still gets a cell 144 wide, which leaves room for its caption.
        const QSize size = picture.size().scaled(QSize(192, 144), Qt::KeepAspectRatio);
        const QRect cell = sheet.Cell(QSize(std::max(144, size.width()), 144));
        // The pattern goes down first, so it shows through wherever the picture is transparent.
        p.drawImage(cell, Checkerboard(cell.size()));
        p.drawImage(QRect(cell.center() - QPoint(size.width() / 2, size.height() / 2), size), picture);
        DrawCaption(p, QRect(cell.left(), cell.bottom() + 2, cell.width(), 16), GetFileName(path));
    }
    sheet.Heading(QStringLiteral("Shapes"));
    for (const QString& path : FilesBelow(root + QStringLiteral("/Forms"))) {
        TFastDIB mask(1, 1, 8);
        LoadFormBitmap(path, mask);
        const QImage picture = mask.ToQImage();
        const QSize size = picture.size().scaled(QSize(144, 120), Qt::KeepAspectRatio);
        const QRect cell = sheet.Cell(QSize(144, 120));
        p.drawImage(QRect(cell.center() - QPoint(size.width() / 2, size.height() / 2), size), picture);
        DrawCaption(p, QRect(cell.left(), cell.bottom() + 2, cell.width(), 16), GetFileName(path));
    }
    for (const QString& region : {kInchTemplates, kMetricTemplates}) {
        sheet.Heading(QStringLiteral("Templates (") + region + QLatin1Char(')'));
        for (const QString& kindFolder : SubFolders(root + QLatin1Char('/') + region)) {
            for (const QString& project : SubFolders(kindFolder)) {
                std::unique_ptr<TCard> card = LoadCard(project);
                // A card that does not load is left out so the rest can still be seen; the
                // templates test is the one that fails for it.
                if (!card)
                    continue;
                // The cell takes the size of the rendering, so cards appear at one common scale. A
                // card of 85 x 55 mm comes to about 368 x 238 pixels.
                const QImage picture = RenderCardPicture(*card, 110).ToQImage();
                const QRect cell = sheet.Cell(picture.size());
                // A faint shadow, the cell moved 2 pixels right and down. Drawn before the card,
                // it stays visible only along the right and bottom edges.
                p.fillRect(cell.adjusted(2, 2, 2, 2), QColor(0, 0, 0, 40));
                p.drawImage(cell, picture);
                DrawCaption(p, QRect(cell.left(), cell.bottom() + 2, cell.width(), 16),
                            card->Name() + QStringLiteral("  ") + QString::number(card->Width(), 'g', 4) +
                                QStringLiteral(" x ") + QString::number(card->Height(), 'g', 4) +
                                QStringLiteral(" mm"));
            }
        }
    }
    height = sheet.Bottom();
}

TEST_F(SeedArchives, ContactSheetOfTheSeedContent) {
    const int width = 1700;
    int height = 0;
    {
        // A first pass finds the height the sheet needs.
        QImage scratch(width, 10, QImage::Format_ARGB32_Premultiplied);
        // The scratch image is only 10 pixels high. Painting below that is clipped away, and only
        // the height is kept from this pass.
        QPainter p(&scratch);
        DrawContactSheet(p, width, height, s_folder->path(), true);
    }
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(224, 240, 255));
    {
        // The block ends the painter before the sheet is saved, so the drawing is finished when
        // the file is written.
        QPainter p(&sheet);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        DrawContactSheet(p, width, height, s_folder->path(), false);
    }
    const QString path = ScreenshotPath(QStringLiteral("seed_contact_sheet.png"));
    // The one check in this test is that the file can be written; whether the sheet looks right is
    // left to the eye.
    EXPECT_TRUE(sheet.save(path)) << path.toStdString();
}

} // namespace
