/*
 * Performs the user's steps on the program's windows, and makes and reads the files that journeys
 * compare. The steps that work on windows run inside the script given to RunProgram, because they
 * wait with the program's event loop turning; the helpers that only write or read files need no
 * running program. A step that goes wrong records a test failure, either itself or through
 * User::Click, and returns null, false or an empty text, so that the script can stop there. The
 * gallery steps build on each other: a folder is opened through its tree item, and the grid's
 * entries then lead to the cell to click.
 */
#include "JourneySteps.h"

#include "Journey.h"

#include "foundation/controls/MessageWindows.h"
#include "foundation/controls/VelCImageGrid.h"
#include "foundation/controls/VelElHTMLLabel.h"
#include "foundation/controls/VelIGrid.h"
#include "foundation/controls/VelImgBtn.h"
#include "foundation/controls/MessageWindow.h"
#include "model/Card.h"
#include "model/CardsList.h"
#include "platform/Bitmap.h"
#include "platform/Printer.h"
#include "platform/codecs/JpegFile.h"
#include "storage/gallery/CommonHandler.h"
#include "storage/gallery/Gallery.h"
#include "storage/gallery/GalleryGrid.h"
#include "storage/gallery/GalleryWindows.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/printing/MakeUpImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace Journey {

// Find gives null for a button that never shows and Click records that as a failure, so only the
// missing dialog needs a message of its own.
QWidget* AnswerFirstStart() {
    QWidget* dialog = User::Window("TStorageFirstCreationPanel");
    if (!dialog) {
        ADD_FAILURE() << "the storage's first dialog did not show";
        return nullptr;
    }
    User::Picture(QStringLiteral("first-start"));
    if (!User::Click(User::Find(QStringLiteral("forward_button"), dialog)))
        return nullptr;
    return StartPanel();
}

// The chain stops at the first click that fails. The card button is looked for in every window,
// not within the start panel. When no card comes in time, the failure is recorded and the result
// is null.
TCard* FirstStartWithANewBusinessCard() {
    QWidget* panel = AnswerFirstStart();
    if (!panel || !User::Click(User::Find(QStringLiteral("start_button"), panel)) ||
        !User::Click(User::Find(QStringLiteral("create_bcard_button"))))
        return nullptr;
    if (!User::WaitFor([] { return CardsList().CurrentCard() != nullptr; }))
        ADD_FAILURE() << "no card was made";
    return CardsList().CurrentCard();
}

QWidget* StartPanel() {
    // Two minutes instead of the usual 20 seconds, for a start-up that takes long.
    QWidget* panel = User::Window("TBrindleStartPanel", 120000);
    if (!panel)
        ADD_FAILURE() << "the start panel did not show";
    return panel;
}

// Returns once the click is delivered, without waiting for the program to end. It belongs at the
// end of a script, since RunProgram ends by force a program that is still running three seconds
// after the script returned.
bool ExitFromStartPanel() {
    QWidget* panel = StartPanel();
    return panel && User::Click(User::Find(QStringLiteral("exit_button"), panel));
}

bool CloseWorkbench() {
    TBrindleMainPanel* workbench = MainPanel();
    if (!workbench) {
        ADD_FAILURE() << "no workbench to close";
        return false;
    }
    return User::Click(workbench->CloseButton());
}

// No help window counts as success, but finding that out costs the whole of waitMs.
// CloseExpectedStepHelp is the strict form, which fails when none shows.
bool CloseStepHelp(int waitMs) {
    QWidget* help = User::Find(QStringLiteral("help_window"), nullptr, waitMs);
    return !help || User::Click(User::Find(QStringLiteral("close_button"), help));
}

bool CloseExpectedStepHelp() {
    QWidget* help = User::Find(QStringLiteral("help_window"));
    if (!help)
        ADD_FAILURE() << "the step's help window did not show";
    return help && User::Click(User::Find(QStringLiteral("close_button"), help));
}

