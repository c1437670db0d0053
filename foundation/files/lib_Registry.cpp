#include "lib_Registry.h"

#include <cstring>
#include <optional>

namespace {

// A stored count above this is damage, not a list: reading it would make
// millions of empty lines.
constexpr int kMaxListCount = 100000;

const QString kCount = QStringLiteral("Count");

struct ValueRead {
    bool keyOpened = false;
    std::optional<RegistryValue> value;
};

// Opens the key as every single-value read does, creating it when missing, and
// reads one value from it.
ValueRead readValue(RegistryRoot root, const QString& keyPath, const QString& name) {
    try {
        RegistryHive hive(root);
        const RegistryKey stored = hive.read();
        if (const RegistryKey* key = stored.find(RegistryPath(keyPath))) {
            const RegistryValue* value = key->value(name);
            return {true, value ? std::optional(*value) : std::nullopt};
        }
        return {hive.createKey(keyPath), std::nullopt};
    } catch (...) {
        // An unreadable store reads as a key that could not be opened: every
        // caller then takes its default, as a missing setting would.
        return {};
    }
}

void writeValue(RegistryRoot root, const QString& keyPath, const QString& name, const RegistryValue& value) {
    try {
        RegistryHive(root).setValue(keyPath, name, value);
    } catch (...) {
        // A setting that cannot be stored is asked again next time; the
        // program goes on with the value it holds.
    }
}

// The number n of a value called name + n, written as QString::number writes it.
std::optional<qint64> listIndex(const QString& valueName, const QString& name) {
    if (!valueName.startsWith(name, Qt::CaseInsensitive))
        return std::nullopt;
    const QString suffix = valueName.mid(name.size());
    bool ok = false;
    const qint64 index = suffix.toLongLong(&ok);
    if (!ok || QString::number(index) != suffix)
        return std::nullopt;
    return index;
}

// Deletes a stored list from its key; false when its count is missing.
bool deleteList(RegistryKey& key, const QString& name) {
    const RegistryValue* countValue = key.value(name + kCount);
    if (!countValue || countValue->type() != RegistryValue::Type::Integer)
        return false;
    const qint64 count = countValue->integer();
    key.deleteValue(name + kCount);
    for (const QString& valueName : key.valueNames()) {
        const auto index = listIndex(valueName, name);
        if (index && *index >= 0 && *index < count)
            key.deleteValue(valueName);
    }
    for (qint64 index = count; key.deleteValue(name + QString::number(index)); ++index) {
    }
    return true;
}

} // namespace

bool ReadRegistryBool(RegistryRoot root, const QString& key, const QString& name, bool defaultValue) {
    const ValueRead read = readValue(root, key, name);
    if (!read.value || read.value->type() != RegistryValue::Type::Integer)
        return defaultValue;
    return read.value->integer() != 0;
}

void WriteRegistryBool(RegistryRoot root, const QString& key, const QString& name, bool value) {
    writeValue(root, key, name, RegistryValue::fromInteger(value ? 1 : 0));
}

int ReadRegistryInteger(RegistryRoot root, const QString& key, const QString& name, int defaultValue) {
    const ValueRead read = readValue(root, key, name);
    if (!read.value || read.value->type() != RegistryValue::Type::Integer)
        return defaultValue;
    return read.value->integer();
}

void WriteRegistryInteger(RegistryRoot root, const QString& key, const QString& name, int value) {
    writeValue(root, key, name, RegistryValue::fromInteger(value));
}

QString ReadRegistryString(RegistryRoot root, const QString& key, const QString& name, const QString& defaultValue) {
    const ValueRead read = readValue(root, key, name);
    if (!read.keyOpened)
        return defaultValue;
    if (!read.value)
        return QString();
    if (read.value->type() != RegistryValue::Type::Text)
        return defaultValue;
    return read.value->text();
}

void WriteRegistryString(RegistryRoot root, const QString& key, const QString& name, const QString& text) {
    writeValue(root, key, name, RegistryValue::fromText(text));
}

bool ReadRegistryBinary(RegistryRoot root, const QString& key, const QString& name, void* buffer, qsizetype size) {
    if (size < 0 || (!buffer && size > 0))
        return false;
    const ValueRead read = readValue(root, key, name);
    if (!read.value || read.value->type() != RegistryValue::Type::Binary)
        return false;
    const QByteArray bytes = read.value->binary();
    if (bytes.size() != size)
        return false;
    if (size > 0)
        std::memcpy(buffer, bytes.constData(), size_t(size));
    return true;
}

void WriteRegistryBinary(RegistryRoot root, const QString& key, const QString& name, const void* buffer,
                         qsizetype size) {
    if (size < 0 || (!buffer && size > 0))
        return;
    writeValue(root, key, name,
               RegistryValue::fromBinary(QByteArray(static_cast<const char*>(buffer), size)));
}

void ReadRegistryStringList(QStringList& list, const QString& key, const QString& name) {
    list.clear();
    try {
        const RegistryKey stored = RegistryHive(RegistryRoot::CurrentUser).read();
        const RegistryKey* listKey = stored.find(RegistryPath(key));
        if (!listKey)
            return;
        const RegistryValue* count = listKey->value(name + kCount);
        if (!count || count->type() != RegistryValue::Type::Integer || count->integer() > kMaxListCount)
            return;
        QStringList items;
        for (int i = 0; i < count->integer(); ++i) {
            const RegistryValue* item = listKey->value(name + QString::number(i));
            if (item && item->type() != RegistryValue::Type::Text)
                return;
            items.append(item ? item->text() : QString());
        }
        list = items;
    } catch (...) {
        // An unreadable list reads as an empty one, as a missing list does.
        list.clear();
    }
}

void WriteRegistryStringList(const QStringList& list, const QString& key, const QString& name) {
    try {
        const QStringList path = RegistryPath(key);
        RegistryHive(RegistryRoot::CurrentUser).update([&](RegistryKey& root) {
            RegistryKey& listKey = root.createPath(path);
            deleteList(listKey, name);
            listKey.setValue(name + kCount, RegistryValue::fromInteger(int32_t(list.size())));
            for (qsizetype i = 0; i < list.size(); ++i)
                listKey.setValue(name + QString::number(i), RegistryValue::fromText(list[i]));
            return true;
        });
    } catch (...) {
        // A list that cannot be stored keeps its former stored items; the
        // program goes on with the list it holds.
    }
}

void DeleteRegistryStringList(const QString& key, const QString& name) {
    try {
        const QStringList path = RegistryPath(key);
        RegistryHive(RegistryRoot::CurrentUser).update([&](RegistryKey& root) {
            RegistryKey* listKey = root.find(path);
            return listKey && deleteList(*listKey, name);
        });
    } catch (...) {
        // A list that cannot be deleted stays stored; it is written anew
        // whole when the program next stores it.
    }
}
