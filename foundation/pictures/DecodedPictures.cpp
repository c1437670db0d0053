#include "DecodedPictures.h"

#include "platform/codecs/FileBytes.h"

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

TDecodedPictures::Picture TDecodedPictures::Get(const QString& path, int purpose, const Decoder& decode) {
    const QByteArray fileBytes = ReadFileBytes(path);
    const Key key(purpose, path);
    std::promise<Picture> promise;
    std::shared_future<Picture> kept;
    uint64_t id = 0;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(key);
        if (found != m_entries.end() && found->second.fileBytes == fileBytes) {
            found->second.lastUse = ++m_clock;
            kept = found->second.picture;
        } else {
            if (found != m_entries.end()) {
                m_keptBytes -= found->second.bytes;
                m_entries.erase(found);
            }
            id = ++m_clock;
            m_entries[key] = Entry{fileBytes, promise.get_future().share(), id, 0, id};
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
    const qsizetype bytes = PictureBytes(*picture) + found->second.fileBytes.size();
    if (bytes > m_budget) {
        m_entries.erase(found);
        return;
    }
    found->second.bytes = bytes;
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
    while (m_keptBytes > m_budget) {
        auto oldest = m_entries.end();
        for (auto e = m_entries.begin(); e != m_entries.end(); ++e) {
            if (e->second.bytes > 0 && (oldest == m_entries.end() || e->second.lastUse < oldest->second.lastUse))
                oldest = e;
        }
        if (oldest == m_entries.end())
            return;
        m_keptBytes -= oldest->second.bytes;
        m_entries.erase(oldest);
    }
}

void TDecodedPictures::Clear() {
    const std::lock_guard lock(m_mutex);
    // Decodings in progress keep their entries, so their waiters are served.
    for (auto e = m_entries.begin(); e != m_entries.end();) {
        if (e->second.bytes > 0)
            e = m_entries.erase(e);
        else
            ++e;
    }
    m_keptBytes = 0;
}

qsizetype TDecodedPictures::KeptBytes() const {
    const std::lock_guard lock(m_mutex);
    return m_keptBytes;
}
