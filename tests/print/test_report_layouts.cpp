// Every report layout the program ships, and the sample layouts, pass the
// layout checks: each reads, one file per report name, names unique in its
// project, margins, fonts and positions within bounds, and every connection
// and column path it binds exists in the documents of the fixture returns.
#include "print/PrintedFormsData.h"
#include "report/base/ReportLayout.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

namespace dulo {
namespace {

// Projects: the built-in ones and the samples of the report layer's tests.
QStringList LayoutFolders()
{
    // The call's returned list is discarded, so it is made only for its effect. It runs before the
    // resource folder is listed below.
    ProjectLayoutFiles(QStringLiteral("/nowhere/PrintScreen.rav"));   // the resources are there
    QStringList folders;
    // Each subfolder under the Layouts resource is one project. Its path plus ".rav" is the name
    // the test later passes to ProjectLayoutFiles.
    for (const QString &name : QDir(QStringLiteral(":/Layouts")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << QStringLiteral(":/Layouts/") + name;
    // The sample layouts from the source tree join the list, so the same checks apply to them as
    // to the shipped projects.
    folders << QStringLiteral(DULO_TEST_SOURCE_DIR "/report/layouts/Samples");
    return folders;
}

// The columns of each connection over the documents of the fixture returns
// (a connection whose section a document lacks has none there).
TColumnLookup FixtureColumns()
{
    // The table is held by a shared pointer so that the returned lambda keeps it alive after this
    // function returns.
    auto columns = std::make_shared<QHash<QString, QList<TReportColumn>>>();
    // A column counts as known if any of the three recorded documents has it.
    for (const char *name : {"salary_earner", "business", "family"}) {
        QFile file(QStringLiteral(DULO_TEST_SOURCE_DIR "/print/golden/%1.xml").arg(QLatin1String(name)));
        // EXPECT rather than ASSERT: a missing or unreadable file records a failure, but the other
        // fixtures are still merged.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QDomDocument doc;
        EXPECT_TRUE(doc.setContent(&file)) << name;
        for (const QString &connection : PrintedFormsConnectionNames()) {
            // operator[] creates an entry for every connection, even one whose section none of the
            // documents has.
            QList<TReportColumn> &known = (*columns)[connection];
            // Columns are merged by name. The first document that yields a name supplies that
            // column, and later ones with the same name are skipped.
            for (const TReportColumn &c : NewDocumentConnection(connection, doc)->Columns())
                if (std::none_of(known.begin(), known.end(), [&](const TReportColumn &k) { return k.name == c.name; }))
                    known << c;
        }
    }
    // The lookup returns nullopt for a name that is not a printed-forms connection. It returns a
    // list, possibly empty, for one that is, so the binding checks can tell the two cases apart.
    return [columns](const QString &name) -> std::optional<QList<TReportColumn>> {
        if (!PrintedFormsConnectionNames().contains(name))
            return std::nullopt;
        return columns->value(name);
    };
}

TEST(ReportLayouts, EveryLayoutPassesTheChecks)
{
    // The lookup is built once and reused for every folder and file.
    const TColumnLookup columns = FixtureColumns();
    const QStringList folders = LayoutFolders();
    // This guards against the test passing with nothing to check when the resource listing comes
    // back empty.
    ASSERT_TRUE(folders.contains(QStringLiteral(":/Layouts/PrintScreen")));
    int checked = 0;
    for (const QString &folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        const QStringList files = ProjectLayoutFiles(folder + QStringLiteral(".rav"));
        EXPECT_FALSE(files.isEmpty());
        // The set is rebuilt for each folder, so the same report name may appear in two different
        // projects.
        QSet<QString> names;
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString());
            TReportLayout layout;
            // A layout that fails to read is reported and skipped, so one bad file does not hide
            // the faults of the rest.
            try {
                layout = ReadReportLayout(file);
            } catch (const ELayoutError &e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            ++checked;
            EXPECT_EQ(layout.name, QFileInfo(file).completeBaseName()) << "one file per report, named after it";
            // Names are lowercased before the duplicate check, so "Notes" and "notes" in one
            // project count as a clash.
            EXPECT_FALSE(names.contains(layout.name.toLower())) << "report names are found without regard to case";
            names.insert(layout.name.toLower());
            // Both sets of checks return fault texts. Any fault fails the file, and the message
            // shows one fault per line.
            const QStringList faults = LintReportLayout(layout) + LintLayoutBindings(layout, columns);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        }
    }
    // At least four layouts must have read, so skipped or absent files cannot let the test pass
    // empty.
    EXPECT_GE(checked, 4);
}

TEST(ReportLayouts, TheDrawnSectionsAreEmptyFirstPages)
{
    TPrintedFormsData data;
    // Report file 0 loads the main project. The two drawn sections must come from it with one
    // empty page and no layout, because the generator fills them at run time.
    data.SelectReportFile(0);
    EXPECT_TRUE(data.Project().LoadErrors().isEmpty()) << data.Project().LoadErrors().join('\n').toStdString();
    for (const char *name : {"Worksheets", "AdditionalInformationSchedules"}) {
        SCOPED_TRACE(name);
        const TReport *report = data.Project().FindReport(QLatin1String(name));
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->PageCount(), 1);
        EXPECT_EQ(report->FirstComponent()->ChildCount(), 0);
        EXPECT_EQ(report->layout, nullptr);
    }
    // Kind 2 keeps the project as it was.
    data.SelectReportFile(2);
    // The lowercase lookup below also relies on reports being found without regard to case.
    EXPECT_EQ(data.ReportFile(), "PrintScreen.rav");
    EXPECT_TRUE(data.Project().HasReport(QStringLiteral("worksheets")));
}

// Complete: every column of every connection a layout binds is shown or
// left out with a reason (a column nobody placed would silently not print).
TEST(ReportLayouts, EveryColumnOfABoundConnectionIsShownOrOmitted)
{
    const TColumnLookup columns = FixtureColumns();
    for (const char *project : {"PrintScreen", "PrintScreen_InformationOnly"}) {
        for (const QString &file : ProjectLayoutFiles(QStringLiteral("/nowhere/%1.rav").arg(QLatin1String(project)))) {
            SCOPED_TRACE(file.toStdString());
            const TReportLayout layout = ReadReportLayout(file);
            // Each binding is a (connection, path) pair, and the set of connections to check is
            // taken from these.
            const auto bound = LayoutBindings(layout, true);
            QSet<QString> connections;
            for (const auto &[connection, path] : bound)
                connections.insert(connection);
            QStringList missing;
            for (const QString &connection : connections)
                for (const TReportColumn &column : columns(connection).value_or(QList<TReportColumn>{})) {
                    // The path is the column name from its third underscore-separated field
                    // onward, e.g. "a_b_c_d" gives "c_d".
                    const QString path = column.name.section(QLatin1Char('_'), 2);
                    if (!bound.contains({connection, path}))
                        missing << connection + QLatin1Char('.') + path;
                }
            EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
        }
    }
}

// Every report the print pages run is in its project.
TEST(ReportLayouts, EveryReportThePrintPagesRunExists)
{
    TPrintedFormsData data;
    data.SelectReportFile(0);
    // ASSERT here because a project that failed to load would make every check below fail without
    // saying why.
    ASSERT_TRUE(data.Project().LoadErrors().isEmpty()) << data.Project().LoadErrors().join('\n').toStdString();
    const char *names[] = {
        "Taxreturnpages", "SupplementPages", "Business", "PaymentSummary", "EmploymentTermination",
        "SuperannuationLumpSum", "RentalProperty", "CapitalAllowances", "CGTSchedule", "FamilyAgreement", "FTBC",
        "BabyBonus", "TaxCalculation", "Notes", "Worksheets", "DepreciationWorksheets",
        "AdditionalInformationSchedules", "BabyTransfer", "FTBMIR", "FTBMAT", "FTBPOS", "FTBSpouseDetails",
        "FTBDependantDetails", "FTBFamilyProfile", "FTBAdditionalDependant", "FTBReturnToWork", "FTBOERI",
        "DeductionforPPQ", "BusinessSTSImmediateWriteOff", "BusinessGeneralSTSPool", "BusinessLongLifeSTSPool",
        "TManagedFundsAll", "TLowValuePool", "ETPWorksheet", "SuperIncomeStreamWorksheet",
        "NonSuperAnnuityWorksheet", "SuperLumpSumWorksheet", "FMIS_INCOM_INI", "FMIS_INCOM_SUB", "CGTAssReg",
        "CGTWorksheet", "CGTNonAssWorksheet", "CapitalGainsChoiceTableSummary", "TCGTShortForm", "TDINBPrefill",
        "TCLPrefill", "TBankInterestPrefill", "TSDPrefill", "TManagedFundsPrefill", "THELPSFSSPrefill",
        "TDAIPPrefill", "TDBUSPrefill", "TDLHOPrefill", "TQLVImposedPrefill", "TMedicareLevySurchargePrefill",
        "TMedicarePrefill", "TRentalCGTAdvisoriesPrefill", "TDividendsCGTAdvisoriesPrefill", "TNonGovtSuperPrefill",
        "TEmpTerminationPaymentPrefill", "TNonGovtSuperLumpSumPrefill", "TComplianceProfilingPrefill",
        "TaxReturnPages"};
    for (const char *name : names)
        EXPECT_TRUE(data.Project().HasReport(QLatin1String(name))) << name;
    // The four CGT reports must have a layout read from file, unlike the drawn sections, and it
    // must be landscape.
    for (const char *name : {"CGTSchedule", "CGTAssReg", "CGTWorksheet", "CGTNonAssWorksheet"}) {
        const TReport *report = data.Project().FindReport(QLatin1String(name));
        ASSERT_NE(report, nullptr);
        ASSERT_NE(report->layout, nullptr);
        EXPECT_EQ(report->layout->orientation, TOrientation::Landscape) << name;
    }
    // Report file 1 loads a second project, which holds the payment-summary and information
    // reports listed below.
    data.SelectReportFile(1);
    ASSERT_TRUE(data.Project().LoadErrors().isEmpty());
    for (const char *name : {"TDBUSPaymentSummaries", "TDLHOPaymentSummaries", "TDINBPaymentSummaries",
                             "TCarryForwardCapitalLosses", "TWelfarePayments", "TQLVImposedInfo"})
        EXPECT_TRUE(data.Project().HasReport(QLatin1String(name))) << name;
}

}  // namespace
}  // namespace dulo
