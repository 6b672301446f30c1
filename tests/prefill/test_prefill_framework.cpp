/*
 * Checks the prefill framework's free helpers against responses built in memory. It covers how
 * message codes map to an item's status and message, how decimal texts become amounts, and how a
 * section's summary record is formatted. It also covers how one downloaded member is copied into
 * its own field and how sections are created by class name. The store-backed case runs on a
 * fixture and clears every field before it starts.
 */
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillSection.h"
#include "store/DuloFields.h"
#include "../support/TestSupport.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

// A response whose inner response holds these message codes ("code=text").
std::unique_ptr<TRemotable> WithMessages(const QStringList &codes, bool spouse = false, bool prior = false)
{
    // Builds PrefillProxyResponse, then ITRResponse, with a ProcessMessages array that is present
    // even when codes is empty. Each code gets one item whose Description is "text of " plus the
    // code, so a check can tell which message was chosen.
    auto r = std::make_unique<TRemotable>(QStringLiteral("PrefillProxyResponse"));
    TRemotable &inner = r->NewObject(QStringLiteral("ITRResponse"));
    inner.SetEmptyArray(QStringLiteral("ProcessMessages"));
    for (const QString &c : codes) {
        TRemotable &m = inner.AddItem(QStringLiteral("ProcessMessages"));
        m.SetText(QStringLiteral("MessageCode"), c);
        m.SetText(QStringLiteral("Description"), QStringLiteral("text of ") + c);
    }
    // Either flag creates ITRData/PriorYearData, and only spouse adds SpouseDetail inside it. This
    // gives the three levels the table's spouse column needs.
    if (prior || spouse) {
        TRemotable &p = inner.NewObject(QStringLiteral("ITRData")).NewObject(QStringLiteral("PriorYearData"));
        if (spouse)
            p.NewObject(QStringLiteral("SpouseDetail"));
    }
    return r;
}

}  // namespace

