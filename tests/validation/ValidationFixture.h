#pragma once
// A field store holding a return that passes the personal details rules,
// with today pinned in the 2008 lodgment season and message boxes scripted.
#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "tests/support/TestSupport.h"
#include "validation/ValidationMessages.h"

namespace dulo::test {

inline void FillValidPersonalDetails()
{
    SetFieldStr(997, QStringLiteral("73682530"));
    SetFieldStr(1, QStringLiteral("123456782"));
    SetFieldChecked(2);
    SetFieldChecked(4);
    SetFieldStr(6, QStringLiteral("Mr"));
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(576, QStringLiteral("John"));
    SetFieldChecked(9);
    SetFieldStr(11, QStringLiteral("1 Main Street"));
    SetFieldStr(13, QStringLiteral("Sydney"));
    SetFieldStr(14, QStringLiteral("NSW"));
    SetFieldStr(15, QStringLiteral("2000"));
    SetFieldStr(21, QStringLiteral("1 Main Street"));
    SetFieldStr(23, QStringLiteral("Sydney"));
    SetFieldStr(24, QStringLiteral("NSW"));
    SetFieldStr(25, QStringLiteral("2000"));
    SetFieldStr(27, QStringLiteral("01/01/1970"));
    SetFieldStr(28, QStringLiteral("02"));
    SetFieldStr(29, QStringLiteral("98765432"));
    SetFieldChecked(34);
    SetFieldStr(35, QStringLiteral("062000"));
    SetFieldStr(36, QStringLiteral("12345678"));
    SetFieldStr(37, QStringLiteral("J Citizen"));
}

// The personal details above plus what keeps the later sections and the
// warnings quiet: a first name for the warnings, interest income, M2
// answered and the total tax offsets as the recalculation leaves it when
// no offset is claimed.
inline void FillValidReturn()
{
    FillValidPersonalDetails();
    SetFieldStr(8, QStringLiteral("John"));
    SetFieldVal(73, 100);
    SetFieldVal(80, 100);
    SetFieldVal(96, 100);
    SetFieldVal(112, 0.0049L);
    SetFieldChecked(119);
    SetFieldVal(117, 365);
}

class ValidationTest : public StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        SetTodayForTesting(QDate(2008, 7, 15));
        ValidationMessages.clear();
    }
    void TearDown() override
    {
        SetTodayForTesting(QDate());
        ValidationMessages.clear();
        StoreTest::TearDown();
    }
    ScriptedDialogs dialogs;
};

}  // namespace dulo::test
