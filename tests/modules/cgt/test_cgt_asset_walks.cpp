// Whole walks through the capital gains interview on a new return: the pages
// each reaches and what the store holds afterwards. A page whose screen is
// not part of this build ends the walk there (the module hands back).
#include "tests/modules/cgt/CGTAssetFixture.h"

namespace dulo {
namespace {

using test::CGTAssetTest;

// Adds a log of the pages reached to the asset fixture, so each test checks its whole path against
// one list at the end.
class CGTWalks : public CGTAssetTest {
protected:
    // Only Note() fills this, one entry per call, in call order. The expectations depend on
    // positions (SharesWithAPayment takes mid(9)), so adding or dropping a Note() shifts every
    // later entry.
    QList<int32_t> reached_;
    void Note() { reached_.append(Reached()); }
    // From the introduction to the shares question: no losses, no ceasing.
    void ToShares()
    {
        // Records three pages: after Next and after two No answers. The Shares test expects them
        // to be 2125, 2126 and 2006.
        Start(2004, {2001});
        Next(); Note();
        No(); Note();
        No(); Note();
    }
    // The two callers differ only in `payment`, which decides whether a row goes into the table
    // reached after the cost table. There are eight Note() calls here plus three in ToShares,
    // which gives the eleven entries Shares expects.
    void SharesAsset(bool payment)
    {
        ToShares();
        Yes(); Note();
        Yes(); Note();
        // Typed in lower case. The Shares test reads field 710 back as "Bhp Shares".
        Type("DescEdit", QStringLiteral("bhp shares"));
        Choose("TypeTextComboBox", 0);
        Type("DateofAcqEdit", QStringLiteral("10/10/1995"));
        Next(); Note();
        Next(); Note();
        // The row has five columns: element, date, two blanks and the amount. After the walk, list
        // 737 holds 8 entries with this element first.
        Row(1, {QStringLiteral("1 \u2013 Purchase/Acquisition cost"), QStringLiteral("10/10/1995"), "", "",
                QStringLiteral("5000.00")});
        Next(); Note();
        // With a payment, list 738 ends up with 6 entries starting with this date. Without one,
        // 738 stays empty.
        if (payment)
            Row(1, {QStringLiteral("01/08/2007"), "", "", QStringLiteral("6000")});
        Next(); Note();
        // The date and proceeds are typed on the page the previous Next reached, 2013. The
        // rollover test does the same before its step to 2014.
        Type("DateofCGTEventEdit", QStringLiteral("01/08/2007"));
        Type("CapitalProceedsEdit", QStringLiteral("9000"));
        Next(); Note();
        // After this tick the stored worksheet has field 721 checked and 720 unchecked.
        Tick("Q2NoCheckBox");
        Next(); Note();
    }
};

TEST_F(CGTWalks, Shares)
{
    SharesAsset(false);
    EXPECT_EQ(reached_, (QList<int32_t>{2125, 2126, 2006, 2007, 2009, 2010, 2011, 2012, 2013, 2014, 2016}));
    EXPECT_TRUE(dialogs_.shown().empty()) << dialogs_.texts().join("|").toStdString();
    main_.reset();
    // ASSERT stops the test before ReadWorksheet unless exactly one worksheet of kind 451 exists.
    ASSERT_EQ(Worksheets(451), 1);
    ReadWorksheet(451, 1);
    EXPECT_EQ(GetFieldStr(710), "Bhp Shares");
    EXPECT_EQ(GetFieldStr(714), "SA");
    EXPECT_EQ(GetFieldStr(726), "10/10/1995");
    EXPECT_EQ(GetFieldVal(731), 2);
    ASSERT_TRUE(GetFieldLst(737));
    EXPECT_EQ(GetFieldLst(737)->size(), 8);
    EXPECT_EQ(GetFieldLst(737)->value(0), QStringLiteral("1 \u2013 Purchase/Acquisition cost"));
    EXPECT_EQ(GetFieldStr(739), "01/08/2007");
    EXPECT_EQ(GetFieldVal(742), 9000);
    EXPECT_TRUE(FieldChecked(721));
    EXPECT_FALSE(FieldChecked(720));
    EXPECT_EQ(GetFieldStr(748), "G1");
    EXPECT_EQ(GetFieldStr(1150), "ON");
    EXPECT_TRUE(FieldIsEmpty(738));
    EXPECT_EQ(GetFieldVal(588), 1);
}

TEST_F(CGTWalks, SharesWithAPayment)
{
    SharesAsset(true);
    EXPECT_TRUE(dialogs_.shown().empty()) << dialogs_.texts().join("|").toStdString();
    // Entries 9 and 10 are the last two steps. Without a payment they are 2014 and 2016, so the
    // payment changes only the page the final Next lands on, 2015 instead of 2016.
    EXPECT_EQ(reached_.mid(9), (QList<int32_t>{2014, 2015}));
    main_.reset();
    ReadWorksheet(451, 1);
    ASSERT_TRUE(GetFieldLst(738));
    EXPECT_EQ(GetFieldLst(738)->size(), 6);
    EXPECT_EQ(GetFieldLst(738)->value(0), "01/08/2007");
}

TEST_F(CGTWalks, RealEstate)
{
    Start(2031, {2001});
    Yes(); Note();
    Next(); Note();
    Yes(); Note();
    Type("DescEdit", QStringLiteral("unit 4 smith st"));
    // Choose() is never called in this walk, yet the combo box must already show the real-estate
    // entry. Field 714 then reads "RN".
    EXPECT_EQ(Get<QComboBox>("TypeTextComboBox")->currentText(), "RN - Non-active asset - Real estate");
    Type("DateofAcqEdit", QStringLiteral("10/10/1995"));
    Next(); Note();
    Next(); Note();
    Row(1, {QStringLiteral("1 \u2013 Purchase/Acquisition cost"), QStringLiteral("10/10/1995"), "", "",
            QStringLiteral("150000.00")});
    Next(); Note();
    Type("DateofCGTEventEdit", QStringLiteral("01/08/2007"));
    Type("CapitalProceedsEdit", QStringLiteral("250000"));
    Next(); Note();
    Tick("Q2NoCheckBox");
    Next(); Note();
    EXPECT_EQ(reached_, (QList<int32_t>{2032, 2033, 2035, 2036, 2037, 2038, 2039, 2040}));
    EXPECT_TRUE(dialogs_.shown().empty()) << dialogs_.texts().join("|").toStdString();
    main_.reset();
    ASSERT_EQ(Worksheets(454), 1);
    ReadWorksheet(454, 1);
    EXPECT_EQ(GetFieldStr(710), "Unit 4 Smith St");
    EXPECT_EQ(GetFieldStr(714), "RN");
    EXPECT_EQ(GetFieldStr(726), "10/10/1995");
    EXPECT_EQ(GetFieldLst(737) ? GetFieldLst(737)->value(4) : QString(), "150000.00");
    EXPECT_EQ(GetFieldStr(739), "01/08/2007");
    EXPECT_EQ(GetFieldVal(742), 250000);
    EXPECT_TRUE(FieldChecked(721));
    // The same field reads 1 after the shares walk and 13 after NoToEveryQuestion.
    EXPECT_EQ(GetFieldVal(588), 5);
}

TEST_F(CGTWalks, NoToEveryQuestion)
{
    Start(2004, {2001});
    Next(); Note();
    // The questions end at the manual calculation table.
    while (Shown() > 0 && Shown() != 2101) {
        No();
        Note();
    }
    // The first entry comes from the Next. The other ten are one per No answer, ending on 2101.
    EXPECT_EQ(reached_, (QList<int32_t>{2125, 2126, 2006, 2018, 2031, 2042, 2052, 2062, 2072, 2096, 2101}));
    EXPECT_EQ(GetFieldVal(588), 13);
    // Checks the twelve kinds 451 through 462: answering No throughout creates no worksheet of any
    // kind.
    for (int kind = 451; kind <= 462; ++kind)
        EXPECT_EQ(Worksheets(kind), 0) << kind;
}

TEST_F(CGTWalks, ReceiptsForEventH2)
{
    Start(2096, {2001});
    Yes(); Note();
    Type("DescEdit", QStringLiteral("lease fee"));
    Type("ProceedsEdit", QStringLiteral("100"));
    Type("CostsEdit", QStringLiteral("150"));
    Next(); Note();
    // Yes on 2098 leads back to 2097 for another receipt. That second pass types nothing, and only
    // one worksheet of kind 462 is expected afterwards.
    Yes(); Note();
    Next(); Note();
    No(); Note();
    EXPECT_EQ(reached_, (QList<int32_t>{2097, 2098, 2097, 2098, 2101}));
    EXPECT_TRUE(dialogs_.shown().empty()) << dialogs_.texts().join("|").toStdString();
    main_.reset();
    ASSERT_EQ(Worksheets(462), 1);
    ReadWorksheet(462, 1);
    EXPECT_EQ(GetFieldStr(710), "lease fee");
    EXPECT_EQ(GetFieldVal(1136), 100);
    EXPECT_EQ(GetFieldVal(1137), 150);
    EXPECT_TRUE(FieldIsEmpty(1138));
    // 1141 is costs minus proceeds, 150 - 100 = 50, while 1138 stays empty.
    EXPECT_EQ(GetFieldVal(1141), 50);
    EXPECT_TRUE(FieldChecked(1196));
    EXPECT_EQ(GetFieldStr(714), "ON");
}

TEST_F(CGTWalks, RightsCreated)
{
    Start(2072, {2001});
    Yes(); Note();
    Yes(); Note();
    Type("DescEdit", QStringLiteral("option granted"));
    Type("ProceedsEdit", QStringLiteral("500"));
    Type("CostsEdit", QStringLiteral("100"));
    Tick("Q2NoCheckBox");
    Next(); Note();
    No(); Note();
    EXPECT_EQ(reached_, (QList<int32_t>{2073, 2075, 2081, 2096}));
    EXPECT_TRUE(dialogs_.shown().empty()) << dialogs_.texts().join("|").toStdString();
    main_.reset();
    ASSERT_EQ(Worksheets(457), 1);
    ReadWorksheet(457, 1);
    // 1138 is proceeds minus costs, 500 - 100 = 400.
    EXPECT_EQ(GetFieldVal(1138), 400);
    EXPECT_TRUE(FieldChecked(1196));
    EXPECT_TRUE(FieldChecked(721));
    EXPECT_EQ(GetFieldStr(714), "ON");
}

// A payments worksheet worked out earlier left its results with the asset;
// its payments are gone now, so none of them may stay.
TEST_F(CGTWalks, NextPastTheRolloverQuestionsDropsStaleResultsOfPayments)
{
    // The asset starts with results already in the store: fields 1151 to 1160 set to 100 + f, a
    // 23-entry list in 1199, and 1198 checked.
    StartAsset(2009, 451, Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995"), [] {
        for (int f = 1151; f <= 1160; ++f)
            SetFieldVal(f, 100 + f);
        SetFieldLst(1199, QStringList(23, QStringLiteral("1")));
        SetFieldChecked(1198);
    }));
    ASSERT_EQ(Shown(), 2009);
    // Each Next must land on the next page number in turn. A failure prints any dialog texts.
    for (int page = 2010; page <= 2014; ++page) {
        if (page == 2014) {
            Type("DateofCGTEventEdit", QStringLiteral("01/08/2007"));
            Type("CapitalProceedsEdit", QStringLiteral("9000"));
        }
        Next();
        ASSERT_EQ(Reached(), page) << dialogs_.texts().join("|").toStdString();
    }
    Tick("Q2NoCheckBox");
    Next();
    EXPECT_EQ(Reached(), 2016);
    main_.reset();
    ReadWorksheet(451, 1);
    for (int f = 1151; f <= 1160; ++f)
        EXPECT_TRUE(FieldIsEmpty(f)) << f;
    EXPECT_TRUE(FieldIsEmpty(1199));
    EXPECT_FALSE(FieldChecked(1198));
    // The description is still stored after the payment results are cleared.
    EXPECT_EQ(GetFieldStr(710), "An Asset");
}

}  // namespace
}  // namespace dulo
