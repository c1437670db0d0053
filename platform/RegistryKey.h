#pragma once
// The registry in memory: a key holds typed values and sub-keys. Names of keys
// and values are compared without regard to letter case and keep the spelling
// they were created with. Keys and values keep their order of creation.
//
// A key path names a key below another one, its parts separated by "\"
// ("\Software\Quillon\Brindle"); "/" separates parts as well, and empty parts
// (a leading, trailing or doubled separator) are skipped, so the empty path
// names the key itself.
//
// Looking a name up costs the same however many values or sub-keys a key has.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

// One typed value: text, a 32-bit integer or a block of bytes.
class RegistryValue {
public:
    enum class Type { Text, Integer, Binary };

    RegistryValue() = default;
    static RegistryValue fromText(QString text) { return RegistryValue(std::move(text)); }
    static RegistryValue fromInteger(int32_t number) { return RegistryValue(number); }
    static RegistryValue fromBinary(QByteArray bytes) { return RegistryValue(std::move(bytes)); }

    Type type() const { return Type(m_data.index()); }
    // The value as its own type; empty text, 0 or no bytes when it is of another type.
    QString text() const;
    int32_t integer() const;
    QByteArray binary() const;

    friend bool operator==(const RegistryValue&, const RegistryValue&) = default;

private:
    template <typename T>
    explicit RegistryValue(T data) : m_data(std::move(data)) {}

    // Index order follows Type.
    std::variant<QString, int32_t, QByteArray> m_data;
};

class RegistryKey {
public:
    RegistryKey() = default;
    explicit RegistryKey(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }

    // The value of that name, or none.
    const RegistryValue* value(QStringView name) const;
    // Stores the value, replacing one of the same name (whose spelling is kept).
    void setValue(const QString& name, RegistryValue value);
    // Removes the value; false when there was none.
    bool deleteValue(QStringView name);
    QStringList valueNames() const;
    int valueCount() const { return int(m_values.size()); }

    // The sub-key of that name, or none. The pointer is valid until a sub-key
    // of this key is created or deleted.
    const RegistryKey* subKey(QStringView name) const;
    RegistryKey* subKey(QStringView name);
    // The sub-key of that name, created when missing. The name must be valid
    // (IsValidRegistryKeyName).
    RegistryKey& createSubKey(const QString& name);
    // Removes the sub-key with all its values and sub-keys; false when there was none.
    bool deleteSubKey(QStringView name);
    QStringList subKeyNames() const;
    int subKeyCount() const { return int(m_subKeys.size()); }

    // The key at the end of a path below this key (the parts as RegistryPath
    // gives them), or none.
    const RegistryKey* find(const QStringList& path) const;
    RegistryKey* find(const QStringList& path);
    // The key at the end of a path, creating every missing key on the way.
    RegistryKey& createPath(const QStringList& path);
    // Removes the key at the end of a path with all it holds; false when
    // there was none (or the path is empty).
    bool deletePath(QStringList path);

    friend bool operator==(const RegistryKey& a, const RegistryKey& b) {
        return a.m_name == b.m_name && a.m_values == b.m_values && a.m_subKeys == b.m_subKeys;
    }

private:
    // Where each name stands in its list, by the name's case-folded form.
    using NameIndex = QHash<QString, size_t>;
    static void removeFromIndex(NameIndex& index, const QString& name, size_t at);

    QString m_name;
    std::vector<std::pair<QString, RegistryValue>> m_values;
    std::vector<RegistryKey> m_subKeys;
    NameIndex m_valueIndex;
    NameIndex m_subKeyIndex;
};

// The parts of a key path.
QStringList RegistryPath(QStringView keyPath);

// Whether a name can be a key's own name: not empty and without a separator.
bool IsValidRegistryKeyName(QStringView name);