// Step 3, for example, presses step3_button. A step that shows no help is entered all the same.
bool EnterStep(int step) {
    return User::Click(User::Find(QStringLiteral("step%1_button").arg(step))) && CloseStepHelp();
}

// Returns the name of the template taken, or an empty text after a failure. An empty picture name
// means that no picture is saved.
QString ChooseFirstTemplate(TCard* card, const QString& picture) {
    if (!User::Click(User::Find(QStringLiteral("choose_template_button"))))
        return QString();
    if (!User::WaitFor([] { return GalleryController() != nullptr; })) {
        ADD_FAILURE() << "the gallery did not open";
        return QString();
    }
    TCommonHandler* gallery = GalleryController();
    // An entry counts by its type or by its folder's extension. cleanPath drops a closing slash
    // first, so "Lighthouse.card/" is recognised too.
    const auto isTemplate = [](const TFileInfo& entry) {
        return entry.type == QLatin1String("Card") || QDir::cleanPath(entry.path).endsWith(QLatin1String(".card"));
    };
    QString chosen;
    const bool ready = User::WaitFor([&] {
        for (const auto& entry : gallery->GridHandler()->Entries())
            if (isTemplate(*entry)) {
                // The name is taken anew at each look, so it follows the first template while the
                // grid is still filling. Only that one has to be Ready for the step to go on.
                chosen = entry->name;
                return entry->state == TFileInfo::Ready;
            }
        return false;
    });
    if (!ready) {
        ADD_FAILURE() << "no template shows: " << GridNames(gallery).join(", ").toStdString();
        return QString();
    }
    // The user looks once every thumbnail shows.
    User::WaitFor([&] {
        // The result of this wait is dropped: a thumbnail that never gets Ready delays the picture
        // by the full patience but does not fail the step.
        for (const auto& entry : gallery->GridHandler()->Entries())
            if (isTemplate(*entry) && entry->state != TFileInfo::Ready)
                return false;
        return true;
    });
    if (!picture.isEmpty())
        User::Picture(picture);
    if (!User::DoubleClick(GridCell(gallery, chosen)))
        return QString();
    // Either sign is enough, so the check tells something only for a card that had no children and
    // no background before.
    if (!User::WaitFor([&] { return card->ChildCount() > 0 || card->BackgroundEnabled(); })) {
        ADD_FAILURE() << "the card did not take the template " << chosen.toStdString();
        return QString();
    }
    return chosen;
}

QString SavePageForPrintShopAsTiff(const QString& desktop, const QString& picture) {
    if (!User::Click(User::Find(QStringLiteral("prepare_for_service_button"))) ||
        !User::Click(User::Find(QStringLiteral("save_page_to_file_button"))) ||
        !User::Click(User::Find(QStringLiteral("tiff_button"))))
        return QString();
    if (!picture.isEmpty())
        User::Picture(picture);
    if (!User::Click(User::Find(QStringLiteral("apply_button"))))
        return QString();
    // Waits for the message that follows the saving and closes it; its text is not used.
    TakeMessage();
    if (!GetMakeUp()) {
        ADD_FAILURE() << "no page set-up";
        return QString();
    }
    // The size the page should have in pixels at 300 dots per inch, the same resolution the file
    // is checked for below.
    const TSize page = TMakeUpImages(*GetMakeUp(), 300).PageSize();
    // The search goes into subfolders and wants exactly one file, so a TIFF left by an earlier
    // save below the same folder fails the step.
    const QStringList tiffs = FilesIn(desktop, QStringLiteral(".tif"));
    if (tiffs.size() != 1) {
        ADD_FAILURE() << "the desktop holds " << tiffs.size() << " TIFF files, not one: " << desktop.toStdString();
        return QString();
    }
    const TiffFacts facts = ReadTiffFacts(tiffs.first());
    // These checks record a failure without stopping, so the path is returned even when a value
    // differs.
    EXPECT_EQ(int(facts.width), page.Width);
    EXPECT_EQ(int(facts.height), page.Height);
    EXPECT_EQ(facts.unit, RESUNIT_INCH);
    EXPECT_FLOAT_EQ(facts.xResolution, 300);
    EXPECT_FLOAT_EQ(facts.yResolution, 300);
    return tiffs.first();
}

