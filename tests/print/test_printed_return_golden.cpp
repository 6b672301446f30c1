// Whole printed returns compared with their recorded form: the object tree
// dumped line by line and its XML document, for three fixture returns, each
// recomputed first as the print page does before it converts (so the
// recorded values are the ones that reach the printout).
//
// After a deliberate change of the conversion, write the golden files anew
// with DULO_UPDATE_GOLDEN=1, e.g.
//   DULO_UPDATE_GOLDEN=1 build/dulo_core_tests --gtest_filter='*PrintedReturnGolden*'
// and review their diff.
#include "print/DuloConvert.h"
#include "print/XMLSerializer.h"

#include "platform/DateFormats.h"
#include "store/Recalc.h"
#include "tests/print/PrintFixtures.h"
#include "tests/support/TestSupport.h"

using namespace Qt::StringLiterals;

namespace dulo {
namespace {

class PrintedReturnGolden : public test::StoreTest {
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        SetTodayForTesting(QDate(2008, 8, 1));
    }
    void TearDown() override
    {
        SetTodayForTesting(QDate());
        StoreTest::TearDown();
    }
};

TEST_F(PrintedReturnGolden, DumpsAndDocumentsOfTheFixtureReturns)
{
    const struct {
        const char *name;
        bool downloads;
    } cases[] = {{"salary_earner", true}, {"business", false}, {"family", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const QString name = QString::fromLatin1(c.name);
        test::LoadReturnFixture(name + u".return"_s);
        if (c.downloads) {
            test::StoreFixtureDownloads();
            test::RecordDownloadDates(u"14/07/2008 9:30:00"_s);
        }
        RecalculateReturn();
        TDuloData root;
        TDuloConvert::ConvertReturn(root);
        if (c.downloads)
            TDuloConvert::ConvertPrefillSections(
                root, {u"TDINBPrefill"_s, u"TCLPrefill"_s, u"TBankInterestPrefill"_s, u"TSDPrefill"_s,
                       u"TManagedFundsPrefill"_s, u"THELPSFSSPrefill"_s, u"TDAIPPrefill"_s, u"TDBUSPrefill"_s,
                       u"TDLHOPrefill"_s, u"TDeductionsPrefill"_s, u"TQLVImposedPrefill"_s,
                       u"TMedicareLevySurchargePrefill"_s, u"TComplianceProfilingPrefill"_s, u"TMedicarePrefill"_s,
                       u"TQLVImposedInfo"_s, u"TRentalCGTAdvisoriesPrefill"_s,
                       u"TDividendsCGTAdvisoriesPrefill"_s});

        const QString dump = test::DumpTree(root).join(u'\n') + u'\n';
        EXPECT_EQ(test::CompareGolden(name + u".dump"_s, dump).toStdString(), "");

        TXMLSerializer serializer;
        serializer.XMLSettings().SetWellFormated(true);
        serializer.SerializeObject(&root, true);
        EXPECT_EQ(test::CompareGolden(name + u".xml"_s, serializer.XMLText()).toStdString(), "");
    }
}

}  // namespace
}  // namespace dulo
