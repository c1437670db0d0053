#pragma once
// Handing a finished document to the printing system. A print run on a
// system printer draws its sheets into a private PDF file; only when the
// document is complete is that file handed over, once, with the print
// settings as job options, so a printer never gets half a job.
//
// The hand-over is a replaceable function, so that tests put their own in
// place of CUPS.

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// One finished document for a printer queue.
struct TSpoolJob {
    QString PrinterName;
    QString File;  // the complete PDF document
    QString Title;
    // Job options by their IPP names: "copies", "collate", "sides", "media",
    // "print-color-mode", "page-ranges".
    std::vector<std::pair<QString, QString>> Options;

    QString Option(const QString& name) const;
};

// Hands the document over and returns the job's number; raises EPrinterError
// with the printing system's reason when it refuses the job.
using TSpooler = std::function<int(const TSpoolJob& job)>;

// The CUPS hand-over (cupsPrintFile to the server CUPS is set up for).
int CupsSpool(const TSpoolJob& job);

// The hand-over print runs use: CUPS unless replaced (a default-made function
// puts CUPS back).
const TSpooler& Spooler();
void SetSpooler(TSpooler spooler);

// The folder the private documents are written in while they are drawn: the
// system's temp folder unless set.
QString SpoolFolder();
void SetSpoolFolder(const QString& folder);