namespace {

// Looks through a whole level before going deeper, so of two folders with the same name the one at
// the level being searched wins over one below it. A null parent means the top level. Folders
// expanded on the way stay expanded.
QTreeWidgetItem* FindFolderItem(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& name) {
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = parent ? parent->child(i) : tree->topLevelItem(i);
        if (item->text(0) == name)
            return item;
    }
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* item = parent ? parent->child(i) : tree->topLevelItem(i);
        // A folder whose children are not listed yet is opened as the user
        // would, by its expander.
        if (item->childCount() == 0 && item->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator)
            continue;
        // The recursive call counts the children straight away, so they have to be listed by the
        // time setExpanded returns.
        if (!item->isExpanded())
            item->setExpanded(true);
        if (QTreeWidgetItem* found = FindFolderItem(tree, item, name))
            return found;
    }
    return nullptr;
}

} // namespace

bool ClickTreeFolder(QTreeWidget* tree, const QString& folder) {
    if (!tree) {
        ADD_FAILURE() << "no folder tree";
        return false;
    }
    QTreeWidgetItem* item = FindFolderItem(tree, nullptr, folder);
    if (!item) {
        ADD_FAILURE() << "the tree shows no folder " << folder.toStdString();
        return false;
    }
    // The item is scrolled into view before its place is asked for: the rectangle is in the
    // viewport's coordinates, and Click refuses a point outside the widget. For the same reason
    // the click goes to the viewport and not to the tree.
    tree->scrollToItem(item);
    QCoreApplication::processEvents();
    const QRect place = tree->visualItemRect(item);
    return User::Click(tree->viewport(), place.center());
}

bool OpenGalleryFolder(const QString& folder) {
    if (!GalleryPanel()) {
        ADD_FAILURE() << "no gallery";
        return false;
    }
    // The tree panel can be missing or merely hidden; the drawer button is pressed in both cases
    // and left alone when the tree already shows.
    if (!GalleryTreePanel() || !GalleryTreePanel()->isVisible()) {
        if (!User::Click(GalleryPanel()->open_drawer_button))
            return false;
    }
    if (!User::WaitFor([] { return GalleryTreePanel() && GalleryTreePanel()->isVisible(); })) {
        ADD_FAILURE() << "the gallery's folder tree did not open";
        return false;
    }
    return ClickTreeFolder(GalleryTreePanel()->storage_tree, folder);
}

// Keeps the order of the grid's entries, so comparing with a list checks the order as well.
// Without a gallery or handler the list is empty, which lets a wait call this at any time.
QStringList GridNames(TCommonHandler* gallery) {
    QStringList names;
    if (gallery && gallery->GridHandler())
        for (const auto& entry : gallery->GridHandler()->Entries())
            names << entry->name;
    return names;
}

QWidget* GridCell(TCommonHandler* gallery, const QString& name) {
    if (!gallery || !gallery->GridHandler())
        return nullptr;
    TDirectoryGridHandler* handler = gallery->GridHandler();
    const auto& entries = handler->Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]->name != name)
            continue;
        // Entries fill the grid row by row: with 3 columns, entry 7 is in column 1 of row 2. At
        // least one column is assumed, so that a grid reporting none does not cause a division by
        // zero.
        const int columns = std::max(1, handler->ColumnCount());
        return handler->Grid()->CellAt(int(i) % columns, int(i) / columns);
    }
    return nullptr;
}

