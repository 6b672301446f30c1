// The family benefit's additional-information reports as printed: the
// claimant each sheet carries is printed once, not on every row, and the
// spouse's sex boxes (held as "-1"/"0" texts) print as ticks and the
// spouse's amounts in whole dollars.
#include "report/base/ReportData.h"
#include "tests/print/layouts/PrintedReport.h"


#include <gtest/gtest.h>

#include <map>

namespace dulo {
namespace {

// Rows of texts, by column path.
class TTextRows final : public TReportDataConnection {
public:
    TTextRows(QString name, QStringList paths, QList<QStringList> rows)
        : name_(std::move(name)), paths_(std::move(paths)), rows_(std::move(rows))
    {
    }
    QString Name() const override { return name_; }
    int Open() override { return static_cast<int>(rows_.size()); }
    QList<TReportColumn> Columns() override
    {
        QList<TReportColumn> columns;
        for (const QString &path : paths_) {
            TReportColumn column;
            column.name = QStringLiteral("__") + path;
            columns << column;
        }
        return columns;
    }
    QVariantList Row(int index) override
    {
        QVariantList values;
        for (const QString &text : rows_.at(index))
            values << (text.isEmpty() ? QVariant() : QVariant(text));
        return values;
    }

private:
    QString name_;
    QStringList paths_;
    QList<QStringList> rows_;
};

// The text of a report run against `connections`, read back from its PDF.
QString PrintedText(const QString &report, std::map<QString, TTextRows *> connections)
{
    return test::PrintedReportText(report, [&](const QString &name) -> TReportDataConnection * {
        auto it = connections.find(name);
        return it == connections.end() ? nullptr : it->second;
    });
}

TEST(FamilyBenefitLayouts, TheClaimantPrintsOnceAboveTheSheets)
{
    const QString claimant = QStringLiteral("Pat Parent (TFN: 111 222 333)  (DOB: 02/02/1975)");
    TTextRows received(QStringLiteral("FTBIncomeRelevantAI"),
                       {QStringLiteral("WorksheetNo"), QStringLiteral("ReceivedFrom"), QStringLiteral("ReceivedBy"),
                        QStringLiteral("Amount"), QStringLiteral("Taxpayer")},
                       {{QStringLiteral("1"), QStringLiteral("Spouse number 1"), QStringLiteral("Payer number 2"),
                         QStringLiteral("$1200"), claimant},
                        {QStringLiteral("2"), QStringLiteral("Spouse number 2"), QStringLiteral("Payer number 3"),
                         QStringLiteral("$800"), claimant}});
    const QString printed = PrintedText(QStringLiteral("FTBMIR"), {{received.Name(), &received}});
    EXPECT_TRUE(printed.contains(QLatin1String("Claimant"))) << printed.toStdString();
    EXPECT_EQ(printed.count(QLatin1String("111 222 333")), 1) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("Payer number 3"))) << printed.toStdString();
}

TEST(FamilyBenefitLayouts, TheSpouseSexPrintsAsATick)
{
    TTextRows spouses(QStringLiteral("FTBSpouseDetailsAI"),
                      {QStringLiteral("SpouseNumber"), QStringLiteral("SpouseDetails_Surname"),
                       QStringLiteral("SpouseDetails_SexMale"), QStringLiteral("SpouseDetails_SexFemale"),
                       QStringLiteral("SpouseDetails_TaxableIncome")},
                      {{QStringLiteral("3"), QStringLiteral("Citizen"), QStringLiteral("0"), QStringLiteral("-1"),
                        QStringLiteral("45000")}});
    const QString printed = PrintedText(QStringLiteral("FTBSpouseDetails"), {{spouses.Name(), &spouses}});
    EXPECT_TRUE(printed.contains(QLatin1String("Citizen"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QLatin1String("-1"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QLatin1String("X"))) << printed.toStdString();
    // The spouse's income is typed and kept in whole dollars.
    EXPECT_TRUE(printed.contains(QLatin1String("45000"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QLatin1String("45000.00"))) << printed.toStdString();
}

}  // namespace
}  // namespace dulo