TEST(PrefillFramework, ItemStatusFromMessages)
{
    struct Case {
        const char *name;
        QStringList codes;
        const char *prefix;
        bool fromQLV;
        int spouse;  // 0 none, 1 prior-year data only, 2 with spouse details
        int status;
        const char *message;  // "" unchanged
    };
    // Each row gives the codes present, the item prefix asked for, and the expected status and
    // message. For example, prefix APS101_1 ignores APS101_10N, which only prefix APS101_10 picks
    // up. A general APE1 code wins over the item's own message unless fromQLV is set.
    const Case cases[] = {
        {"no messages", {}, "APS101_1", false, 0, 1, ""},
        {"kind D before N", {"APS101_1D", "APS101_1N"}, "APS101_1", false, 0, 6, "text of APS101_1D"},
        {"longer prefix does not match", {"APS101_10N"}, "APS101_1", false, 0, 1, ""},
        {"own message kind N", {"APS101_10N"}, "APS101_10", false, 0, 0, "text of APS101_10N"},
        {"other kind", {"APS101_3E"}, "APS101_3", false, 0, 4, "text of APS101_3E"},
        {"general error first", {"APE1", "APS101_3N"}, "APS101_3", false, 0, 4, "text of APE1"},
        {"general error skipped for QLV", {"APE1", "APS101_3N"}, "APS101_3", true, 0, 0, "text of APS101_3N"},
        {"APE without digit", {"APEM22"}, "APS101_3", false, 0, 1, ""},
        {"personal N with spouse", {"APS101_18N"}, "APS101_18", false, 2, 1, "text of APS101_18N"},
        {"personal N without spouse", {"APS101_18N"}, "APS101_18", false, 1, 0, "text of APS101_18N"},
        {"personal N without prior year", {"APS101_18N"}, "APS101_18", false, 0, 0, "text of APS101_18N"},
        {"second item code for first", {"APEM25"}, "APSM01_1", false, 0, 1, ""},
        {"first item code for second", {"APEM22"}, "APSM01_2", false, 0, 1, ""},
        {"APEM22", {"APEM22"}, "APSM01_1", false, 0, 4, "No data available. Code APEM22"},
        {"APEM15 partial", {"APEM15"}, "APSM01_1", false, 0, 1,
         "Data downloaded. One or more dependant's details not downloaded as you are not eligible to obtain data for IRN(s) provided. Code APEM15"},
        {"partial code for second", {"APEM16"}, "APSM01_2", false, 0, 1, ""},
        {"APEM30", {"APEM30"}, "APSM01_2", false, 0, 4, "No data available."},
        {"other APEM for second", {"APEM40"}, "APSM01_2", false, 0, 4, "text of APEM40"},
        {"other APEM for first", {"APEM40"}, "APSM01_1", false, 0, 4, "text of APEM40"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto r = WithMessages(c.codes, c.spouse == 2, c.spouse >= 1);
        // The message is seeded with "before", so a row with an empty expected message checks that
        // the call leaves message untouched rather than clearing it.
        QString message = QStringLiteral("before");
        EXPECT_EQ(GetPrefillItemStatus(r.get(), c.fromQLV, QLatin1String(c.prefix), message), c.status);
        EXPECT_EQ(message, *c.message ? QString::fromUtf8(c.message) : QStringLiteral("before"));
    }
    // No inner response: 1.
    TRemotable bare{QStringLiteral("PrefillProxyResponse")};
    QString message;
    EXPECT_EQ(GetPrefillItemStatus(&bare, false, QStringLiteral("APS101_1"), message), 1);
}

TEST(PrefillFramework, DecimalToAmount)
{
    // With the flag clear, a zero comes back as 0.0011 and not 0. With the flag set, 0.4 also
    // gives 0.0011 and -0.5 gives -1, so the flag rounds to whole units with halves going away
    // from zero; 150.5 without it stays exact.
    EXPECT_EQ(DecimalToAmount(QStringLiteral("0"), false), 0.0011L);
    EXPECT_EQ(DecimalToAmount(QStringLiteral("0.4"), true), 0.0011L);
    EXPECT_EQ(DecimalToAmount(QStringLiteral("-0.5"), true), -1.0L);
    EXPECT_EQ(DecimalToAmount(QStringLiteral("150.5"), false), 150.5L);
    // The result is compared with strtold of the same text, so without the flag 99.95 is the
    // nearest long double and is not rounded to cents.
    EXPECT_EQ(DecimalToAmount(QStringLiteral("99.95"), false), std::strtold("99.95", nullptr));
    // A comma decimal separator and an empty string both raise std::invalid_argument rather than
    // giving zero.
    EXPECT_THROW(DecimalToAmount(QStringLiteral("1,5"), false), std::invalid_argument);
    EXPECT_THROW(DecimalToAmount(QString(), false), std::invalid_argument);
}

TEST(PrefillFramework, SummaryRecord)
{
    TRemotable r{QStringLiteral("PrefillProxyResponse")};
    // There are two BI entries, with download ids 3 and then 7, and one DI entry. The BI summary
    // below is expected to use 7, the later match.
    for (auto [id, n] : {std::pair{"BI", 3}, {"DI", 5}, {"BI", 7}}) {
        TRemotable &d = r.AddItem(QStringLiteral("PrefillDownloadIds"));
        d.SetText(QStringLiteral("prefillId"), QLatin1String(id));
        d.SetInt(QStringLiteral("downloadId"), n);
    }
    TBabyBonusPrefill section;
    // The record reads the id, the download id 7, the last four counts passed (1, 2, 2, 1), then 0
    // and a final 1. That final 1 goes with section.Changed being set.
    EXPECT_EQ(FormatSectionSummary(section, &r, QStringLiteral("BI"), 3, 1, 2, 2, 1), QStringLiteral("BI|7|1|2|2|1|0|1|^"));
    EXPECT_TRUE(section.Changed);
    // No PrefillDownloadIds entry has prefillId B, so the download id is -1. The counts 0, 2, 0, 0
    // give a final 0, and Changed is cleared, so the call resets the flag as well as setting it.
    EXPECT_EQ(FormatSectionSummary(section, &r, QStringLiteral("B"), 2, 0, 2, 0, 0), QStringLiteral("B|-1|0|2|0|0|0|0|^"));
    EXPECT_FALSE(section.Changed);
}

class PrefillKept : public test::StoreTest {};

TEST_F(PrefillKept, StoringKeepsTheFieldsListAndOneItem)
{
    // Field 2391 holds the whole downloaded ITRDataType, with BankInterest, its last-updated date
    // and HELP present.
    ClearAllFields();
    TRemotable data{QStringLiteral("ITRDataType")};
    data.AddItem(QStringLiteral("BankInterest")).SetWrapped(QStringLiteral("GrossInterestAmt"), QStringLiteral("0"));
    data.SetWrapped(QStringLiteral("BankInterestLastUpdatedDate"), QStringLiteral("2008-07-01T00:00:00"));
    data.NewObject(QStringLiteral("HELP")).SetWrapped(QStringLiteral("HECSBalance"), QStringLiteral("10"));
    StoreRemotableInField(data, 2391);

    // The item's field: only the named member, the same list object kept.
    SetFieldLst(2394, QStringList{QStringLiteral("old")});
    // The pointer is taken before storing, so the check after the call shows that
    // StoreDownloadedItem writes into the existing list object instead of replacing it.
    QStringList *held = GetFieldLst(2394);
    StoreDownloadedItem(QStringLiteral("BankInterest"), 2394);
    EXPECT_EQ(GetFieldLst(2394), held);
    auto item = LoadITRDataObjectFromField(2394);
    ASSERT_NE(item, nullptr);
    // Every other ITRDataType member must be absent from the copy, including the
    // BankInterestLastUpdatedDate and HELP that 2391 holds.
    for (const TMemberDef &m : item->Type().members)
        EXPECT_EQ(item->Has(m.name), m.name == QLatin1String("BankInterest")) << m.name.toStdString();
    EXPECT_EQ(item->Items(QStringLiteral("BankInterest"))[0]->Wrapped(QStringLiteral("GrossInterestAmt")),
              QStringLiteral("0"));

    // Without downloaded data the field is left as it was.
    SetFieldLst(2391, QStringList());
    // The list in 2391 is now empty, so HELP has no source at all and the earlier contents of 2395
    // must survive unchanged.
    SetFieldLst(2395, QStringList{QStringLiteral("kept")});
    StoreDownloadedItem(QStringLiteral("HELP"), 2395);
    EXPECT_EQ(*GetFieldLst(2395), QStringList{QStringLiteral("kept")});
}

TEST(PrefillFramework, SectionsByClassName)
{
    // Registration comes before CreatePrefillSection. The factory returns an object of the named
    // class, and null for a name never registered.
    RegisterPrefillSectionClasses();
    EXPECT_NE(dynamic_cast<TBabyBonusPrefill *>(CreatePrefillSection(QStringLiteral("TBabyBonusPrefill")).get()), nullptr);
    EXPECT_EQ(CreatePrefillSection(QStringLiteral("TNoSuchPrefill")), nullptr);
}
