// Downloaded data as printed, read back from the PDF: a dividend without its
// number of investors prints no number, and the private health insurance
// policies print their dates whole under headings that keep apart.
#include "prefill/base/PrefillFramework.h"
#include "print/PrintedFormsData.h"
#include "tests/print/layouts/PrintedReport.h"
#include "tests/support/TestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace dulo {
namespace {

using test::StoreTest;

// The downloaded section's report as printed, with its lines laid out.
QString DownloadSectionPrinted(const QString &section)
{
    TPrintedFormsData data;
    data.BuildPrefillData({section});
    data.BuildXMLDocument();
    return test::PrintedReportText(section, [&](const QString &name) { return data.Connection(name); });
}

// The printed words, as pdftotext splits them at the gaps between texts:
// two texts drawn over each other come back as one garbled word.
QStringList DownloadPrintedWords(const QString &printed)
{
    static const QRegularExpression blank(QStringLiteral("\\s+"));
    return printed.split(blank, Qt::SkipEmptyParts);
}

TEST_F(StoreTest, ADividendWithoutItsInvestorCountPrintsNoCount)
{
    TRemotable data(QStringLiteral("ITRDataType"));
    const struct {
        const char *account, *investors;
    } rows[] = {{"Counted", "3"}, {"Uncounted", nullptr}};
    for (const auto &r : rows) {
        TRemotable &d = data.AddItem(QStringLiteral("ShareDividend"));
        d.SetWrapped(QStringLiteral("TFNWithheldCreditAmt"), QStringLiteral("10"));
        if (r.investors)
            d.SetWrapped(QStringLiteral("NumberOfInvestors"), QLatin1String(r.investors));
        TRemotable &bank = d.NewObject(QStringLiteral("BankDetail"));
        bank.SetWrapped(QStringLiteral("AccountName"), QLatin1String(r.account));
        bank.SetWrapped(QStringLiteral("AccountNumber"), QStringLiteral("42"));
    }
    StoreRemotableInField(data, 2397);

    const QString printed = DownloadSectionPrinted(QStringLiteral("TSDPrefill"));
    // The second table's rows: name, number of investors, TFN amounts.
    const QStringList lines = printed.split(QLatin1Char('\n')).filter(QStringLiteral("10.00"));
    const QString counted = lines.filter(QStringLiteral("Counted")).value(0);
    const QString uncounted = lines.filter(QStringLiteral("Uncounted")).value(0);
    EXPECT_EQ(DownloadPrintedWords(counted), (QStringList{"Counted", "42", "3.00", "10.00"})) << printed.toStdString();
    EXPECT_EQ(DownloadPrintedWords(uncounted), (QStringList{"Uncounted", "42", "10.00"})) << printed.toStdString();
}

TEST_F(StoreTest, PrivateHealthInsurancePoliciesPrintWholeDatesUnderSeparateHeadings)
{
    TRemotable data(QStringLiteral("ITRDataType"));
    TRemotable &detail = data.NewObject(QStringLiteral("MedicareData")).AddItem(QStringLiteral("PHIDetails"));
    detail.SetWrapped(QStringLiteral("FirstName"), QStringLiteral("Alexandra"));
    detail.SetWrapped(QStringLiteral("MedicareNumber"), QStringLiteral("2123456701"));
    detail.SetWrapped(QStringLiteral("IRN"), QStringLiteral("1"));
    detail.SetWrapped(QStringLiteral("DateOfBirth"), QStringLiteral("1940-09-01"));
    detail.SetWrapped(QStringLiteral("TotalDaysCovered"), QStringLiteral("366"));
    TRemotable &fund = detail.AddItem(QStringLiteral("PHIFunds"));
    fund.SetWrapped(QStringLiteral("PolicyIdentityCode"), QStringLiteral("HCF"));
    fund.SetWrapped(QStringLiteral("PolicyNumber"), QStringLiteral("123456789012345"));
    fund.SetWrapped(QStringLiteral("PolicyCoverType"), QStringLiteral("H"));
    fund.SetWrapped(QStringLiteral("CoverPeriodStartDate"), QStringLiteral("2007-07-01"));
    fund.SetWrapped(QStringLiteral("CoverPeriodEndDate"), QStringLiteral("2008-06-30"));
    fund.SetWrapped(QStringLiteral("DaysCovered"), QStringLiteral("366"));
    StoreRemotableInField(data, 2399);

    const QString printed = DownloadSectionPrinted(QStringLiteral("TMedicareLevySurchargePrefill"));
    const QStringList words = DownloadPrintedWords(printed);
    for (const char *word : {"01/09/1940", "01/07/2007", "30/06/2008", "123456789012345", "2123456701", "Alexandra",
                             "First", "name", "Medicare", "number", "IRN", "Date", "of", "birth", "Total", "days",
                             "covered", "Policy", "identity", "code", "cover", "type", "Cover", "period", "start",
                             "date", "end", "Days"})
        EXPECT_TRUE(words.contains(QLatin1String(word))) << word << "\n" << printed.toStdString();
}

}  // namespace
}  // namespace dulo
