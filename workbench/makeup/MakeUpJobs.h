#pragma once
// The jobs of a page set-up: one per card, with the number of copies to print.
//
// A job is keyed by its card's folder (compared exactly, letter case included)
// and keeps a copy of the card's name and size. The list remembers whether it
// differs from what was last written (modified).
//
// Job lines, as the makeup file keeps them: "<" quantity ">" followed by the
// card folder encoded for the storage (EncodeStoragePath: ">" and the path
// inside the storage, or "<" and an absolute path), so a card in the storage
// gives "<2>>Works/My card.card/Source".

#include "MakeUpCardInfo.h"

#include <QString>

#include <functional>
#include <vector>

class TStringList;

struct TMakeUpJob {
    QString Folder;    // the card element's folder: the key of the job
    QString Name;
    double Width = 0;  // mm
    double Height = 0; // mm
    int Quantity = 1;  // copies; 0 or less prints none
};

class TMakeUpJobList {
public:
    // The most copies a job read from a file may ask for; a larger number is damage.
    static constexpr int kMaxQuantity = 10000;

    int Count() const { return int(m_jobs.size()); }
    const TMakeUpJob& GetJob(int index) const { return m_jobs.at(size_t(index)); }
    const QString& GetFolder(int index) const { return GetJob(index).Folder; }
    int GetQuantity(int index) const { return GetJob(index).Quantity; }
    void SetQuantity(int index, int quantity);
    // The index of the job of that card folder, or -1.
    int IndexOf(const QString& cardFolder) const;
    void Delete(int index);

    // A new job of the card with one copy, unless the card already has one.
    // True when it was added.
    bool AddCard(const TMakeUpCardInfo& card);
    // A new job of the card stored in the folder, unless it already has one or
    // the folder holds no card (a folder that is gone is never created). True
    // when it was added.
    bool AddPath(const QString& cardFolder, int quantity);

    // Walks the jobs from the last to the first: a job whose card folder is gone
    // is deleted (beforeDelete hears of it first); the others take their card's
    // current name and size, and a changed size marks the list modified. A card
    // that cannot be read keeps its job as it is. Never clears the mark.
    void Refresh(const std::function<void(int index)>& beforeDelete = {});

    // Appends one job line per job and clears the mark.
    void SaveToStrings(TStringList& lines);
    // Adds a job for every job line ("<" first, a ">" after the quantity); other
    // lines are ignored. A quantity that is no number reads as 1. Marks the
    // list modified.
    void LoadFromStrings(const TStringList& lines);

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

private:
    std::vector<TMakeUpJob> m_jobs;
    bool m_modified = false;
};
