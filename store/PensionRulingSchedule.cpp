#include "store/PensionRulingSchedule.h"

#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"

#include <QStringList>

#include <cstdio>

namespace dulo {

namespace {

// The worksheet type, used both for loading and saving and for finding its list field at
// kWorksheetListBase plus this number.
constexpr int kRulingWorksheetType = 1486;
constexpr int kScheduleField = 541;
// Every answer segment ends with this separator, so segments join without extra spacing.
const QString kSep = QStringLiteral(".  ");

// The return form's number completing the heading line; a setting of the
// installation under the client key (empty when not set).
QString ReturnFormNumber()
{
    // Only a string-typed setting is used; a missing setting or one of any other type gives an
    // empty form number.
    const QVariant v = ReadRegistryValue(RegistryRoot::LocalMachine, ClientSettingsKeyPath(), QStringLiteral("ReturnFormNumber"));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

QString Text(int n) { return GetFieldText(n); }
// Blanks alone count as blank here, unlike the untrimmed test in PensionRulingWorksheetEmpty.
bool Blank(int n) { return GetFieldText(n).trimmed().isEmpty(); }
QString Amount(int n) { return FormatAmount(GetFieldVal(n, false), 2); }
QString Lines(int n) { return GetFieldLstText(n); }
// Only the value 1 is a Yes; any other number, including an unanswered 0, reads as No.
bool Yes(int n) { return GetFieldInt(n) == 1; }

// The shortest decimal text of a number.
QString ShortestText(long double v)
{
    char buf[64];
    // "%.15Lg" keeps up to 15 significant digits and drops trailing zeros, so 50 prints "50" and
    // 12.5 prints "12.5".
    std::snprintf(buf, sizeof buf, "%.15Lg", v);
    return QString::fromLatin1(buf);
}

// A No answer drops the details, so the detail fields of an unticked question never reach the
// schedule even when they hold text.
QString Answer(bool yes, const QString &details) { return yes ? QStringLiteral("yes.  ") + details : QStringLiteral("no.  "); }

QString AnswerText(int line)
{
    switch (line) {
    case 8: {
        QString d = "Amount contributed after 30/6/83:  $" + Amount(714) + kSep +
                    "Part of this amount you did not claim as a tax deduction:  $" + Amount(715) + kSep;
        if (!Blank(716))
            d += "Rolled over CGT exempt amounts:  $" + Amount(716) + kSep;
        return Answer(Yes(713), d);
    }
    case 9:
        return Answer(Yes(717), "Amount contributed before 1/7/83:  $" + Amount(718) + kSep +
                                    "Part of this amount you did not get a tax deduction or tax offset:  $" + Amount(719) + kSep);
    case 10:
        return Answer(Yes(720), "CGT exempt component:  $" + Amount(721) + kSep + "Undeducted contributions:  $" + Amount(722) +
                                    kSep + "Concessional component:  $" + Amount(723) + kSep + "Pre July 1983 component:  $" +
                                    Amount(724) + kSep + "Post June 1983 Untaxed element:  $" + Amount(725) + kSep +
                                    "Post June 1983 Taxed element:  $" + Amount(726) + kSep +
                                    "Post June 1994 invalidity component:  $" + Amount(727) + kSep);
    case 11:
        return Answer(Yes(1122), "Previous rolled over pension or annuity commenced:  " + Text(728) + kSep);
    case 12:
        return Answer(Yes(729), "Amount paid for annuity:  $" + Amount(730) + kSep);
    case 13: {
        QString d = "Length of fixed period:  " + Text(732) + kSep;
        if (!Blank(733))
            d += "Conditions under which the payments are made:  " + Lines(733) + kSep;
        return Answer(Yes(731), d);
    }
    case 14:
        return Answer(Yes(734), "Name:  " + Text(735) + kSep + "Date of birth:  " + Text(736) + kSep + "Gender:  " +
                                    Text(737) + kSep + "Relationship with you:  " + Text(738) + kSep);
    case 15: {
        QString d = "Name:  " + Text(740) + kSep + "Date of birth:  " + Text(741) + kSep + "Date of death:  " + Text(742) +
                    kSep + "Date they first received the pension:  " + Text(743) + kSep;
        if (!Blank(744))
            d += "TFN:  " + Text(744) + kSep;
        d += "Relationship with you:  " + Text(745) + kSep;
        return Answer(Yes(739), d);
    }
    case 16:
        // With ShortestText, a percentage of 50 shows as "50%" instead of as a two-decimal amount.
        return Answer(Yes(746), "Percentage they are entitled:  " + ShortestText(GetFieldVal(747, false)) + "%" + kSep);
    case 17:
        return Answer(Yes(748), QStringLiteral("How much agreed lump sum becomes payable when pension ") +
                                    "or annuity stops:  $" + Amount(749) + kSep);
    case 18:
        // The portion is shown with four decimals, unlike the two-decimal dollar amounts.
        return Answer(Yes(1100), "Portion eligible for tax offset:  " + FormatAmount(GetFieldVal(1101, false), 4) + kSep);
    case 19:
        return Answer(Yes(1102), QString());
    case 20:
        return Answer(Yes(1103), "Reference no:  " + Text(1104) + kSep + "Quarbelr's name:  " + Text(1105) + kSep);
    case 21:
        return Answer(Yes(1106), "Reference no:  " + Text(1107) + kSep + "Date:  " + Text(1108) + kSep);
    case 22:
        return "Income years ruling to cover:  " + Lines(1109) + kSep;
    case 23: {
        QString d = "Years to amend:  " + Text(1111) + kSep +
                    "Did you include amounts in your return in relation to this issue:  ";
        if (Yes(1112)) {
            d += "yes.  How much:  $" + Amount(1113) + kSep;
            if (!Blank(1114))
                d += "Explanation of how amount was determined and what is different now:  " + Lines(1114) + kSep;
            if (!Blank(1115))
                d += "Other circumstances:  " + Lines(1115) + kSep;
        } else {
            d += QStringLiteral("no.  ");
        }
        return Answer(Yes(1110), d);
    }
    default:
        return QString();
    }
}

void FillSchedule()
{
    // An untouched worksheet leaves no schedule at all, rather than a heading with empty answers.
    if (PensionRulingWorksheetEmpty()) {
        ClearField(kScheduleField);
        return;
    }
    QStringList lines;
    lines << "ADDITIONAL INFORMATION FOR D9 " + ReturnFormNumber() + " - ";
    lines << "1:  " + Text(1) + kSep;
    lines << "2:  " + Text(2295) + kSep;
    lines << "3:  " + Text(27) + kSep;
    lines << "4:  " + Text(583) + ", " + Text(584) + kSep;
    lines << "5:  " + Text(28) + " " + Text(29) + kSep;
    lines << "6:  Name of fund or company paying your pension or annuity:  " + Text(712) + kSep;
    lines << "7:  Date your pension or annuity commenced:  " + Text(711) + kSep;
    // The numbering comes from the loop counter, so the schedule's line numbers follow
    // AnswerText's case labels one for one.
    for (int line = 8; line <= 23; ++line)
        lines << QString::number(line) + ":  " + AnswerText(line);
    lines << QStringLiteral("Declaration:  ");
    // Without the tick, the schedule ends with "Declaration:  " alone.
    if (FieldChecked(1121))
        lines << QStringLiteral("I declare that I am applying for my own private ruling and I certify that the "
                                "information contained in this schedule is True and correct:  yes.");
    SetFieldLst(kScheduleField, lines);
}

}  // namespace

// Tests the raw text of fields 711 to 749 and 1100 to 1123. A field that holds only blanks still
// counts as filled.
bool PensionRulingWorksheetEmpty()
{
    for (int n = 711; n <= 749; ++n)
        if (!GetFieldText(n).isEmpty())
            return false;
    for (int n = 1100; n <= 1123; ++n)
        if (!GetFieldText(n).isEmpty())
            return false;
    return true;
}

void BuildPensionRulingSchedule()
{
    // The worksheet has to be loaded first: FillSchedule and the emptiness test read its answers
    // from the current fields.
    LoadWorksheet(kRulingWorksheetType, 0);
    // The worksheet goes back to its list however the schedule ends.
    struct SaveBack {
        ~SaveBack() { SaveWorksheet(kRulingWorksheetType, 0); }
    };
    {
        // The guard's destructor saves the worksheet when this inner block ends, even if
        // FillSchedule leaves by an exception. The save happens before the emptiness test below.
        SaveBack saveBack;
        FillSchedule();
    }
    // An empty schedule also clears the worksheet's list field.
    if (FieldIsEmpty(kScheduleField))
        ClearField(kWorksheetListBase + kRulingWorksheetType);
}

}  // namespace dulo
