#include "store/VariableManager.h"

namespace dulo {

namespace {

const QString kOpen = QStringLiteral("<@");

// True while text still holds a "<@" that a ">" closes.
bool HasClosedReference(const QString &text)
{
    const qsizetype p = text.indexOf(kOpen);
    return p >= 0 && text.indexOf(QLatin1Char('>'), p + 2) >= 0;
}

}  // namespace

TCaseInsensitiveStringList &TVariableManager::VariableList()
{
    static TCaseInsensitiveStringList list;
    return list;
}

void TVariableManager::SetVariable(const QString &name, const QString &value)
{
    VariableList().setValue(name, value);
}

QString TVariableManager::GetVariable(const QString &name)
{
    return VariableList().value(name);
}

QString TVariableManager::ReplaceVariables(const QString &text)
{
    // Each round replaces, left to right, the references of the text as it
    // stood when the round began; values that bring in new references are
    // dealt with by the next round. Bounding the rounds (and the length)
    // keeps a self-referring value from expanding forever.
    QString current = text;
    for (int round = 0; round < kMaxExpansionRounds && HasClosedReference(current); ++round) {
        QString next;
        qsizetype pos = 0;
        bool tooLong = false;
        for (;;) {
            const qsizetype open = current.indexOf(kOpen, pos);
            if (open < 0)
                break;
            const qsizetype close = current.indexOf(QLatin1Char('>'), open + 2);
            if (close < 0)
                break;   // no ">" after it: the rest is plain text
            const QString value = GetVariable(current.mid(open + 1, close - open - 1));
            const qsizetype projected = next.size() + (open - pos) + value.size() + (current.size() - close - 1);
            if (projected > kMaxExpandedLength && value.size() > close - open + 1) {
                tooLong = true;
                break;
            }
            next += QStringView(current).mid(pos, open - pos);
            next += value;
            pos = close + 1;
        }
        next += QStringView(current).mid(pos);
        current = std::move(next);
        if (tooLong)
            break;
    }
    return current;
}

}  // namespace dulo
