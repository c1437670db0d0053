#include "DecodedPictures.h"

#include "platform/codecs/FileBytes.h"

#include <QFileInfo>

#include <tuple>

namespace {

// Enough for a few photographs of a camera decoded at full size.
constexpr qsizetype kSharedBudget = qsizetype(160) << 20;

qsizetype PictureBytes(const TFastDIB& picture) {
    return qsizetype(picture.Stride()) * picture.Height() + qsizetype(sizeof(TFastDIB));
}

} // namespace

TDecodedPictures::TDecodedPictures(qsizetype budgetBytes) : m_budget(budgetBytes) {}

TDecodedPictures& TDecodedPictures::Shared() {
    static TDecodedPictures pictures(kSharedBudget);
    return pictures;
}

bool TDecodedPictures::Key::operator<(const Key& other) const {
    // Sizes first: files of other sizes never compare their bytes.
    return std::forward_as_tuple(purpose, fileBytes.size(), kind, fileBytes) <
           std::forward_as_tuple(other.purpose, other.fileBytes.size(), other.kind, other.fileBytes);
}

TDecodedPictures::Picture TDecodedPictures::Get(const QString& path, int purpose, const Decoder& decode) {
    Key key{purpose, QFileInfo(path).suffix().toLower(), ReadFileBytes(path)};
    std::promise<Picture> promise;
    std::shared_future<Picture> kept;
    uint64_t id = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(key);
        if (found != m_entries.end()) {
            if (found->second.bytes > 0)
                m_uses.splice(m_uses.begin(), m_uses, found->second.use);
            kept = found->second.picture;
        } else {
            id = ++m_clock;
            m_entries.emplace(key, Entry{promise.get_future().share(), id, 0, m_uses.end()});
        }
    }
    if (kept.valid())
        return kept.get(); // raises what the decoding raised

    try {
        Picture picture = std::make_shared<const TFastDIB>(decode(path));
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
    const qsizetype bytes = PictureBytes(*picture) + key.fileBytes.size();
    if (bytes > m_budget) {
        m_entries.erase(found);
        return;
    }
    found->second.bytes = bytes;
    found->second.use = m_uses.insert(m_uses.begin(), &found->first);
    m_keptBytes += bytes;
    Trim();
}

void TDecodedPictures::Forget(const Key& key, uint64_t id) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_entries.find(key);
    if (found != m_entries.end() && found->second.id == id)
        m_entries.erase(found); // a failed decoding is not kept
}

// The least recently used decoded pictures go until the rest fit the budget.
void TDecodedPictures::Trim() {
    while (m_keptBytes > m_budget && !m_uses.empty()) {
        const auto oldest = m_entries.find(*m_uses.back());
        m_uses.pop_back();
        m_keptBytes -= oldest->second.bytes;
        m_entries.erase(oldest);
    }
}

void TDecodedPictures::Clear() {
    const std::lock_guard lock(m_mutex);
    // Decodings in progress keep their entries, so their waiters are served.
    for (const Key* key : m_uses)
        m_entries.erase(*key);
    m_uses.clear();
    m_keptBytes = 0;
}

qsizetype TDecodedPictures::KeptBytes() const {
    const std::lock_guard lock(m_mutex);
    return m_keptBytes;
}
