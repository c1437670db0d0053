#pragma once
// The help keyword a control carries: the name of its page in the help site,
// which "What is this?" opens for a click on the control or on anything inside
// it that has no keyword of its own (labels and pictures leave it to their
// parent).
#include <QString>
#include <QVariant>
#include <QWidget>

inline constexpr const char* kHelpKeywordProperty = "helpKeyword";

inline void SetHelpKeyword(QWidget* control, const QString& keyword) {
    control->setProperty(kHelpKeywordProperty, keyword);
}

inline QString HelpKeywordOf(const QWidget* control) {
    return control->property(kHelpKeywordProperty).toString();
}

// The keyword of the control or of the nearest parent that has one; empty
// when none has.
inline QString FindHelpKeyword(const QWidget* control) {
    for (; control; control = control->parentWidget())
        if (const QString keyword = HelpKeywordOf(control); !keyword.isEmpty())
            return keyword;
    return {};
}