// Draws colour ramps with a plain mark in the middle, so that the picture differs from place to
// place. At 320 by 200 the mark covers x 121 to 199 and y 76 to 124. The ramps stay below 256: the
// first channel ends at 180 + 75 * 319 / 320 = 254.
QString WritePicture(const QString& path, int width, int height) {
    TFastDIB dib(width, height, 24);
    for (int y = 0; y < height; ++y) {
        uint8_t* p = dib.ScanLine(y);
        for (int x = 0; x < width; ++x, p += 3) {
            const bool mark = std::abs(x - width / 2) < width / 8 && std::abs(y - height / 2) < height / 8;
            p[0] = mark ? 30 : uint8_t(180 + 75 * x / width);
            p[1] = mark ? 40 : uint8_t(90 + 100 * y / height);
            p[2] = mark ? 200 : uint8_t(40 + 60 * (x + y) / (width + height));
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    SaveJpegFile(dib, path, 90);
    return path;
}

// Writes the least a stored card is made of here: a folder <name>.card with three text files in
// Source. The name serves as folder name and as the card's name, so it must be valid as both.
QString WriteStoredCard(const QString& folder, const QString& name, unsigned color) {
    const QString project = folder + QLatin1Char('/') + name + QStringLiteral(".card");
    const QString source = project + QStringLiteral("/Source");
    QDir().mkpath(source);
    const auto write = [&](const QString& file, const QByteArray& text) {
        QFile out(source + QLatin1Char('/') + file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
        out.write(text);
    };
    write(QStringLiteral("element.lx"),
          "class_name=TCard\r\nleftmm=0\r\ntopmm=0\r\nwidthmm=90\r\nheightmm=50\r\nlayers=1\r\n");
    write(QStringLiteral("layers.lx"), "color=255\r\n");
    // The colour is written as a decimal number: 0x3366cc becomes 3368652.
    write(QStringLiteral("card.lx"), "name=" + name.toUtf8() + "\r\nkind=businesscard\r\nenable-color=-1\r\ncolor=" +
                                         QByteArray::number(color) + "\r\nenable-background=0\r\n");
    return project;
}

// The text of the message window once it shows; the window goes.
bool TenCopiesOnAnA4Page() {
    if (!User::WaitFor([] { return GetMakeUp() && GetMakeUp()->Jobs().Count() == 1; })) {
        ADD_FAILURE() << "the set-up does not hold the card as its one job";
        return false;
    }
    EXPECT_EQ(Printer().PaperSize(), DMPAPER_A4) << "the PDF printer prints on A4";
    QWidget* more = User::Find(QStringLiteral("quantity_inc_button"));
    // Nine clicks, from one copy to ten; the count is right only if the job starts with one copy.
    for (int copies = 1; copies < 10; ++copies)
        if (!User::Click(more))
            return false;
    EXPECT_EQ(GetMakeUp()->Jobs().GetQuantity(0), 10);
    EXPECT_EQ(GetMakeUp()->PageCount(), 1);
    // The checks above do not stop the function, so the conditions are repeated as the result for
    // the caller to stop on.
    return Printer().PaperSize() == DMPAPER_A4 && GetMakeUp()->Jobs().GetQuantity(0) == 10 &&
           GetMakeUp()->PageCount() == 1;
}

// An empty caption counts as not shown yet. When no text comes in time the result is empty and no
// failure is recorded, so a caller that needs the message must check it.
QString TakeMessage() {
    QString text;
    User::WaitFor([&] {
        auto* window = qobject_cast<TMessageWindow*>(OpenMessageWindow());
        if (window && window->isVisible())
            text = window->TextLabel()->Caption();
        return !text.isEmpty();
    });
    // The window is asked for afresh each time instead of kept in a pointer, since it may go while
    // events are handled. The last wait keeps it from covering the next click.
    if (QWidget* window = OpenMessageWindow())
        window->close();
    User::WaitFor([] { return !OpenMessageWindow() || !OpenMessageWindow()->isVisible(); });
    return text;
}

QImage RenderPdfPage(const QString& pdftoppm, const QString& pdf, const QString& base, int dpi) {
    // With -singlefile pdftoppm renders one page and adds no page number, so the file is exactly
    // base.png.
    const int status = QProcess::execute(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                    QStringLiteral("-singlefile"), pdf, base});
    EXPECT_EQ(status, 0) << "pdftoppm " << pdf.toStdString();
    return status == 0 ? QImage(base + QStringLiteral(".png")) : QImage();
}

// The mean difference of the two pictures' channels, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b) {
    // Both become 32-bit pixels, so that a row can be read as QRgb. The loops follow the first
    // picture, which must not be empty, and the second must be at least as large. A difference of
    // 30 in one channel throughout gives 10.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    return sum / (3.0 * x.width() * x.height());
}

TiffFacts ReadTiffFacts(const QString& path) {
    TiffFacts facts;
    if (TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r")) {
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &facts.width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &facts.height);
        TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &facts.xResolution);
        TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &facts.yResolution);
        // A file without this tag yields the standard's default, inches; the other fields keep
        // their initial values when their tag is absent.
        TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &facts.unit);
        TIFFClose(tiff);
    }
    return facts;
}

