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

// Fills the key from the "values" and "keys" fields of a JSON object.
bool parseKeyContents(const QJsonObject& object, RegistryKey& key, int depth) {
    // A hive that nests deeper than any real one is damaged, and the limit keeps
    // the recursion away from the end of the stack.
    if (depth > 256)
        return false;
    const QJsonValue values = object.value(kValues);
    if (!values.isUndefined() && !values.isArray())
        return false;
    for (const QJsonValue& item : values.toArray()) {
        if (!item.isObject())
            return false;
        const QJsonObject entry = item.toObject();
        const QJsonValue name = entry.value(kName);
        if (!name.isString() || key.value(name.toString()))
            return false;
        const auto value = parseValue(entry);
        if (!value)
            return false;
        key.setValue(name.toString(), *value);
    }
    const QJsonValue keys = object.value(kKeys);
    if (!keys.isUndefined() && !keys.isArray())
        return false;
    for (const QJsonValue& item : keys.toArray()) {
        if (!item.isObject())
            return false;
        const QJsonObject entry = item.toObject();
        const QJsonValue name = entry.value(kName);
        if (!name.isString() || !IsValidRegistryKeyName(name.toString()) || key.subKey(name.toString()))
            return false;
        if (!parseKeyContents(entry, key.createSubKey(name.toString()), depth + 1))
            return false;
    }
    return true;
}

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

std::optional<RegistryKey> ParseRegistryFile(const QByteArray& bytes) {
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
    if (!parseKeyContents(object, root, 0))
        return std::nullopt;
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
