// The family tax benefit claim form printed from the family fixture's
// document: each value stands on the line of the label its claim screen
// gives it, in the section of the person it belongs to.
#include "print/PrintedFormsData.h"
#include "tests/print/layouts/PrintedReport.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace dulo {
namespace {

QString PrintedClaim()
{
    QFile file(QStringLiteral(DULO_TEST_SOURCE_DIR "/print/golden/family.xml"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(&file));
    std::map<QString, std::unique_ptr<TReportDataConnection>> connections;
    for (const QString &name : PrintedFormsConnectionNames())
        connections[name.toLower()] = NewDocumentConnection(name, doc);
    return test::PrintedReportText(QStringLiteral("FTBC"), [&](const QString &name) -> TReportDataConnection * {
        auto it = connections.find(name.toLower());
        return it == connections.end() ? nullptr : it->second.get();
    });
}

// The lines after the first line holding `heading`, up to the next line
// holding `end`.
QStringList Section(const QStringList &lines, const QString &heading, const QString &end)
{
    QStringList out;
    bool inside = false;
    for (const QString &line : lines) {
        if (!inside) {
            inside = line.trimmed() == heading;
            continue;
        }
        if (line.trimmed() == end)
            break;
        out << line.simplified();
    }
    return out;
}

TEST(FTBClaimLayout, ValuesStandBesideTheirScreenLabels)
{
    const QStringList lines = PrintedClaim().split(QLatin1Char('\n'));
    const struct {
        const char *heading, *end;
        const char *line;
    } cases[] = {
        {"Your details", "Spouse / former spouse(s)", "Tax free pensions or benefits 0"},
        {"Your details", "Spouse / former spouse(s)", "Target foreign income 0"},
        {"Spouse 1", "Spouse 2", "Family name Parent"},
        {"Spouse 1", "Spouse 2", "Given names Sam"},
        {"Spouse 1", "Spouse 2", "Date of birth 03/03/1973"},
        {"Spouse 1", "Spouse 2", "Tax file number 876543210"},
        {"Spouse 1", "Spouse 2", "Address 1 Main Street"},
        {"Spouse 1", "Spouse 2", "Suburb or town Sydney"},
        {"Spouse 1", "Spouse 2", "Postcode 2000"},
        {"Spouse 1", "Spouse 2", "Taxable income 100"},
        {"Dependant 2", "Dependant 3", "Date of birth 01/01/2008"},
        {"Dependant 4", "Family profiles", "Date of birth 06/06/2003"},
        {"Family profile 1", "Family profile 2", "Start date 01/07/2007"},
        {"Family profile 1", "Family profile 2", "Shared care percentage 1 50 2"},
        {"Return to work period", "Maintenance received", "Dependant cared for before returning to work 1"},
        {"Return to work period", "Maintenance received", "Date stopped paid work 01/09/2007"},
        {"Return to work period", "Maintenance received", "Return to work code A"},
        {"Return to work period", "Maintenance received", "Lower income earner 1"},
    };
    for (const auto &c : cases) {
        const QStringList section = Section(lines, QLatin1String(c.heading), QLatin1String(c.end));
        EXPECT_TRUE(section.contains(QLatin1String(c.line)))
            << c.heading << ": " << c.line << "\n" << section.join(QLatin1Char('\n')).toStdString();
    }
    // Column names never stand in for labels.
    const QString all = lines.join(QLatin1Char('\n'));
    for (const char *name : {"Spouse number1", "Dependant number1", "Family profile1", "Income tax"})
        EXPECT_FALSE(all.contains(QLatin1String(name), Qt::CaseInsensitive)) << name;
}

}  // namespace
}  // namespace dulo
