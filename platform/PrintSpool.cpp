/*
 * Sends a finished document to CUPS as a print job and holds two process-wide choices, the
 * hand-over function and the spool folder. Each choice lives in a function-local static, made on
 * first use and changed through its setter. TPrinter takes its folder from SpoolFolder and its
 * hand-over from Spooler, which is CupsSpool until SetSpooler puts another in.
 */
#include "PrintSpool.h"

#include "Environment.h"
#include "Printer.h"
#include "resources/strings/PageLayoutStrings.h"

#include <cups/cups.h>

#include <vector>

QString TSpoolJob::Option(const QString& name) const {
    for (const auto& [key, value] : Options) {
        if (key == name)
            return value;
    }
    return {};
}

int CupsSpool(const TSpoolJob& job) {
    const QByteArray printer = job.PrinterName.toUtf8();
    const QByteArray file = job.File.toUtf8();
    const QByteArray title = job.Title.toUtf8();
    cups_option_t* options = nullptr;
    int count = 0;
    // cupsAddOption may move the array, so count and pointer both go into the next call.
    for (const auto& [name, value] : job.Options)
        count = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count, &options);
    const int id = cupsPrintFile(printer.constData(), file.constData(), title.constData(), count, options);
    // Freed before the id is checked, so the throw below leaks nothing.
    cupsFreeOptions(count, options);
    if (id <= 0)
        throw EPrinterError(sPrintJobRefused().arg(job.PrinterName, QString::fromUtf8(cupsLastErrorString())));
    return id;
}

namespace {

TSpooler& spoolerFunction() {
    static TSpooler spooler = CupsSpool;
    return spooler;
}

QString& spoolFolder() {
    static QString folder;
    return folder;
}

} // namespace

const TSpooler& Spooler() {
    return spoolerFunction();
}

void SetSpooler(TSpooler spooler) {
    spoolerFunction() = spooler ? std::move(spooler) : TSpooler(CupsSpool);
}

QString SpoolFolder() {
    return spoolFolder().isEmpty() ? Env::systemTempFolder() : spoolFolder();
}

void SetSpoolFolder(const QString& folder) {
    spoolFolder() = folder;
}
