/*
 * Keeps decoded pictures in memory, found by purpose, file suffix and file bytes, so equal files
 * share one decoding. The first Get for a key decodes outside the lock while others wait on its
 * shared future; Keep then enters the result in the use list, or Forget drops a failure. Trim
 * evicts from the old end of that list. While a THold lives, pictures fetched are marked held and
 * the budget may grow to fit them. m_mutex guards the entries, the list and the counters.
 */
#include "DecodedPictures.h"

#include "platform/codecs/FileBytes.h"

#include <QFileInfo>

#include <unistd.h>

#include <algorithm>
#include <tuple>

namespace {

// Enough for a few photographs of a camera decoded at full size.
constexpr qsizetype kSharedBudget = qsizetype(160) << 20;

// What the pictures of one card may hold: a quarter of the machine's memory.
qsizetype MostSharedBytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 when it cannot tell, and the plain budget then serves as the limit.
    if (pages <= 0 || pageSize <= 0)
        return kSharedBudget;
    return qsizetype(pages) * qsizetype(pageSize) / 4;
}

qsizetype PictureBytes(const TFastDIB& picture) {
    // Uses the stride, so padding at the row ends is counted too.
    return qsizetype(picture.Stride()) * picture.Height() + qsizetype(sizeof(TFastDIB));
}

} // namespace

TDecodedPictures::TDecodedPictures(qsizetype budgetBytes, qsizetype mostBytes)
    : m_budget(budgetBytes), m_most(std::max(budgetBytes, mostBytes)) {}

TDecodedPictures& TDecodedPictures::Shared() {
    static TDecodedPictures pictures(kSharedBudget, MostSharedBytes());
    return pictures;
}

qsizetype TDecodedPictures::BudgetFor(qsizetype heldBytes, qsizetype budgetBytes, qsizetype mostBytes) {
    // With a budget of 160 MB and a most of 2048 MB, 0 held gives 160, 500 gives 500 and 3000
    // gives 2048. The inner max keeps the bounds in order, as std::clamp requires.
    return std::clamp(heldBytes, budgetBytes, std::max(budgetBytes, mostBytes));
}

// Holds may overlap and are only counted. The cache must outlive them, as the destructor calls
// back into it.
TDecodedPictures::THold::THold(TDecodedPictures& pictures) : m_pictures(pictures) {
    const std::lock_guard lock(m_pictures.m_mutex);
    ++m_pictures.m_holds;
}

TDecodedPictures::THold::~THold() {
    m_pictures.EndHold();
}

// Called with the mutex locked. The held flag ensures that a picture fetched repeatedly adds its
// bytes only once.
void TDecodedPictures::Hold(Entry& entry) {
    if (m_holds == 0 || entry.held)
        return;
    entry.held = true;
    m_heldBytes += entry.bytes;
}

void TDecodedPictures::EndHold() {
    const std::lock_guard lock(m_mutex);
    // Held marks do not belong to a particular hold, so they stay until the last one ends.
    if (--m_holds > 0)
        return;
    for (auto& [key, entry] : m_entries)
        entry.held = false;
    m_heldBytes = 0;
    Trim();
}

bool TDecodedPictures::Key::operator<(const Key& other) const {
    // Sizes first: files of other sizes never compare their bytes.
    return std::forward_as_tuple(purpose, fileBytes.size(), kind, fileBytes) <
           std::forward_as_tuple(other.purpose, other.fileBytes.size(), other.kind, other.fileBytes);
}

TDecodedPictures::Picture TDecodedPictures::Get(const QString& path, int purpose, const Decoder& decode) {
    // The file is read on every call, so a changed file gets a new key instead of an old picture.
    // Reading happens before the lock is taken.
    Key key{purpose, QFileInfo(path).suffix().toLower(), ReadFileBytes(path)};
    std::promise<Picture> promise;
    std::shared_future<Picture> kept;
    uint64_t id = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(key);
        if (found != m_entries.end()) {
            // Zero bytes marks an entry still being decoded. It is not in the use list yet, so
            // there is nothing to move to the front.
            if (found->second.bytes > 0) {
                m_uses.splice(m_uses.begin(), m_uses, found->second.use);
                Hold(found->second);
            }
            kept = found->second.picture;
        } else {
            id = ++m_clock;
            m_entries.emplace(key, Entry{promise.get_future().share(), id, 0, m_uses.end()});
        }
    }
    // Waiting must happen without the lock, since the decoding thread needs it in Keep or Forget.
    if (kept.valid())
        return kept.get(); // raises what the decoding raised

    try {
        Picture picture = std::make_shared<const TFastDIB>(decode(path));
        // Waiters are served before the bookkeeping, and get the picture even when Keep decides
        // not to store it.
        promise.set_value(picture);
        Keep(key, id, picture);
        return picture;
    } catch (...) {
        promise.set_exception(std::current_exception());
        Forget(key, id);
        throw;
    }
}

void TDecodedPictures::Keep(const Key& key, uint64_t id, const Picture& picture) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(key);
    if (found == m_entries.end() || found->second.id != id)
        return; // dropped or replaced meanwhile
    // The map key holds the file's bytes as well, so they count against the budget.
    const qsizetype bytes = PictureBytes(*picture) + key.fileBytes.size();
    const qsizetype held = m_holds > 0 ? m_heldBytes + bytes : 0;
    // Without a hold, a 200 MB picture exceeds a 160 MB budget and is not kept, rather than
    // pushing out all others. Under a hold its own size raises the budget, up to the most.
    if (bytes > BudgetFor(held, m_budget, m_most)) {
        m_entries.erase(found);
        return;
    }
    found->second.bytes = bytes;
    // The list stores the address of the map's own key, which stays valid until that entry is
    // erased.
    found->second.use = m_uses.insert(m_uses.begin(), &found->first);
    m_keptBytes += bytes;
    // Marked before trimming, so that the new picture is not taken in the pass for those not held.
    Hold(found->second);
    Trim();
}

void TDecodedPictures::Forget(const Key& key, uint64_t id) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(key);
    if (found != m_entries.end() && found->second.id == id)
        m_entries.erase(found); // a failed decoding is not kept
}

// The least recently used decoded pictures go until the rest fit the budget:
// those not held first, then, when even the held ones are more than the
// most, the held ones.
void TDecodedPictures::Trim() {
    for (const bool dropHeld : {false, true}) {
        // Goes from the least recently used end towards the front, stopping as soon as the rest
        // fits.
        for (auto use = m_uses.end(); m_keptBytes > Budget() && use != m_uses.begin();) {
            --use;
            const auto entry = m_entries.find(**use);
            if (entry->second.held && !dropHeld)
                continue;
            m_keptBytes -= entry->second.bytes;
            if (entry->second.held)
                m_heldBytes -= entry->second.bytes;
            // The list item goes before the map entry whose key it points to. erase returns the
            // position after it, so the next step back reaches the next newer picture.
            use = m_uses.erase(use);
            m_entries.erase(entry);
        }
    }
}

void TDecodedPictures::Clear() {
    const std::lock_guard lock(m_mutex);
    // Decodings in progress keep their entries, so their waiters are served.
    for (const Key* key : m_uses)
        m_entries.erase(*key);
    m_uses.clear();
    m_keptBytes = 0;
    m_heldBytes = 0;
}

qsizetype TDecodedPictures::KeptBytes() const {
    const std::lock_guard lock(m_mutex);
    // Decodings in progress are not included, as their size is added only in Keep.
    return m_keptBytes;
}
