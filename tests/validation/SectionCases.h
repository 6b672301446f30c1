#pragma once
// Tables of section cases: each case changes the clean base return with the
// employee's income and names every line one section then adds, in order,
// with its page and code.
#include "store/DuloFields.h"
#include "tests/validation/ValidReturn.h"
#include "tests/validation/ValidationFixture.h"
#include "validation/OXREdit.h"
#include "validation/ValidationMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace dulo::test {

struct TExpected {
    QString text;
    int32_t page;
    int32_t code;
};

// A message of the string table, with its item text appended.
inline TExpected Msg(int32_t id, int32_t page, int32_t code, const QString &item = QString())
{
    return {ValidationString(id) + (item.isEmpty() ? QString() : QStringLiteral(" (") + item + QLatin1Char(')')), page,
            code};
}

// A lodgment-format edit's own message ("edit X" and "report X").
inline TExpected Edit(const char *id, int32_t page, int32_t code)
{
    TOXRRuleInfo rule;
    const QString editId = QLatin1String(id);
    EXPECT_TRUE(OXREdit().FindEditRule(editId, rule)) << id;
    return {editId + QStringLiteral(" - ") + rule.Message, page, code};
}

struct TSectionCase {
    const char *name;
    std::function<void()> change;
    std::vector<TExpected> lines;
};

inline void ExpectStored(const std::vector<TExpected> &lines)
{
    ASSERT_EQ(ValidationMessages.size(), qsizetype(lines.size())) << qPrintable(ValidationMessages.join("\n"));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(ValidationMessages[qsizetype(i)].toStdString(), lines[i].text.toStdString()) << i;
        EXPECT_EQ(ValidationPages[i], lines[i].page) << i;
        EXPECT_EQ(ValidationCodes[i], lines[i].code) << i;
    }
}

// Runs each case on a fresh clean base return.
inline void RunSectionCases(const std::vector<TSectionCase> &cases, void (*section)())
{
    for (const TSectionCase &c : cases) {
        SCOPED_TRACE(c.name);
        ClearAllFields();
        FillValidReturn();
        FillValidIncome();
        if (c.change)
            c.change();
        ValidationMessages.clear();
        section();
        ExpectStored(c.lines);
    }
}

}  // namespace dulo::test
