/*
 * Checks each capital gains schedule worksheet (type 469) and reports on page 2001. CheckAmounts
 * applies size and dollar-text limits part by part. CheckTotals then evaluates a table of
 * cross-field conditions and adds a message for each one that holds. Both functions read the
 * current worksheet's fields, so they depend on VisitWorksheets having loaded a worksheet before
 * each call. CGTScheduleRequired is exported, and CheckTotals also uses it to decide whether
 * fields 169 and 174 must agree with the schedule totals.
 */
#include "validation/CapitalGainsScheduleRules.h"

#include "store/CGTAnswers.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "validation/ValidationMessages.h"
#include "validation/ValidationRules.h"

#include <cmath>
#include <initializer_list>

namespace dulo {

namespace {

constexpr int32_t kPage = 2001;
constexpr int kScheduleType = 469;
constexpr long double kLimit = 999999999999.0L;

// Every message in this file goes to kPage. The alternative value is passed on to
// AddValidationMessage, and only the Part J label K code check sets it.
void Add(int32_t id, int32_t code, const QString &item = QString(), int32_t alternative = 0)
{
    AddValidationMessage(id, kPage, code, item, alternative);
}

// Reads with the rounding flag on, so every sum and comparison in this file works on those values.
long double R(int n) { return GetFieldVal(n, true); }

long double Sum(std::initializer_list<int> fields)
{
    long double s = 0;
    for (int n : fields)
        s += R(n);
    return s;
}

void TooLong(int field, const QString &item, long double bound = kLimit)
{
    if (R(field) > bound)
        Add(5107, 99000700, item);
}

void NotDollars(int field, const QString &item)
{
    if (ContainsNonDigit(GetFieldText(field)))
        Add(5122, 99002300, item);
}

// Runs every size check in a group before any text check. A group's messages therefore list size
// problems first, in field order.
void Group(std::initializer_list<int> fields, const char *item)
{
    for (int n : fields)
        TooLong(n, QLatin1String(item));
    for (int n : fields)
        NotDollars(n, QLatin1String(item));
}

void CheckAmounts()
{
    Group({711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, 722, 723, 724, 725, 726, 727, 728, 729, 730, 731},
          "Capital gains schedule - Part A");
    Group({735, 736, 737}, "Capital gains schedule - Part B");
    const char *partD[] = {"Capital gains schedule - Part D - Labels E-G", "Capital gains schedule - Part D - Labels I-K",
                           "Capital gains schedule - Part D - Labels M-N"};
    // Part D has three blocks of three fields, 739–741, 743–745 and 747–749, and each block takes
    // its own label; g = 1, for example, covers 743, 744 and 745. Fields 742 and 746 fall between
    // the blocks and are not checked here.
    for (int g = 0; g < 3; ++g)
        for (int n = 739 + 4 * g; n < 742 + 4 * g; ++n)
            TooLong(n, QLatin1String(partD[g]));
    for (int g = 0; g < 3; ++g)
        for (int n = 739 + 4 * g; n < 742 + 4 * g; ++n)
            NotDollars(n, QLatin1String(partD[g]));
    Group({1105, 1106, 1107, 1108, 1109, 1110}, "Capital gains schedule - Part E");
    Group({1114, 1115}, "Capital gains schedule - Part F");
    Group({1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124}, "Capital gains schedule - Part G");
    Group({1125, 1126, 1127, 1128, 1129, 1130}, "Capital gains schedule - Part H");
    Group({1132, 1133}, "Capital gains schedule - Part I");

    const QString labelJ = QStringLiteral("Capital gains schedule - Part J - Label J");
    const QString labelK = QStringLiteral("Capital gains schedule - Part J - Label K");
    TooLong(1134, labelJ);
    // Label K is a single character, so longer text raises 5107. A first character other than G,
    // O, R, S or U raises 5135 with alternative 15116, tested only when 1135 has data.
    if (FieldLongerThan(1135, 1, false))
        Add(5107, 99000700, labelK);
    if (HasInvalidTextChar(GetFieldStr(1135)))
        Add(5109, 99000900, labelK);
    NotDollars(1134, labelJ);
    if (FieldHasData(1135) && !QStringLiteral("GORSU").contains(FieldFirstChar(1135)))
        Add(5135, 99003500, QStringLiteral("CGT - Part J - Label K"), 15116);

    for (int n : {1137, 1138, 1139})
        TooLong(n, QStringLiteral("Capital gains schedule - Part K"));

    TooLong(1142, QStringLiteral("Capital gains schedule - Part L - Label F"), 999);
    TooLong(1144, QStringLiteral("Capital gains schedule - Part L - Label H"), 99999999999.0L);
    TooLong(1145, QStringLiteral("Capital gains schedule - Part L - Label I"), 99999999999.0L);
    TooLong(1146, QStringLiteral("Capital gains schedule - Part L - Label J"));
    TooLong(1147, QStringLiteral("Capital gains schedule - Part L - Label K"));
    TooLong(1150, QStringLiteral("Capital gains schedule - Part L - Label M"));
    NotDollars(1146, QStringLiteral("Capital gains schedule - Part L - Labels J-K"));
    NotDollars(1147, QStringLiteral("Capital gains schedule - Part L - Labels J-K"));
    NotDollars(1150, QStringLiteral("Capital gains schedule - Part L - Label M"));

    const QString tfn = QStringLiteral("GBP - Tax File Number");
    QString tfnText = GetFieldText(1143);
    // Raises 5107 when the TFN text is longer than nine characters after blanks are stripped. The
    // validity check that follows reads the field text again without stripping.
    if (StripBlanks(tfnText).size() > 9)
        Add(5107, 99000700, tfn);
    if (!IsValidTFN(GetFieldText(1143)))
        Add(5119, 99002000, tfn);

    const char *partO[] = {"Capital gains schedule - Part O - Label Q", "Capital gains schedule - Part O - Label S"};
    const char *partP[] = {"Capital gains schedule - Part P - Label U", "Capital gains schedule - Part P - Label W"};
    TooLong(1157, QLatin1String(partO[0]));
    TooLong(1160, QLatin1String(partO[1]));
    NotDollars(1157, QLatin1String(partO[0]));
    NotDollars(1160, QLatin1String(partO[1]));
    TooLong(1163, QLatin1String(partP[0]));
    TooLong(1166, QLatin1String(partP[1]));
    NotDollars(1163, QLatin1String(partP[0]));
    NotDollars(1166, QLatin1String(partP[1]));
}

// True for a field that has data and is zero or negative. An empty field does not count.
bool HasNonPositive(int n) { return FieldHasData(n) && !(R(n) > 0); }

void CheckTotals()
{
    // The three column totals. Each one adds seven Part A fields and two further fields. They set
    // the Part D ceilings (6066–6068) and are checked for consistency by 6253 and 6257–6259.
    const long double indexation = Sum({711, 714, 717, 720, 723, 726, 729, 1173, 1168});
    const long double discount = Sum({712, 715, 718, 721, 724, 727, 730, 1171, 1172});
    const long double other = Sum({713, 716, 719, 722, 725, 728, 731, 1167, 1170});
    // Every condition is evaluated while the array is built, and the loop below adds messages in
    // table order. The half rules allow one dollar of slack: with 1108 = 1000, a value of 502 in
    // 1116 fires 6077 and 501 does not. Checks 6252 and 6257 compare values rounded to whole
    // numbers with nearbyintl. The other checks compare the values exactly as R returns them.
    const struct {
        int32_t id, code;
        bool fires;
    } checks[] = {
        {6066, 99131000, Sum({739, 743, 747}) > indexation},
        {6067, 99131100, Sum({740, 744, 748}) > discount},
        {6068, 99131200, Sum({741, 745, 749}) > other},
        {6077, 99132001, R(1116) > R(1108) * 0.5L + 1},
        {6078, 99132002, R(1118) > R(1110) * 0.5L + 1},
        {6079, 99132100, R(1117) > (R(1109) - R(1115)) * 0.5L + 1},
        {6082, 99132400, R(1108) < Sum({1116, 1119, 1122})},
        {6083, 99132500, R(1109) < Sum({1115, 1117, 1120, 1123})},
        {6084, 99132600, R(1110) < Sum({1118, 1121, 1124})},
        {6085, 99132700, R(1125) != Sum({1116, 1119, 1122})},
        {6086, 99132800, R(1126) != Sum({1114, 1115, 1117, 1120, 1123})},
        {6087, 99132900, R(1125) > R(1105) + R(1108)},
        {6088, 99133000, R(1126) > R(1106) + R(1109)},
        {6089, 99133100, R(1127) != Sum({1118, 1121, 1124})},
        {6090, 99133200, R(1127) > R(1107) + R(1110)},
        {6091, 99133300, R(1128) != R(1105) + R(1108) - R(1125)},
        {6092, 99133400, R(1129) != R(1106) + R(1109) - R(1126)},
        {6093, 99133500, R(1130) != R(1107) + R(1110) - R(1127)},
        {6094, 99133700, FieldPositive(1132) && (FieldPositive(720) || FieldPositive(721) || FieldPositive(722))},
        {6096, 99133801, FieldPositive(1133) && Sum({1128, 1129, 1130}) > 0.005L},
        {6097, 99133802, FieldPositive(1133) && Sum({1105, 1108, 1106, 1109, 1107, 1110}) > 0},
        {6101, 99133902, FieldNegativeOrUnset(1134) && FieldHasData(1135)},
        {6103, 99134101, FieldChecked(1136) && (FieldIsEmpty(1137) || FieldIsEmpty(1138))},
        {6104, 99134102, !FieldChecked(1136) && AnyFieldHasData({1137, 1138, 1139})},
        {6125, 99136900, CGTScheduleRequired() && R(174) != Sum({1128, 1129, 1130})},
        {6196, 99143500, R(175) != R(1132) + R(1133)},
        {6225, 99144900, FieldHasData(1153)},
        {6251, 99146400, AnyFieldHasData({747, 748, 749})},
        {6252, 99146500, std::nearbyintl(Sum({739, 740, 741})) > std::nearbyintl(Sum({735, 736, 737, 1169}))},
        {6253, 99146600, CGTScheduleRequired() && R(169) != indexation + discount + other},
        {6254, 99146700, R(1108) > Sum({723, 726, 729, 1168})},
        {6255, 99146800, R(1109) > Sum({724, 727, 730, 1172})},
        {6256, 99146900, R(1110) > Sum({725, 728, 731, 1170})},
        {6257, 99147000,
         std::nearbyintl(R(1105) + R(1108)) != std::nearbyintl(indexation - Sum({739, 743, 747}))},
        {6258, 99147100, R(1106) + R(1109) != discount - Sum({740, 744, 748})},
        {6259, 99147200, R(1107) + R(1110) != other - Sum({741, 745, 749})},
        {6202, 99143700, AnyFieldHasData({1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150})},
        {6204, 99143900,
         !FieldChecked(1140) && AnyFieldHasData({1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150})},
        {6220, 99144400,
         FieldChecked(1140) && (HasNonPositive(1142) || FieldIsEmpty(1143) || HasNonPositive(1147) ||
                                HasNonPositive(1144))},
    };
    for (const auto &c : checks)
        if (c.fires)
            Add(c.id, c.code);
    // Adds one 5143 for each non-integer field among 1142–1145, with no item text, so two bad
    // fields give two identical messages.
    for (int n : {1142, 1143, 1144, 1145})
        if (FieldHasData(n) && !IsIntegerText(GetFieldText(n)))
            Add(5143, 99004400);
    // When box 1148 is not ticked, any data in 1150 raises 6221. When it is ticked, 1150 must be
    // positive, or 6222 fires.
    if (!FieldChecked(1148) && FieldHasData(1150))
        Add(6221, 99144601);
    if (FieldChecked(1148) && !(R(1150) > 0))
        Add(6222, 99144602);
    if (FieldHasData(1151) || FieldHasData(1152))
        Add(6223, 99144701);
    if (FieldHasData(1155) || FieldHasData(1156))
        Add(6225, 99144900);
}

}  // namespace

// Reads 174 and 169 unrounded, so 10000.40 counts as above 10000. A false capital gains answer
// requires the schedule whatever the amounts are.
bool CGTScheduleRequired()
{
    return GetFieldVal(174, false) > 10000 || GetFieldVal(169, false) > 10000 || CGTAnswer().IsFalse();
}

void ValidateCapitalGainsSchedule()
{
    // Runs both checks on each type 469 worksheet, amounts first. The worksheet number is not
    // used.
    VisitWorksheets(kScheduleType, [](int) {
        CheckAmounts();
        CheckTotals();
    });
}

}  // namespace dulo
