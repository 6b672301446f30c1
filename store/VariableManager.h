#pragma once
// Program-wide text variables. Screen texts name them between "<" and ">"
// ("<@TaxYear>"); names keep their leading "@" (tax-year values) or "#"
// (internal values) and are compared without regard to letter case.
#include "store/CaseInsensitiveStringList.h"

#include <QString>

namespace dulo {

class TVariableManager {
public:
    TVariableManager() = delete;

    // Stores value under name, replacing an earlier value; an empty value
    // removes the variable.
    static void SetVariable(const QString &name, const QString &value);
    // The value of name; empty when the variable is not set.
    static QString GetVariable(const QString &name);
    // Replaces every "<@name>" of text by the variable's value (empty when it
    // is not set). Values that themselves hold "<@name>" are expanded again,
    // at most kMaxExpansionRounds times; a "<@" with no ">" after it stays as
    // plain text. Either way the result is always reached.
    static QString ReplaceVariables(const QString &text);
    // The list itself, lines name=value.
    static TCaseInsensitiveStringList &VariableList();

    static constexpr int kMaxExpansionRounds = 16;
    // Expansion stops before it would grow a text beyond this many characters.
    static constexpr qsizetype kMaxExpandedLength = qsizetype(1) << 20;
};

}  // namespace dulo
