#pragma once
// The keys of a stored key=value file, each listed once with its member and
// the default it reads as. A class lists them in one template taking the
// object and a visitor:
//
//     template <class Self, class Keys>
//     static void VisitKeys(Self& self, Keys&& keys) {
//         keys(QStringLiteral("name"), self.m_name, QString());
//         keys(QStringLiteral("hue"), self.m_hue, 0, WrapHue);
//     }
//
// and the same list reads a file into the members (TKeyReader), writes the
// members into a file (TKeyWriter) and names the keys (TKeyNames).
//
// Values are stored as the file format's text: integers in decimal, booleans
// as "-1" and "0", numbers with a point. A missing or unreadable value reads as
// the default; a text value reads as the default when it is empty. What was
// read goes through the key's fit (a clamp, a check) before it is stored; an
// integer member narrower than int takes the fitted value as it stands.

#include "foundation/files/StringList.h"
#include "foundation/lib_StrConvert.h"

#include <QString>
#include <QStringList>

#include <type_traits>

namespace stored_keys {

struct Unchanged {
    template <class T>
    T operator()(T value) const {
        return value;
    }
};

// The type a member is read and fitted as.
template <class T>
using Wide = std::conditional_t<std::is_same_v<T, bool>, bool, std::conditional_t<std::is_integral_v<T>, int, T>>;

template <class T>
Wide<T> Parse(const QString& text, const Wide<T>& def) {
    if constexpr (std::is_same_v<T, bool>)
        return TextToBool(text, def);
    else if constexpr (std::is_integral_v<T>)
        return TextToInt(text, def);
    else if constexpr (std::is_floating_point_v<T>)
        return TextToFloat(text, def);
    else
        return text.isEmpty() ? def : text;
}

template <class T>
QString Format(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
        return BoolToText(value);
    else if constexpr (std::is_integral_v<T>)
        return IntToText(value);
    else if constexpr (std::is_floating_point_v<T>)
        return FloatToText(value);
    else
        return value;
}

} // namespace stored_keys

// Reads each key of a list into its member.
class TKeyReader {
public:
    explicit TKeyReader(const TStringList& list) : m_list(list) {}

    template <class T, class Default, class Fit = stored_keys::Unchanged>
    void operator()(const QString& key, T& member, const Default& def, Fit fit = {}) const {
        using W = stored_keys::Wide<T>;
        member = static_cast<T>(fit(stored_keys::Parse<T>(m_list.Value(key), W(def))));
    }

private:
    const TStringList& m_list;
};

// Appends a line "key=value" to a list for each member whose text is not empty.
class TKeyWriter {
public:
    explicit TKeyWriter(TStringList& list) : m_list(list) {}

    template <class T, class Default, class Fit = stored_keys::Unchanged>
    void operator()(const QString& key, const T& member, const Default&, Fit = {}) const {
        const QString text = stored_keys::Format(member);
        if (!text.isEmpty())
            m_list.Add(key + QLatin1Char('=') + text);
    }

private:
    TStringList& m_list;
};

// Collects the names of the keys.
class TKeyNames {
public:
    template <class T, class Default, class Fit = stored_keys::Unchanged>
    void operator()(const QString& key, const T&, const Default&, Fit = {}) {
        names.append(key);
    }

    QStringList names;
};
