#pragma once
// Tables of rule cases: each case changes a clean return and names every
// line the section under test adds, in order.
#include "validation/ValidationMessages.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace dulo::test {

// One expected line: string id (or the alternative's text when given),
// page, code and the item text shown after the message; id 0 takes the
// item as the whole text (an edit's own message).
struct TLine {
    int id;
    int page;
    int code;
    const char *item = "";
    int alternative = 0;
};

inline QString ExpectedText(const TLine &line)
{
    if (line.id == 0)
        return QString::fromUtf8(line.item);
    QString text = ValidationString(line.alternative ? line.alternative : line.id);
    const QString item = QString::fromUtf8(line.item);
    if (!item.isEmpty())
        text = HasItemMark(text) ? ReplaceItemMark(text, item) : text + QStringLiteral(" (") + item + QLatin1Char(')');
    return text;
}

struct TRuleCase {
    const char *name;
    std::function<void()> change;
    std::vector<TLine> lines;
};

// The store's lines as "text | page | code", for readable failures.
inline QStringList StoredLines()
{
    QStringList out;
    for (qsizetype i = 0; i < ValidationMessages.size(); ++i)
        out << QStringLiteral("%1 | %2 | %3")
                   .arg(ValidationMessages[i])
                   .arg(ValidationPages[size_t(i)])
                   .arg(ValidationCodes[size_t(i)]);
    return out;
}

inline QStringList ExpectedLines(const std::vector<TLine> &lines)
{
    QStringList out;
    for (const TLine &l : lines) {
        if (l.id != 0) {
            EXPECT_FALSE(ValidationString(l.alternative ? l.alternative : l.id).isEmpty()) << l.id;
        }
        out << QStringLiteral("%1 | %2 | %3").arg(ExpectedText(l)).arg(l.page).arg(l.code);
    }
    return out;
}

// For each case: reset() builds the clean return, the case changes it,
// section() runs on an empty store.
inline void RunRuleCases(const std::vector<TRuleCase> &cases, const std::function<void()> &reset,
                         const std::function<void()> &section)
{
    for (const TRuleCase &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (c.change)
            c.change();
        ValidationMessages.clear();
        section();
        EXPECT_EQ(StoredLines().join(QLatin1Char('\n')).toStdString(),
                  ExpectedLines(c.lines).join(QLatin1Char('\n')).toStdString());
    }
}

}  // namespace dulo::test
