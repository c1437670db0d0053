#include "PressFiles.h"

#include "foundation/files/lib_Files.h"
#include "foundation/pictures/VelPNG.h"
#include "platform/Errors.h"
#include "platform/Workers.h"
#include "platform/codecs/BmpFile.h"
#include "platform/codecs/JpegFile.h"
#include "platform/codecs/PngImage.h"
#include "platform/codecs/TiffFile.h"
#include "resources/strings/MessageStrings.h"
#include "resources/strings/PageSetupStrings.h"
#include "resources/strings/PrintingStrings.h"
#include "workbench/makeup/MakeUp.h"
#include "workbench/printing/MakeUpImages.h"
#include "workbench/printing/CardImageForPrinter.h"
#include "workbench/printing/JobMemory.h"
#include "workbench/printing/lib_Printer.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <future>
#include <new>

namespace {

// The most attempts at a free folder name before giving up.
constexpr int kFolderAttempts = 100;

QString ErrorText(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return sPrintOutOfMemory();
    return QString::fromUtf8(error.what());
}

bool HasAnyCard(const TMakeUp& makeUp) {
    for (int p = 0; p < makeUp.PageCount(); ++p) {
        if (makeUp.GetPage(p).SlotCount() > 0)
            return true;
    }
    return false;
}

// Makes a new folder under the first name free at this moment; the name is
// taken in one step (a folder made meanwhile by someone else is passed by).
QString MakeTargetFolder(const QString& parent, const QString& name) {
    if (!ForceFolders(parent))
        return {};
    QDir dir(parent);
    for (int attempt = 0; attempt < kFolderAttempts; ++attempt) {
        const QString path = MakeUniquePath(parent, MakeValidFileName(name), QString(), QString());
        if (dir.mkdir(QFileInfo(path).fileName()))
            return path;
        if (!QFileInfo::exists(path))
            return {};
    }
    return {};
}

// A sheet and the writing of its page to its file.
struct TPageWrite {
    TFastDIB sheet;
    QString path;
    std::future<void> done;
};

TPressResult Stopped(const QString& message) {
    TPressResult result;
    result.Message = message;
    return result;
}

} // namespace

QString PressFileExtension(TPressFormat format) {
    switch (format) {
    case TPressFormat::Jpg:
        return QStringLiteral(".jpg");
    case TPressFormat::Png:
        return QStringLiteral(".png");
    case TPressFormat::Bmp:
        return QStringLiteral(".bmp");
    case TPressFormat::Tif:
        break;
    }
    return QStringLiteral(".tif");
}

void WritePressPicture(const TFastDIB& picture, const QString& path, TPressFormat format, int resolution) {
    switch (format) {
    case TPressFormat::Jpg:
        SaveJpegFile(picture, path, kPressJpegQuality, resolution);
        return;
    case TPressFormat::Png: {
        TPngImage png;
        DibToPng(picture, png);
        png.SaveToFile(path, resolution);
        return;
    }
    case TPressFormat::Bmp:
        SaveBmpFile(picture, path, resolution);
        return;
    case TPressFormat::Tif:
        break;
    }
    SaveTiffFile(picture, path, resolution);
}

TPressResult SaveMakeUpForPress(TMakeUp& makeUp, const TPressRequest& request) {
    // Cards that are gone leave the set-up, and the pages follow the printer,
    // as for printing.
    makeUp.RefreshJobs();
    const TSize physical = GetPrinterPhysicalSize();
    const TPoint offset = GetPrinterPhysicalOffset();
    const TSize dpi = GetPrinterDpi();
    if (makeUp.Metrics() != TPrinterMetrics{physical.Width, physical.Height, offset.X, offset.Y, dpi.Width, dpi.Height})
        makeUp.PrinterChanged();
    if (!HasAnyCard(makeUp))
        return Stopped(sPageSetupNotSpecified());
    if (request.ParentFolder.isEmpty())
        return Stopped(sPressNoDesktop());

    const TJobMemory jobMemory;
    TPressResult result;
    result.Folder = MakeTargetFolder(RemoveTrailingBackslash(request.ParentFolder), request.FolderName);
    if (result.Folder.isEmpty()) {
        const QString intended = AddTrailingBackslash(request.ParentFolder) + request.FolderName;
        return Stopped(sPressFolderNotMade().arg(intended, QDir(request.ParentFolder).exists()
                                                               ? sPressFolderNotWritable()
                                                               : sPressDesktopNotMade()));
    }
    const QString extension = PressFileExtension(request.Format);
    const int resolution = std::clamp(request.Resolution, 1, kMaxCardPrintResolution);
    QString current;
    // A page is written on a worker while the next one is drawn: the sheets
    // take turns, and a page's file counts once its writing is over. One page
    // is written at a time (the writing of a page holds as much memory again
    // as its sheet), so the previous page's file is finished before the next
    // one starts.
    std::array<TPageWrite, 2> writes;
    const int sheets = Workers::threadCount() > 1 ? int(writes.size()) : 1;
    const auto finish = [&](TPageWrite& write) {
        if (!write.done.valid())
            return;
        current = write.path;
        write.done.get();
        result.Files << write.path;
    };
    try {
        TMakeUpImages images(makeUp, resolution);
        if (request.WholePages) {
            const int pages = images.PageCount();
            for (int page = 0; page < pages; ++page) {
                TPageWrite& write = writes[size_t(page % sheets)];
                finish(write);
                const QString base = sPressPageFile().arg(page + 1, 2, 10, QLatin1Char('0'));
                current = write.path = MakeUniquePath(result.Folder, base, extension, QString());
                images.RenderPage(page, request.DrawCutMarks, write.sheet);
                if (page > 0)
                    finish(writes[size_t((page - 1) % sheets)]);
                current = write.path;
                write.done = Workers::start([&write, &request, resolution] {
                    WritePressPicture(write.sheet, write.path, request.Format, resolution);
                });
            }
            // The last pages, oldest first.
            for (int page = std::max(pages - sheets, 0); page < pages; ++page)
                finish(writes[size_t(page % sheets)]);
        } else {
            for (const int job : images.PrintedJobs()) {
                const QString base = MakeValidFileName(makeUp.Jobs().GetJob(job).Name);
                current = MakeUniquePath(result.Folder, base, extension, QString());
                const std::optional<TFastDIB> card = images.RenderCard(job);
                if (!card)
                    continue;  // a card that no longer loads leaves no file, as it leaves its slots empty
                WritePressPicture(*card, current, request.Format, resolution);
                result.Files << current;
            }
        }
    } catch (const std::exception& error) {
        // Writings still going on end before their sheets go.
        for (TPageWrite& write : writes) {
            if (write.done.valid())
                write.done.wait();
        }
        result.Message = sPressFileNotWritten().arg(QFileInfo(current).fileName(), ErrorText(error));
        return result;
    }
    result.Saved = true;
    result.Message = sPressSaved().arg(result.Folder);
    return result;
}
