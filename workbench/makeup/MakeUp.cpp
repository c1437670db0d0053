/*
 * Keeps the jobs, the paper and the printer metrics of one set-up and derives the pages from them.
 * Adding, removing or recounting a job is announced and then run through Recalculate, which picks
 * one of three layouts and announces the result. The paper setters only store the value and mark a
 * change, so their caller has to lay out afterwards. Saving and opening go through key=value lines
 * and job lines in the set-up's folder. One instance at a time is held as the current set-up.
 */
#include "MakeUp.h"

#include "SimpleMakeUp.h"
#include "CalculateMakeUp.h"
#include "CalculateMakeUpForMarkedPaper.h"
#include "foundation/files/StringList.h"
#include "foundation/files/br_StorageFolders.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_MeasurementConvert.h"
#include "foundation/lib_StrConvert.h"
#include "model/DocumentNaming.h"
#include "platform/ProcessObjects.h"
#include "resources/strings/PageLayoutStrings.h"
#include "workbench/printing/lib_Printer.h"

#include <QDir>

namespace {

const QString kNameKey = QStringLiteral("name");
const QString kUseMarkKey = QStringLiteral("usemark");
const QString kMarkFileKey = QStringLiteral("markfile");

// The page-marks file a card names: a path as it stands, or a name inside the
// page-marks folder.
QString pageMarksPathOfCard(const QString& pageMarks) {
    QString path = pageMarks;
    // Slashes are unified before the test, so a stored name such as "marks\a" reaches
    // FindPageMarksFile as "marks/a". An empty name stays empty, which TakePaperOfCard takes as no
    // paper.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return FindPageMarksFile(path);
}

// Whether the mark's cards have the card's size, either way round.
bool markFitsCard(const TPaperMark& mark, const TMakeUpCardInfo& card) {
    try {
        const QString& unit = mark.Measure;
        // A 90 x 50 mm card matches a mark of 50 x 90 mm through the second pair.
        return (IsSameLength(unit, mark.CardWidth, card.Width) && IsSameLength(unit, mark.CardHeight, card.Height)) ||
               (IsSameLength(unit, mark.CardHeight, card.Width) && IsSameLength(unit, mark.CardWidth, card.Height));
    } catch (const EUnknownMeasureUnit&) {
        // An unknown unit counts as no match, so adding a card goes on with the paper unchanged
        // instead of raising.
        return false;
    }
}

// A name fit for one line of the makeup file: cut before the first line break.
QString oneLine(const QString& text) {
    // "Cards\nusemark=-1" gives "Cards"; the rest would otherwise become a line of its own in the
    // file and read as another key.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))
            return text.left(i);
    }
    return text;
}

} // namespace

TMakeUp::TMakeUp() : m_registry(std::make_unique<TZNotificationRegistry>()) {
    m_pages.emplace_back();
    ReadPrinterMetrics();
}

TMakeUp::~TMakeUp() {
    for (int i = 0; i < m_jobs.Count(); ++i)
        Broadcast(std::make_unique<NMakeUpDeletingCardFromJobs>(m_jobs.GetFolder(i)));
    Broadcast(std::make_unique<NDeletingMakeUp>());
    // Freed by hand while the jobs and pages still exist, since as the first member declared it
    // would otherwise go last. Broadcast finds a null registry from here on and drops what it is
    // given.
    m_registry.reset();
}

void TMakeUp::Broadcast(std::unique_ptr<Notification> notification) {
    if (m_registry)
        m_registry->NotifyAll(std::move(notification));
}

QString TMakeUp::GetMakeUpFilePath() const {
    return AddTrailingBackslash(m_folder) + kFileName;
}

// ---- Jobs -------------------------------------------------------------------------

void TMakeUp::AddCard(const TMakeUpCardInfo& card) {
    if (m_jobs.IndexOf(card.Folder) >= 0)
        return;
    // Decided before the job goes in, so the one Recalculate below already works with the card's
    // paper.
    if (m_jobs.Count() == 0)
        TakePaperOfCard(card);
    m_jobs.AddCard(card);
    Broadcast(std::make_unique<NMakeUpAddCardToJobs>(card.Folder));
    Recalculate();
}

void TMakeUp::TakePaperOfCard(const TMakeUpCardInfo& card) {
    const QString path = pageMarksPathOfCard(card.PageMarks);
    if (path.isEmpty() || !IsPageMarksFile(path))
        return;
    std::unique_ptr<TPaperMark> mark = LoadPaperMark(path);
    if (!mark || !markFitsCard(*mark, card))
        return;
    SetPaperMark(std::move(mark));
    SetUsePreCutPaper(true);
}

void TMakeUp::RemoveCard(const QString& cardFolder) {
    if (m_jobs.IndexOf(cardFolder) < 0)
        return;
    // Sent while the job is still in the list, so recipients can look it up.
    Broadcast(std::make_unique<NMakeUpDeletingCardFromJobs>(cardFolder));
    // A recipient may have changed the list meanwhile: find the job again.
    const int index = m_jobs.IndexOf(cardFolder);
    if (index >= 0)
        m_jobs.Delete(index);
    Recalculate();
}

