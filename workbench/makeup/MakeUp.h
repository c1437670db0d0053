#pragma once
// The page set-up (make-up): which cards are printed, how many copies of each,
// on plain paper or on pre-cut business-card paper, for the selected printer's
// metrics, and the pages of card slots computed from all that.
//
// The pages are never edited: every change of the jobs, the paper or the
// printer lays them out anew (Recalculate), and every layout ends with
// NMakeUpChanged. There is always at least one page.
//
// A set-up is saved under a name as a folder "<name>.makeup" in the MakeUps
// storage folder holding "makeup.lx", CR LF lines in this order:
//   name=<the set-up's name>
//   usemark=<-1 on pre-cut paper, else 0>
//   markfile=<the page-marks file in use; empty after "=" when none>
//   the job lines (see MakeUpJobs.h)
//
// The program keeps one current set-up (CreateMakeUp, GetMakeUp). GUI thread only.

#include "MakeUpLayout.h"
#include "MakeUpJobs.h"
#include "MakeUpPages.h"
#include "PageMarks.h"
#include "foundation/Z_NotificationRegistry.h"

#include <QString>

#include <memory>

// ---- Notifications on the set-up's registry ----------------------------------------

// The pages were laid out anew (sent at the end of every Recalculate).
class NMakeUpChanged : public Notification {};

// The set-up is being destroyed (after the per-job notifications).
class NDeletingMakeUp : public Notification {};

// Something happened to the job of a card; never sent itself.
class NSomethingWasChangedInJobCard : public Notification {
public:
    explicit NSomethingWasChangedInJobCard(QString cardFolder) : m_cardFolder(std::move(cardFolder)) {}
    const QString& CardFolder() const { return m_cardFolder; }

private:
    QString m_cardFolder;
};

// A job was added (also once per job after a set-up was opened).
class NMakeUpAddCardToJobs : public NSomethingWasChangedInJobCard {
public:
    using NSomethingWasChangedInJobCard::NSomethingWasChangedInJobCard;
};

// A job is about to be deleted (also once per job when the set-up is destroyed).
class NMakeUpDeletingCardFromJobs : public NSomethingWasChangedInJobCard {
public:
    using NSomethingWasChangedInJobCard::NSomethingWasChangedInJobCard;
};

// A job's number of copies changed.
class NMakeUpCardQuantityChanged : public NSomethingWasChangedInJobCard {
public:
    using NSomethingWasChangedInJobCard::NSomethingWasChangedInJobCard;
};

// ---- The set-up -----------------------------------------------------------------

class TMakeUp {
public:
    inline static const QString kFileName = QStringLiteral("makeup.lx");
    inline static const QString kFolderExtension = QStringLiteral(".makeup");

    // An unsaved set-up on plain paper without jobs, one empty page, and the
    // selected printer's metrics.
    TMakeUp();
    // Sends NMakeUpDeletingCardFromJobs for every job, first to last, then
    // NDeletingMakeUp; then frees the recipients still registered.
    ~TMakeUp();
    TMakeUp(const TMakeUp&) = delete;
    TMakeUp& operator=(const TMakeUp&) = delete;

    TZNotificationRegistry& Registry() { return *m_registry; }
    const TMakeUpJobList& Jobs() const { return m_jobs; }

    // The saved set-up's folder (empty until the first save) and name.
    const QString& Folder() const { return m_folder; }
    const QString& Name() const { return m_name; }
    // AddTrailingBackslash(folder) + "makeup.lx".
    QString GetMakeUpFilePath() const;

    // ---- Jobs ----
    // Adds a job for the card unless it has one. The first job also decides the
    // paper: when the card names a page-marks file whose cards have the card's
    // size (either way round), the set-up takes that paper and uses it.
    // NMakeUpAddCardToJobs, then Recalculate.
    void AddCard(const TMakeUpCardInfo& card);
    // NMakeUpDeletingCardFromJobs, deletes the job, Recalculate; nothing for a
    // card without a job.
    void RemoveCard(const QString& cardFolder);
    // Sets the job's copies; when they change, NMakeUpCardQuantityChanged and
    // Recalculate.
    void SetQuantity(const QString& cardFolder, int quantity);
    // The job's copies; 0 for a card without a job.
    int GetQuantity(const QString& cardFolder) const;
    // Drops the jobs whose card is gone (each announced), takes the cards'
    // current names and sizes, and lays out anew when the jobs changed.
    void RefreshJobs();
    // Removes every job (last first, each announced and laid out), leaving one
    // empty page. Name, folder and paper stay.
    void Clear();
    // Makes the set-up a new, unsaved one: no folder, no name.
    void DetachFromFolder();