// Returns a null picture when the file does not open or its pixels cannot be read.
QImage ReadTiffPicture(const QString& path) {
    QImage picture;
    if (TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "r")) {
        uint32_t width = 0, height = 0;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
        picture = QImage(int(width), int(height), QImage::Format_ARGB32);
        std::vector<uint32_t> pixels(size_t(width) * height);
        if (!picture.isNull() &&
            TIFFReadRGBAImageOriented(tiff, width, height, pixels.data(), ORIENTATION_TOPLEFT, 0)) {
            for (uint32_t y = 0; y < height; ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(int(y)));
                for (uint32_t x = 0; x < width; ++x) {
                    // libtiff packs red in the lowest byte and QRgb has blue there, so each pixel
                    // is taken apart and put together again: opaque red goes from 0xff0000ff to
                    // 0xffff0000.
                    const uint32_t p = pixels[size_t(y) * width + x];
                    line[x] = qRgba(int(TIFFGetR(p)), int(TIFFGetG(p)), int(TIFFGetB(p)), int(TIFFGetA(p)));
                }
            }
        } else {
            picture = QImage();
        }
        TIFFClose(tiff);
    }
    return picture;
}

// The files below a folder with the extension.
QStringList FilesIn(const QString& folder, const QString& extension) {
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*") + extension}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // The iterator promises no order; sorting makes the result the same on each run.
    files.sort();
    return files;
}

// Returns br's exit code, or -1 when it did not start, crashed or ran out of time. The wait is an
// event loop, so this process goes on handling its own events meanwhile.
int RunBr(const QStringList& arguments, QString* errors, int timeoutMs) {
#ifdef BRINDLE_BR_PROGRAM
    QProcess br;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    br.setProcessEnvironment(environment);
    QEventLoop loop;
    QObject::connect(&br, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&br, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // The timer is tied to the loop, so it does nothing once br has ended and the loop is gone.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    br.start(QStringLiteral(BRINDLE_BR_PROGRAM), arguments);
    loop.exec();
    int result = -1;
    if (br.state() != QProcess::NotRunning) {
        // Still running means that the time ran out. The process is waited for after the kill, so
        // that it has ended before its QProcess is destroyed.
        br.kill();
        br.waitForFinished();
    } else if (br.exitStatus() == QProcess::NormalExit && br.error() != QProcess::FailedToStart) {
        result = br.exitCode();
    }
    if (errors)
        *errors = QString::fromLocal8Bit(br.readAllStandardError());
    return result;
#else
    Q_UNUSED(arguments);
    Q_UNUSED(errors);
    Q_UNUSED(timeoutMs);
    ADD_FAILURE() << "this build has no br program";
    return -1;
#endif
}

} // namespace Journey