void TMakeUp::SetQuantity(const QString& cardFolder, int quantity) {
    const int index = m_jobs.IndexOf(cardFolder);
    if (index < 0 || m_jobs.GetQuantity(index) == quantity)
        return;
    m_jobs.SetQuantity(index, quantity);
    Broadcast(std::make_unique<NMakeUpCardQuantityChanged>(cardFolder));
    Recalculate();
}

int TMakeUp::GetQuantity(const QString& cardFolder) const {
    const int index = m_jobs.IndexOf(cardFolder);
    return index < 0 ? 0 : m_jobs.GetQuantity(index);
}

void TMakeUp::RefreshJobs() {
    m_jobs.Refresh([this](int index) {
        Broadcast(std::make_unique<NMakeUpDeletingCardFromJobs>(m_jobs.GetFolder(index)));
    });
    // The mark may also stem from an earlier unsaved change, in which case the pages are laid out
    // again although the refresh found nothing new.
    if (m_jobs.Modified())
        Recalculate();
}

void TMakeUp::Clear() {
    for (int i = m_jobs.Count() - 1; i >= 0; --i) {
        // Recipients of the notifications may remove jobs too, so the index is checked again
        // against the shrunken list.
        if (i < m_jobs.Count())
            RemoveCard(m_jobs.GetFolder(i));
    }
    m_pages.clear();
    m_pages.emplace_back();
}

void TMakeUp::DetachFromFolder() {
    m_folder.clear();
    m_name.clear();
}

// ---- Paper ------------------------------------------------------------------------

void TMakeUp::SetUsePreCutPaper(bool use) {
    if (use == m_usePreCutPaper)
        return;
    m_usePreCutPaper = use;
    m_paperModified = true;
}

void TMakeUp::SetPaperMark(std::unique_ptr<TPaperMark> mark) {
    const QString before = m_paperMark ? m_paperMark->FileName : QString();
    const QString after = mark ? mark->FileName : QString();
    // Marks are compared by file name, so loading the same file again does not count as a change.
    // The second test catches a mark with an empty file name replacing none, or the reverse.
    if (before != after || bool(m_paperMark) != bool(mark))
        m_paperModified = true;
    m_paperMark = std::move(mark);
}

// ---- Printer ----------------------------------------------------------------------

void TMakeUp::ReadPrinterMetrics() {
    const TSize physical = GetPrinterPhysicalSize();
    const TPoint offset = GetPrinterPhysicalOffset();
    const TSize dpi = GetPrinterDpi();
    m_metrics = {physical.Width, physical.Height, offset.X, offset.Y, dpi.Width, dpi.Height};
}

void TMakeUp::PrinterChanged() {
    ReadPrinterMetrics();
    Recalculate();
}

// ---- Pages ------------------------------------------------------------------------

bool TMakeUp::AllJobsSameSize() const {
    // The leading :: selects the free function; without it the member, which takes no argument,
    // would be found first.
    return ::AllJobsSameSize(m_jobs);
}

void TMakeUp::LayoutGrid() {
    m_pages = LayoutGridPages(m_jobs, m_metrics);
}

void TMakeUp::LayoutPacked() {
    m_pages = LayoutPackedPages(m_jobs, m_metrics);
}

void TMakeUp::LayoutMarkedPaper() {
    // Recalculate has checked that there is a mark before it comes here.
    m_pages = LayoutMarkedPaperPages(m_jobs, m_metrics, *m_paperMark);
}

void TMakeUp::Recalculate() {
    m_pages.clear();
    try {
        // Without jobs the printer's paper is left as it is, and the empty page is added below.
        if (m_jobs.Count() > 0) {
            if (m_usePreCutPaper && m_paperMark) {
                // The paper size is set first, so the metrics read next, which the layout depends
                // on, are those for the mark's sheet.
                SetPrinterPaperSize(m_paperMark->PaperSize);
                ReadPrinterMetrics();
                LayoutMarkedPaper();
            } else if (AllJobsSameSize()) {
                LayoutGrid();
            } else {
                LayoutPacked();
            }
        }
    } catch (...) {
        // The pages stay usable: one empty page, and the views hear of it.
        m_pages.clear();
        m_pages.emplace_back();
        Broadcast(std::make_unique<NMakeUpChanged>());
        throw;
    }
    if (m_pages.empty())
        m_pages.emplace_back();
    Broadcast(std::make_unique<NMakeUpChanged>());
}

