#pragma once
// Steps that several journeys take, each as the user takes it, and what the
// journeys bring along: pictures, stored cards, archives.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <cstdint>

class QImage;
class QTreeWidget;
class TCard;
class QWidget;
class TCommonHandler;

namespace Journey {

// A first start: the storage's first dialog is answered with "Next", the
// storage is made in the documents folder and the start panel shows.
// Returns the start panel, or null.
QWidget* AnswerFirstStart();
// A first start, then "Start new project" and a new business card in Step I.
// Returns the card, or null.
TCard* FirstStartWithANewBusinessCard();
// The start panel once it shows.
QWidget* StartPanel();
// Ends the program from the start panel's exit button.
bool ExitFromStartPanel();
// Closes the workbench with its close button; the program ends.
bool CloseWorkbench();
// The step's help window, when it shows within the wait (as a step opens on
// a first visit), closed with its close button. False only when it showed
// and would not close.
bool CloseStepHelp(int waitMs = 300);
// The step's help window, which the journey knows shows (a step's first
// visit with the help on), waited for as long as any window and closed with
// its close button. False when it does not show or would not close.
bool CloseExpectedStepHelp();
// Enters the step by its button and closes its help window when it shows.
bool EnterStep(int step);

// Step I: the first shipped template among the gallery's business cards,
// double-clicked once every thumbnail shows (the screen saved as the
// picture of that name first, when one is given). Returns the template's
// name; empty when the card did not take it.
QString ChooseFirstTemplate(TCard* card, const QString& picture = QString());

// Step VI: the print-shop panel opened and the page saved for a print shop
// as a TIFF file (the screen saved
// as the picture of that name before it is applied, when one is given). The
// one file on the desktop is checked: the page's pixel size at 300 dpi and
// that resolution stored in inches. Returns its path; empty on a failure.
QString SavePageForPrintShopAsTiff(const QString& desktop, const QString& picture = QString());

// The tree item of the folder in a gallery tree, its parents expanded;
// clicks it. False when there is none.
bool ClickTreeFolder(QTreeWidget* tree, const QString& folder);
// Opens the gallery's folder tree when it is closed and clicks the storage
// folder of the name there; the grid shows it.
bool OpenGalleryFolder(const QString& folder);
// The grid cell showing the entry of the name in a gallery's grid, or null.
QWidget* GridCell(TCommonHandler* gallery, const QString& name);
// The names the grid shows, in its order.
QStringList GridNames(TCommonHandler* gallery);

// A picture of the size with a gradient and a mark, as a JPEG file.
QString WritePicture(const QString& path, int width, int height);
// A stored card of 90 x 50 mm with a coloured background, as another
// machine wrote it: the project folder "<name>.card" with its "Source".
QString WriteStoredCard(const QString& folder, const QString& name, unsigned color);

// In Step V, once the current card is the set-up's one job: ten copies of it
// with the quantity's button, on one A4 page of the PDF printer. False, with
// the failure told, when it does not come to that.
bool TenCopiesOnAnA4Page();

// The text of the message window once it shows; the window goes.
QString TakeMessage();
// The mean difference of the two pictures' channels, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b);
// The first page of a PDF rendered by pdftoppm at the resolution, written
// beside the given base path; a null picture (and a failure) when it cannot be.
QImage RenderPdfPage(const QString& pdftoppm, const QString& pdf, const QString& base, int dpi);

// What a TIFF file says of its picture.
struct TiffFacts {
    uint32_t width = 0, height = 0;
    float xResolution = 0, yResolution = 0;
    uint16_t unit = 0;
};
TiffFacts ReadTiffFacts(const QString& path);
// The picture of a TIFF file; a null picture when it cannot be read.
QImage ReadTiffPicture(const QString& path);
// The files below a folder with the extension, sorted.
QStringList FilesIn(const QString& folder, const QString& extension);

// The built program, run with the arguments in this process's environment
// (the journey's world) on the offscreen platform, waited for. Returns its
// exit code (-1 when it did not end by itself); its error output in errors.
int RunBr(const QStringList& arguments, QString* errors = nullptr, int timeoutMs = 60000);

} // namespace Journey
