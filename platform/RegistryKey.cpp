/*
 * Each key holds its values and sub-keys in vectors in creation order, and beside each vector a
 * hash from case-folded name to position. A lookup goes through the hash to the vector, so adding
 * or deleting must change both together. The path methods walk down one level at a time through
 * the single-key methods, on parts that come from splitting a key path.
 */
#include "RegistryKey.h"

#include "Errors.h"

#include <optional>
#include <utility>

namespace {

QString folded(QStringView name) {
    return name.toString().toCaseFolded();
}

// A template because the index type is private to RegistryKey and cannot be named here. It gives
// the position by value, so callers can still use it after the index has changed.
template <typename Index>
std::optional<size_t> lookUp(const Index& index, QStringView name) {
    const auto it = index.constFind(folded(name));
    return it == index.constEnd() ? std::nullopt : std::optional<size_t>(*it);
}

} // namespace

// Closes the gap a deletion leaves: with names at 0, 1 and 2, removing the one at 1 moves the last
// from 2 to 1. This visits the whole index, so a deletion costs more than a lookup.
void RegistryKey::removeFromIndex(NameIndex& index, const QString& name, size_t at) {
    index.remove(folded(name));
    for (auto it = index.begin(); it != index.end(); ++it)
        if (*it > at)
            --*it;
}

QString RegistryValue::text() const {
    const QString* text = std::get_if<QString>(&m_data);
    return text ? *text : QString();
}

int32_t RegistryValue::integer() const {
    const int32_t* number = std::get_if<int32_t>(&m_data);
    return number ? *number : 0;
}

QByteArray RegistryValue::binary() const {
    const QByteArray* bytes = std::get_if<QByteArray>(&m_data);
    return bytes ? *bytes : QByteArray();
}

// The pointer leads into the vector, so adding or deleting a value of this key can invalidate it.
const RegistryValue* RegistryKey::value(QStringView name) const {
    const auto at = lookUp(m_valueIndex, name);
    return at ? &m_values[*at].second : nullptr;
}

void RegistryKey::setValue(const QString& name, RegistryValue value) {
    if (const auto at = lookUp(m_valueIndex, name)) {
        m_values[*at].second = std::move(value);
        return;
    }
    m_valueIndex.insert(folded(name), m_values.size());
    m_values.emplace_back(name, std::move(value));
}

bool RegistryKey::deleteValue(QStringView name) {
    const auto at = lookUp(m_valueIndex, name);
    if (!at)
        return false;
    // Must come before the erase, which destroys the name passed here by reference.
    removeFromIndex(m_valueIndex, m_values[*at].first, *at);
    m_values.erase(m_values.begin() + ptrdiff_t(*at));
    return true;
}

QStringList RegistryKey::valueNames() const {
    QStringList names;
    names.reserve(qsizetype(m_values.size()));
    for (const auto& [name, value] : m_values)
        names.append(name);
    return names;
}

const RegistryKey* RegistryKey::subKey(QStringView name) const {
    const auto at = lookUp(m_subKeyIndex, name);
    return at ? &m_subKeys[*at] : nullptr;
}

RegistryKey* RegistryKey::subKey(QStringView name) {
    // Without as_const this overload would call itself.
    return const_cast<RegistryKey*>(std::as_const(*this).subKey(name));
}

RegistryKey& RegistryKey::createSubKey(const QString& name) {
    Check(IsValidRegistryKeyName(name), "a key name is one plain part of a key path");
    if (RegistryKey* existing = subKey(name))
        return *existing;
    m_subKeyIndex.insert(folded(name), m_subKeys.size());
    return m_subKeys.emplace_back(name);
}

bool RegistryKey::deleteSubKey(QStringView name) {
    const auto at = lookUp(m_subKeyIndex, name);
    if (!at)
        return false;
    removeFromIndex(m_subKeyIndex, m_subKeys[*at].name(), *at);
    m_subKeys.erase(m_subKeys.begin() + ptrdiff_t(*at));
    return true;
}

QStringList RegistryKey::subKeyNames() const {
    QStringList names;
    names.reserve(qsizetype(m_subKeys.size()));
    for (const RegistryKey& key : m_subKeys)
        names.append(key.name());
    return names;
}

const RegistryKey* RegistryKey::find(const QStringList& path) const {
    const RegistryKey* key = this;
    for (const QString& part : path) {
        key = key->subKey(part);
        if (!key)
            return nullptr;
    }
    return key;
}

RegistryKey* RegistryKey::find(const QStringList& path) {
    return const_cast<RegistryKey*>(std::as_const(*this).find(path));
}

RegistryKey& RegistryKey::createPath(const QStringList& path) {
    RegistryKey* key = this;
    // Each step grows only the list inside the key just reached, never the list holding that key,
    // so the pointer stays valid.
    for (const QString& part : path)
        key = &key->createSubKey(part);
    return *key;
}

bool RegistryKey::deletePath(QStringList path) {
    if (path.isEmpty())
        return false;
    const QString last = path.takeLast();
    // The parent does the deletion because it owns the list and the index; for "\A\B" that is the
    // key at "A".
    RegistryKey* parent = find(path);
    return parent && parent->deleteSubKey(last);
}

QStringList RegistryPath(QStringView keyPath) {
    QStringList parts;
    qsizetype start = 0;
    // Runs one past the last character so that the end closes the final part. "\Software\Quillon"
    // gives nothing at 0, "Software" at 9 and "Quillon" at 17.
    for (qsizetype i = 0; i <= keyPath.size(); ++i) {
        if (i == keyPath.size() || keyPath[i] == u'\\' || keyPath[i] == u'/') {
            if (i > start)
                parts.append(keyPath.mid(start, i - start).toString());
            start = i + 1;
        }
    }
    return parts;
}

// Refuses the same two separators that RegistryPath splits at; a name holding one could not be
// reached by a path.
bool IsValidRegistryKeyName(QStringView name) {
    return !name.isEmpty() && !name.contains(u'\\') && !name.contains(u'/');
}
