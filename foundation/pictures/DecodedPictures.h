#pragma once
// The pictures decoded last, kept for the renderings that follow: a card view
// renders its picture element again at every change of an effect, and a sheet
// of cards renders the same picture for every card on it.
//
// A picture is found again by the bytes of its file, the kind of file its
// name gives and the purpose it was decoded for: a file written again
// (whenever, however) is decoded again, and files with the same bytes share
// one picture, wherever they lie (every picture element keeps a copy of its
// file of its own, so a card with a logo a hundred times holds a hundred
// equal files). Reading the file to compare costs a small part of decoding it.
//
// Pictures are kept up to a budget of bytes, the least recently used going
// first; a picture larger than the whole budget is not kept. A picture handed
// out stays valid while its holder keeps it, whatever the cache drops.
//
// A card may need more pictures than the budget holds, each of them several
// times. While a card renders (a THold is open) every picture handed out is
// held until the rendering ends, and the budget grows to what is held, up to
// a limit: each file is then decoded once, however many pictures the card
// has. When the last hold ends the budget is the ordinary one again and the
// least recently used pictures go until the rest fit it. Holds overlapping
// on several threads count as one that lasts until the last of them ends.
//
// Safe to use from every thread; a picture several threads ask for at once is
// decoded once, the others waiting for it.

#include "platform/Bitmap.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <future>
#include <list>
#include <map>
#include <memory>
#include <mutex>

class TDecodedPictures {
public:
    using Picture = std::shared_ptr<const TFastDIB>;
    // Decodes the file at the path; raises for a file it cannot decode.
    using Decoder = std::function<TFastDIB(const QString& path)>;

    // Keeps budgetBytes; while a hold is open, up to mostBytes (never less
    // than budgetBytes) of the pictures held.
    explicit TDecodedPictures(qsizetype budgetBytes, qsizetype mostBytes = 0);
    TDecodedPictures(const TDecodedPictures&) = delete;
    TDecodedPictures& operator=(const TDecodedPictures&) = delete;

    // The picture the decoder makes of the file for this purpose: the one kept
    // when the file's bytes are those it was decoded from, else a new one.
    // Raises what the decoder raises (nothing is kept then), and what
    // ReadFileBytes raises for a file that cannot be read.
    Picture Get(const QString& path, int purpose, const Decoder& decode);

    // Every picture handed out while the hold lives is kept until the last
    // open hold ends, the budget growing to hold them (see above).
    class THold {
    public:
        explicit THold(TDecodedPictures& pictures);
        ~THold();
        THold(const THold&) = delete;
        THold& operator=(const THold&) = delete;

    private:
        TDecodedPictures& m_pictures;
    };

    // The budget while heldBytes are held: what is held, but no less than the
    // ordinary budget and no more than the most.
    static qsizetype BudgetFor(qsizetype heldBytes, qsizetype budgetBytes, qsizetype mostBytes);

    // Drops every picture kept.
    void Clear();
    // The bytes kept: pictures and the file bytes they were decoded from.
    qsizetype KeptBytes() const;

    // The program's one cache, for the pictures of picture elements.
    static TDecodedPictures& Shared();

private:
    struct Key {
        int purpose = 0;
        QString kind;         // the file name's extension, lower case
        QByteArray fileBytes; // what the picture was decoded from
        bool operator<(const Key& other) const;
    };
    // The keys of the decoded entries, the most recently used first.
    using Uses = std::list<const Key*>;
    struct Entry {
        std::shared_future<Picture> picture;
        uint64_t id = 0;     // which decoding made the entry
        qsizetype bytes = 0; // 0 while the picture is being decoded
        Uses::iterator use;  // its place in the order of use, once decoded
        bool held = false;   // handed out while a hold is open
    };

    void Keep(const Key& key, uint64_t id, const Picture& picture);
    void Forget(const Key& key, uint64_t id);
    void Hold(Entry& entry);
    void EndHold();
    void Trim();
    qsizetype Budget() const { return BudgetFor(m_heldBytes, m_budget, m_most); }

    const qsizetype m_budget;
    const qsizetype m_most;
    mutable std::mutex m_mutex;
    std::map<Key, Entry> m_entries;
    Uses m_uses;
    qsizetype m_keptBytes = 0;
    int m_holds = 0;          // holds open
    qsizetype m_heldBytes = 0; // the bytes of the decoded entries held
    uint64_t m_clock = 0;
};
