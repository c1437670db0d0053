#include "RegistryFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <cmath>

namespace {

const QString kFormatName = QStringLiteral("Brindle registry hive");
constexpr int kVersion = 1;

const QString kFormat = QStringLiteral("format");
const QString kVersionField = QStringLiteral("version");
const QString kName = QStringLiteral("name");
const QString kValues = QStringLiteral("values");
const QString kKeys = QStringLiteral("keys");
const QString kText = QStringLiteral("text");
const QString kInteger = QStringLiteral("integer");
const QString kBinary = QStringLiteral("binary");

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::optional<QByteArray> parseHex(const QString& text) {
    const QByteArray latin = text.toLatin1();
    if (latin.size() % 2 != 0 || text.size() != latin.size())
        return std::nullopt;
    for (const char c : latin)
        if (!isHexDigit(c))
            return std::nullopt;
    return QByteArray::fromHex(latin);
}

std::optional<int32_t> parseInteger(const QJsonValue& field) {
    if (!field.isDouble())
        return std::nullopt;
    const double number = field.toDouble();
    if (number != std::floor(number) || number < -2147483648.0 || number > 4294967295.0)
        return std::nullopt;
    return int32_t(uint32_t(int64_t(number)));
}

std::optional<RegistryValue> parseValue(const QJsonObject& entry) {
    const bool hasText = entry.contains(kText), hasInteger = entry.contains(kInteger),
               hasBinary = entry.contains(kBinary);
    if (int(hasText) + int(hasInteger) + int(hasBinary) != 1)
        return std::nullopt;
    if (hasText) {
        const QJsonValue field = entry.value(kText);
        if (!field.isString())
            return std::nullopt;
        return RegistryValue::fromText(field.toString());
    }
    if (hasInteger) {
        const auto number = parseInteger(entry.value(kInteger));
        if (!number)
            return std::nullopt;
        return RegistryValue::fromInteger(*number);
    }
    const QJsonValue field = entry.value(kBinary);
    if (!field.isString())
        return std::nullopt;
    const auto bytes = parseHex(field.toString());
    if (!bytes)
        return std::nullopt;
    return RegistryValue::fromBinary(*bytes);
}

// Fills the key from the "values" and "keys" fields of a JSON object. What
// cannot be read (a value of no known type, a second value or key of one
// name, a key name with a separator, ...) is left out and named in unread, by
// its key's path and its own name, so that one mistyped value costs that value
// alone.
class KeyReader {
public:
    explicit KeyReader(QStringList& unread) : m_unread(unread) {}

    void read(const QJsonObject& object, RegistryKey& key, const QString& path, int depth) {
        // A hive that nests deeper than any real one is damaged, and the limit
        // keeps the recursion away from the end of the stack.
        if (depth > 256) {
            leftOut(path);
            return;
        }
        readValues(object.value(kValues), key, path);
        readKeys(object.value(kKeys), key, path, depth);
    }

private:
    void leftOut(const QString& what) { m_unread.append(what.isEmpty() ? QStringLiteral("\\") : what); }

    // The list of a "values" or "keys" field; empty when the field is left
    // out, and when it is no list (then named in unread by the key's path).
    QJsonArray listIn(const QJsonValue& field, const QString& path) {
        if (!field.isUndefined() && !field.isArray())
            leftOut(path);
        return field.toArray();
    }

    void readValues(const QJsonValue& values, RegistryKey& key, const QString& path) {
        for (const QJsonValue& item : listIn(values, path)) {
            const QJsonObject entry = item.toObject();
            const QJsonValue name = entry.value(kName);
            const auto value = item.isObject() && name.isString() ? parseValue(entry) : std::nullopt;
            if (!value || key.value(name.toString()))
                leftOut(path + QLatin1Char('\\') + name.toString());
            else
                key.setValue(name.toString(), *value);
        }
    }

    void readKeys(const QJsonValue& keys, RegistryKey& key, const QString& path, int depth) {
        for (const QJsonValue& item : listIn(keys, path)) {
            const QJsonObject entry = item.toObject();
            const QJsonValue name = entry.value(kName);
            const QString subPath = path + QLatin1Char('\\') + name.toString();
            if (!item.isObject() || !name.isString() || !IsValidRegistryKeyName(name.toString()) ||
                key.subKey(name.toString()))
                leftOut(subPath);
            else
                read(entry, key.createSubKey(name.toString()), subPath, depth + 1);
        }
    }

    QStringList& m_unread;
};

// A string as JSON text in quotes; characters beyond ASCII stay as they are (UTF-8).
void appendString(QByteArray& out, const QString& text) {
    QString quoted;
    quoted.reserve(text.size() + 2);
    quoted += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': quoted += u"\\\""; break;
        case u'\\': quoted += u"\\\\"; break;
        case u'\n': quoted += u"\\n"; break;
        case u'\r': quoted += u"\\r"; break;
        case u'\t': quoted += u"\\t"; break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                quoted += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    quoted += u'"';
    out += quoted.toUtf8();
}

void appendValue(QByteArray& out, const QString& name, const RegistryValue& value) {
    out += "{\"name\": ";
    appendString(out, name);
    switch (value.type()) {
    case RegistryValue::Type::Text:
        out += ", \"text\": ";
        appendString(out, value.text());
        break;
    case RegistryValue::Type::Integer:
        out += ", \"integer\": " + QByteArray::number(value.integer());
        break;
    case RegistryValue::Type::Binary:
        out += ", \"binary\": \"" + value.binary().toHex() + '"';
        break;
    }
    out += '}';
}

// The "values" and "keys" fields of a key, each on lines of their own indented
// by the depth; they follow another field of the same object.
void appendKeyContents(QByteArray& out, const RegistryKey& key, int depth) {
    const QByteArray indent(2 * depth, ' ');
    const QStringList valueNames = key.valueNames();
    if (!valueNames.isEmpty()) {
        out += ",\n" + indent + "\"values\": [";
        for (qsizetype i = 0; i < valueNames.size(); ++i) {
            out += (i ? ",\n" : "\n") + indent + "  ";
            appendValue(out, valueNames[i], *key.value(valueNames[i]));
        }
        out += '\n' + indent + ']';
    }
    const QStringList keyNames = key.subKeyNames();
    if (!keyNames.isEmpty()) {
        out += ",\n" + indent + "\"keys\": [";
        for (qsizetype i = 0; i < keyNames.size(); ++i) {
            out += (i ? ",\n" : "\n") + indent + "  {\n" + indent + "    \"name\": ";
            appendString(out, keyNames[i]);
            appendKeyContents(out, *key.subKey(keyNames[i]), depth + 2);
            out += '\n' + indent + "  }";
        }
        out += '\n' + indent + ']';
    }
}

} // namespace

std::optional<RegistryKey> ParseRegistryFile(const QByteArray& bytes, QStringList* unread) {
    QStringList leftOut;
    if (unread)
        unread->clear();
    if (bytes.trimmed().isEmpty())
        return RegistryKey();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (object.value(kFormat).toString() != kFormatName || object.value(kVersionField).toInt(-1) != kVersion)
        return std::nullopt;
    RegistryKey root;
    KeyReader(leftOut).read(object, root, QString(), 0);
    if (unread)
        *unread = std::move(leftOut);
    return root;
}

QByteArray FormatRegistryFile(const RegistryKey& root) {
    QByteArray out = "{\n  \"format\": ";
    appendString(out, kFormatName);
    out += ",\n  \"version\": " + QByteArray::number(kVersion);
    appendKeyContents(out, root, 1);
    out += "\n}\n";
    return out;
}