    // ---- Paper ----
    // Whether cards go on pre-cut paper; they do only with a paper mark too.
    bool UsePreCutPaper() const { return m_usePreCutPaper; }
    void SetUsePreCutPaper(bool use);
    // The pre-cut paper chosen, or none.
    const TPaperMark* PaperMark() const { return m_paperMark.get(); }
    void SetPaperMark(std::unique_ptr<TPaperMark> mark);

    // ---- Printer ----
    const TPrinterMetrics& Metrics() const { return m_metrics; }
    int PhysicalWidth() const { return m_metrics.PhysicalWidth; }
    int PhysicalHeight() const { return m_metrics.PhysicalHeight; }
    int PhysicalOffsetX() const { return m_metrics.OffsetX; }
    int PhysicalOffsetY() const { return m_metrics.OffsetY; }
    int DpiX() const { return m_metrics.DpiX; }
    int DpiY() const { return m_metrics.DpiY; }
    // Reads the selected printer's metrics (the A4 600-dpi values without one).
    void ReadPrinterMetrics();
    // ReadPrinterMetrics, then Recalculate: after any change of the printer, its
    // settings, the orientation or the paper kind.
    void PrinterChanged();

    // ---- Pages ----
    // Lays the pages out anew: one empty page without jobs; on pre-cut paper
    // (with a paper mark) the printer takes the mark's paper in portrait and the
    // cards go on its positions; otherwise the grid layout when all cards have
    // one size, else the packed layout. Ends with NMakeUpChanged. A mark of an
    // unknown unit raises EUnknownMeasureUnit, after one empty page and
    // NMakeUpChanged.
    void Recalculate();
    bool AllJobsSameSize() const;
    int PageCount() const { return int(m_pages.size()); }
    const TMakeUpPage& GetPage(int index) const { return m_pages.at(size_t(index)); }
    void AddPage(TMakeUpPage page) { m_pages.push_back(std::move(page)); }
    // On pre-cut paper with a mark: whether some slot differs from its card's
    // size at the printer's resolution (the card then does not fit its cell).
    bool HasSizeMismatch() const;

    // ---- Saving and opening ----
    // Saves under the name: a first save makes a new folder "<name>.makeup" (with
    // a counter when taken) in the MakeUps storage folder; a new name renames
    // the folder. "makeup.lx" is written when the folder or name changed or
    // anything else changed since the last write. Raises when the folder cannot
    // be made or the file cannot be written; the changes then stay unsaved.
    void SaveAs(const QString& name);
    // Clears the set-up and forgets its folder and name; when the folder exists,
    // opens the set-up saved there: its name, paper and jobs (cards that are gone
    // are dropped), one NMakeUpAddCardToJobs per job, and Recalculate. A
    // "makeup.lx" that cannot be read raises, leaving the set-up cleared.
    void LoadFromFolder(const QString& folder);
    // Whether anything changed since the set-up was last written or opened.
    bool IsModified() const { return m_jobs.Modified() || m_paperModified; }

private:
    void LayoutGrid();
    void LayoutPacked();
    void LayoutMarkedPaper();
    // Takes the paper the first card names when it has the card's size.
    void TakePaperOfCard(const TMakeUpCardInfo& card);
    void WriteMakeUpFile();
    void Broadcast(std::unique_ptr<Notification> notification);

    std::unique_ptr<TZNotificationRegistry> m_registry;
    TMakeUpJobList m_jobs;
    QString m_folder;
    QString m_name;
    bool m_usePreCutPaper = false;
    std::unique_ptr<TPaperMark> m_paperMark;
    // The paper kind or mark changed since the last write.
    bool m_paperModified = false;
    TMakeUpPageList m_pages;
    TPrinterMetrics m_metrics;
};

// The current set-up; none before the first CreateMakeUp.
TMakeUp* GetMakeUp();
// Frees the current set-up, if any, and makes a new empty one current.
TMakeUp& CreateMakeUp();
// Frees the current set-up. It ends with the program's other process-wide
// objects (platform/ProcessObjects.h) in any case.
void FreeMakeUp();
