// The claim's validation: store fixtures and the problems they list.
#include "modules/ftb/FTBValidation.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "tests/support/TestSupport.h"

#include <functional>

namespace dulo {
namespace {

using test::StoreTest;

void AddClaimPerson(int kind, int number, const std::function<void()> &fill)
{
    LoadWorksheet(kind, number);
    fill();
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}

void AddSpouse(int number, const QString &name)
{
    AddClaimPerson(19, number, [&] {
        SetFieldStr(710, name);
        SetFieldStr(1106, QStringLiteral("1"));
    });
}

// A dependant with every circumstance answered and income fields filled.
void AddCheckedDependant(int number, const QString &born, long double taxable, bool circumstances = true)
{
    AddClaimPerson(22, number, [&] {
        SetFieldStr(710, QStringLiteral("Kid %1").arg(number));
        SetFieldStr(713, born);
        for (int f : {718, 719, 720, 723, 724})
            SetFieldVal(f, 0.0011L);
        SetFieldVal(725, taxable);
        if (circumstances)
            for (int f : {727, 728, 731, 715, 730, 1104})
                SetFieldVal(f, 2);
        SetFieldStr(1106, QStringLiteral("1"));
    });
}

// A claim that validates clean: no spouse, payers answered none.
void CleanValidatedClaim()
{
    SetFieldStr(1269, QStringLiteral("0"));
    SetFieldChecked(1265);
    SetFieldStr(1257, QStringLiteral("1"));
    AddCheckedDependant(1, QStringLiteral("01/01/2003"), 0);
}

QString Problems()
{
    QStringList list;
    ftb::ValidateFTBClaim(list);
    QStringList triples;
    for (qsizetype i = 0; i + 2 < list.size(); i += 3)
        triples << list[i] + QLatin1Char(',') + list[i + 1] + QLatin1Char(',') + list[i + 2];
    return triples.join(QLatin1Char('|'));
}

const QStringList kYear{QStringLiteral("Alpha Test"), QStringLiteral("01/07/2007"), QStringLiteral("30/06/2008"),
                        QStringLiteral("100")};

TEST_F(StoreTest, FTBValidationTriples)
{
    struct Case { const char *name; std::function<void()> fill; const char *problems; };
    const Case cases[] = {
        {"clean", [] {}, ""},
        {"no spouse answer, a spouse entered", [] {
             ClearField(1269);
             AddSpouse(1, QStringLiteral("Alpha Test"));
         }, ""},
        {"a spouse, no table", [] {
             SetFieldStr(1269, QStringLiteral("1"));
             AddSpouse(1, QStringLiteral("Alpha Test"));
         }, "21,-1,Family circumstance period table needs to be completed"},
        {"the whole year in one row", [] {
             SetFieldStr(1269, QStringLiteral("1"));
             AddSpouse(1, QStringLiteral("Alpha Test"));
             SetFieldLst(1250, kYear);
         }, ""},
        {"a spouse in other case, a missing day", [] {
             SetFieldStr(1269, QStringLiteral("1"));
             AddSpouse(1, QStringLiteral("Alpha Test"));
             SetFieldLst(1250, {QStringLiteral("alpha test"), QStringLiteral("01/07/2007"), QStringLiteral("31/12/2007"),
                                QStringLiteral("100"), QStringLiteral("Single"), QStringLiteral("02/01/2008"),
                                QStringLiteral("30/06/2008"), QString()});
         }, "21,0,Alpha Test Not in marital status table|21,1,Missing or overlapping dates in marital status table"},
        {"two rows sharing a day", [] {
             SetFieldStr(1269, QStringLiteral("1"));
             AddSpouse(1, QStringLiteral("Alpha Test"));
             SetFieldLst(1250, {QStringLiteral("Alpha Test"), QStringLiteral("01/07/2007"), QStringLiteral("31/12/2007"),
                                QString(), QStringLiteral("Single"), QStringLiteral("31/12/2007"),
                                QStringLiteral("30/06/2008"), QString()});
         }, "21,1,Missing or overlapping dates in marital status table"},
        {"an open end covers nothing", [] {
             SetFieldStr(1269, QStringLiteral("1"));
             AddSpouse(1, QStringLiteral("Alpha Test"));
             SetFieldLst(1250, {QStringLiteral("Alpha Test"), QStringLiteral("01/07/2007"), QString(), QString()});
         }, "21,1,Missing or overlapping dates in marital status table"},
        {"a dependant without a birth date", [] {
             AddClaimPerson(22, 2, [] { SetFieldStr(710, QStringLiteral("Nobody")); });
         }, "27,1,Dependant age missing"},
        {"16, income 11929, no circumstances", [] {
             AddCheckedDependant(2, QStringLiteral("01/07/1991"), 11929, false);
         }, ""},
        {"16, income 11928.99, no circumstances", [] {
             AddCheckedDependant(2, QStringLiteral("01/07/1991"), 11928.99L, false);
         }, "32,1,Dependant circumstance data incomplete"},
        {"26, nothing answered", [] {
             AddClaimPerson(22, 2, [] { SetFieldStr(713, QStringLiteral("01/07/1981")); });
         }, ""},
        {"16 without income details", [] {
             AddClaimPerson(22, 2, [] {
                 SetFieldStr(713, QStringLiteral("01/07/1991"));
                 for (int f : {727, 728, 731, 715, 730, 1104})
                     SetFieldVal(f, 2);
             });
         }, "30,1,Dependant ATI details missing"},
        {"an empty payers table", [] {
             ClearField(1265);
             SetFieldLst(1264, QStringList{});
         }, ""},
        {"no payers answer", [] { ClearField(1265); }, "39,-1,Maintenance payers information required"},
        {"payers listed, a spouse without maintenance answers", [] {
             SetFieldLst(1264, {QStringLiteral("Payer")});
             SetFieldStr(1269, QStringLiteral("1"));
             SetFieldLst(1250, kYear);
             AddClaimPerson(19, 1, [] { SetFieldStr(710, QStringLiteral("Alpha Test")); });
         }, "43,-1,Spousal maintenance information required"},
        {"a return-to-work period without its income answer", [] {
             AddClaimPerson(1333, 1, [] { SetFieldStr(710, QStringLiteral("Kid 1")); });
         }, "60,0,Other Employment Related Income is required"},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        CleanValidatedClaim();
        c.fill();
        EXPECT_EQ(Problems().toStdString(), c.problems) << c.name;
    }
}

}  // namespace
}  // namespace dulo
