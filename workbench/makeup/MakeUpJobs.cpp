/*
 * Holds the jobs in the order they were added, with a mark for unsaved changes. New jobs pass
 * through IndexOf first, which keeps one job per folder. SaveToStrings and LoadFromStrings convert
 * between the list and the job lines, with ReadMakeUpCardInfo filling in the name and size that
 * the lines leave out.
 */
#include "MakeUpJobs.h"

#include "foundation/files/StringList.h"
#include "foundation/files/lib_Files.h"
#include "foundation/lib_StrConvert.h"
#include "model/StoragePathEncoding.h"
#include "platform/Errors.h"

#include <algorithm>

void TMakeUpJobList::SetQuantity(int index, int quantity) {
    m_jobs.at(size_t(index)).Quantity = quantity;
    m_modified = true;
}

int TMakeUpJobList::IndexOf(const QString& cardFolder) const {
    const auto it = std::find_if(m_jobs.begin(), m_jobs.end(),
                                 [&](const TMakeUpJob& job) { return job.Folder == cardFolder; });
    return it == m_jobs.end() ? -1 : int(it - m_jobs.begin());
}

void TMakeUpJobList::Delete(int index) {
    Check(index >= 0 && index < Count(), "a job deleted is in the list");
    m_jobs.erase(m_jobs.begin() + index);
    m_modified = true;
}

bool TMakeUpJobList::AddCard(const TMakeUpCardInfo& card) {
    if (IndexOf(card.Folder) >= 0)
        return false;
    m_jobs.push_back({card.Folder, card.Name, card.Width, card.Height, 1});
    m_modified = true;
    return true;
}

bool TMakeUpJobList::AddPath(const QString& cardFolder, int quantity) {
    // Trimmed before the lookup, because the key is compared as plain text and an untrimmed path
    // would miss its existing job.
    const QString folder = RemoveTrailingBackslash(cardFolder);
    if (IndexOf(folder) >= 0)
        return false;
    const std::optional<TMakeUpCardInfo> card = ReadMakeUpCardInfo(folder);
    if (!card)
        return false;
    m_jobs.push_back({folder, card->Name, card->Width, card->Height, quantity});
    m_modified = true;
    return true;
}

void TMakeUpJobList::Refresh(const std::function<void(int index)>& beforeDelete) {
    // Backwards, so deleting job i does not shift the ones still to be visited.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!IsExistingFolder(m_jobs[size_t(i)].Folder)) {
            if (beforeDelete)
                beforeDelete(i);
            Delete(i);
            continue;
        }
        const std::optional<TMakeUpCardInfo> card = ReadMakeUpCardInfo(m_jobs[size_t(i)].Folder);
        if (!card)
            continue;
        TMakeUpJob& job = m_jobs[size_t(i)];
        // A new name is taken without setting the mark, as the job lines do not hold it and the
        // layout goes by size.
        if (job.Width != card->Width || job.Height != card->Height)
            m_modified = true;
        job.Width = card->Width;
        job.Height = card->Height;
        job.Name = card->Name;
    }
}

void TMakeUpJobList::SaveToStrings(TStringList& lines) {
    for (const TMakeUpJob& job : m_jobs)
        lines.Add(FormatText("<%d>%s", job.Quantity, EncodeStoragePath(job.Folder)));
    m_modified = false;
}

void TMakeUpJobList::LoadFromStrings(const TStringList& lines) {
    for (const QString& line : lines.Lines()) {
        if (!line.startsWith(QLatin1Char('<')))
            continue;
        // The first ">" ends the quantity: in "<2>>Works/A" it is at index 2, so "2" is the number
        // and ">Works/A" goes to the decoder.
        const qsizetype close = line.indexOf(QLatin1Char('>'));
        if (close < 0)
            continue;
        // "<25000>" gives 10000 and "<x>" gives 1; a zero or negative number passes through and
        // prints nothing.
        const int quantity = std::min(TextToInt(line.mid(1, close - 1), 1), kMaxQuantity);
        AddPath(DecodeStoragePath(line.mid(close + 1)), quantity);
    }
    m_modified = true;
}
