#include "RegistryKey.h"

#include "Errors.h"

#include <algorithm>

namespace {

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

template <typename Values>
auto findValue(Values& values, QStringView name) {
    return std::find_if(values.begin(), values.end(), [&](const auto& entry) { return sameName(entry.first, name); });
}

template <typename Keys>
auto findKey(Keys& keys, QStringView name) {
    return std::find_if(keys.begin(), keys.end(), [&](const RegistryKey& key) { return sameName(key.name(), name); });
}

} // namespace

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

const RegistryValue* RegistryKey::value(QStringView name) const {
    const auto it = findValue(m_values, name);
    return it == m_values.end() ? nullptr : &it->second;
}

void RegistryKey::setValue(const QString& name, RegistryValue value) {
    const auto it = findValue(m_values, name);
    if (it == m_values.end())
        m_values.emplace_back(name, std::move(value));
    else
        it->second = std::move(value);
}

bool RegistryKey::deleteValue(QStringView name) {
    const auto it = findValue(m_values, name);
    if (it == m_values.end())
        return false;
    m_values.erase(it);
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
    const auto it = findKey(m_subKeys, name);
    return it == m_subKeys.end() ? nullptr : &*it;
}

RegistryKey* RegistryKey::subKey(QStringView name) {
    const auto it = findKey(m_subKeys, name);
    return it == m_subKeys.end() ? nullptr : &*it;
}

RegistryKey& RegistryKey::createSubKey(const QString& name) {
    Check(IsValidRegistryKeyName(name), "a key name is one plain part of a key path");
    if (RegistryKey* existing = subKey(name))
        return *existing;
    return m_subKeys.emplace_back(name);
}

bool RegistryKey::deleteSubKey(QStringView name) {
    const auto it = findKey(m_subKeys, name);
    if (it == m_subKeys.end())
        return false;
    m_subKeys.erase(it);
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
    for (const QString& part : path)
        key = &key->createSubKey(part);
    return *key;
}

QStringList RegistryPath(QStringView keyPath) {
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= keyPath.size(); ++i) {
        if (i == keyPath.size() || keyPath[i] == u'\\' || keyPath[i] == u'/') {
            if (i > start)
                parts.append(keyPath.mid(start, i - start).toString());
            start = i + 1;
        }
    }
    return parts;
}

bool IsValidRegistryKeyName(QStringView name) {
    return !name.isEmpty() && !name.contains(u'\\') && !name.contains(u'/');
}