bool TMakeUp::HasSizeMismatch() const {
    if (!m_usePreCutPaper || !m_paperMark)
        return false;
    for (const TMakeUpPage& page : m_pages) {
        for (const TMakeUpCardSlot& slot : page.Slots()) {
            // Pages can lag behind the jobs, for example when a recipient asks during RefreshJobs
            // after a job was deleted, so an index outside the list is passed over.
            if (slot.JobIndex < 0 || slot.JobIndex >= m_jobs.Count())
                continue;
            const TMakeUpJob& job = m_jobs.GetJob(slot.JobIndex);
            // A turned slot already has its sides swapped: with equal resolutions, a 50 x 90 card
            // on a 90 x 50 cell has a 50 x 90 slot and matches. An 85 x 50 card there gets the
            // full 90 and differs.
            if (slot.Width != MmToPixels(job.Width, m_metrics.DpiX) ||
                slot.Height != MmToPixels(job.Height, m_metrics.DpiY))
                return true;
        }
    }
    return false;
}

// ---- Saving and opening ------------------------------------------------------------

void TMakeUp::SaveAs(const QString& name) {
    const QString newName = oneLine(name);
    bool writeDue = false;
    if (m_folder.isEmpty() || !IsExistingFolder(m_folder)) {
        // A first save, or the saved folder went away: a new folder.
        const QString parent = GetStorageFolder(skMakeUps);
        const QString folder =
            QDir::isAbsolutePath(parent) ? CreateUniqueSubfolder(parent, newName, kFolderExtension) : QString();
        if (folder.isEmpty() || !IsExistingFolder(folder))
            throw EFOpenError(sMakeUpFolderNotCreated().arg(parent));
        // Folder and name are taken only once the folder exists, so a failure to make it leaves
        // both as they were.
        m_folder = folder;
        m_name = newName;
        // The new folder holds no file yet, so one is written even when nothing is marked as
        // modified.
        writeDue = true;
    } else if (newName != m_name) {
        // An empty result keeps the present folder, yet the name inside the file still changes.
        const QString renamed = RenameToUniqueName(m_folder, newName);
        if (!renamed.isEmpty())
            m_folder = renamed;
        m_name = newName;
        writeDue = true;
    }
    if (writeDue || IsModified())
        WriteMakeUpFile();
}

void TMakeUp::WriteMakeUpFile() {
    TStringList lines;
    lines.Add(kNameKey + QLatin1Char('=') + m_name);
    lines.Add(kUseMarkKey + QLatin1Char('=') + BoolToText(m_usePreCutPaper));
    lines.Add(kMarkFileKey + QLatin1Char('=') + (m_paperMark ? m_paperMark->FileName : QString()));
    // SaveToStrings clears the jobs' mark before anything reaches the disk, so the old value is
    // kept to put back if the write fails.
    const bool jobsModified = m_jobs.Modified();
    m_jobs.SaveToStrings(lines);
    try {
        lines.SaveToFile(GetMakeUpFilePath());
    } catch (...) {
        m_jobs.SetModified(jobsModified);
        throw;
    }
    m_paperModified = false;
}

void TMakeUp::LoadFromFolder(const QString& folder) {
    Clear();
    // Whatever happens below, nothing links this set-up to the one before.
    DetachFromFolder();
    const QString path = RemoveTrailingBackslash(folder);
    if (!IsExistingFolder(path))
        return;
    TStringList file;
    // Read into a local list before the folder is taken: a failure here leaves the set-up without
    // folder, name or jobs, so a later save makes a new folder.
    file.LoadFromFile(AddTrailingBackslash(path) + kFileName);

    m_folder = path;
    m_name = file.Value(kNameKey);
    m_usePreCutPaper = TextToBool(file.Value(kUseMarkKey), false);
    QString markFile = file.Value(kMarkFileKey);
    markFile.replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_paperMark = markFile.isEmpty() ? nullptr : LoadPaperMark(markFile);
    m_jobs.LoadFromStrings(file);
    // The paper members were set directly from the file, so no paper change is pending.
    m_paperModified = false;

    // Announced only when name, paper and jobs are all in place, so recipients see the whole
    // set-up; the layout then runs once instead of once per job.
    for (int i = 0; i < m_jobs.Count(); ++i)
        Broadcast(std::make_unique<NMakeUpAddCardToJobs>(m_jobs.GetFolder(i)));
    Recalculate();
}

// ---- The current set-up ------------------------------------------------------------

// The set-up is one of the process-wide objects: it ends with the program's
// run, not with the process.
using TCurrentMakeUp = TProcessObject<TMakeUp>;

TMakeUp* GetMakeUp() {
    // Null until a set-up is installed, so callers have to test the result.
    return TCurrentMakeUp::Made() ? &TCurrentMakeUp::Get() : nullptr;
}

TMakeUp& CreateMakeUp() {
    // The new set-up is fully built before Install is entered, so an exception from its
    // constructor leaves the current one in place.
    TCurrentMakeUp::Install(std::make_unique<TMakeUp>());
    return TCurrentMakeUp::Get();
}

void FreeMakeUp() {
    TCurrentMakeUp::End();
}
