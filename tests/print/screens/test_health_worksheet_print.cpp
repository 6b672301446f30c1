// The private health insurance worksheet as the taxpayer gets it on paper:
// a return with several policies, each filled to the longest texts its
// cells take, printed through "Preview or print" into a PDF and read back
// word by word with their places on the page. Every date, membership
// number, amount and heading word is printed whole, and no two words run
// into each other.
#include "tests/print/screens/PrintPageTest.h"

#include "print/PrintedFormsGenerator.h"
#include "print/screens/PrintScreen.h"
#include "report/ReportRender.h"
#include "store/DuloFields.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace dulo {
namespace {

// A word pdftotext found, with its box on the page in points.
struct THealthPrintedWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};

QList<THealthPrintedWord> HealthPrintedWords(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<THealthPrintedWord> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words << THealthPrintedWord{text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                    m.captured(4).toDouble()};
    }
    return words;
}

// The words of the worksheet's column headings, as configured.
QStringList HealthHeadingWords()
{
    QStringList words;
    const QDomElement root = LoadPrintedFormsConfig()->GetNode(QString());
    for (QDomElement item = root.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        if (item.attribute(QStringLiteral("gridTag")) == QLatin1String("813"))
            for (QDomElement c = item.firstChildElement(QStringLiteral("Column")); !c.isNull();
                 c = c.nextSiblingElement(QStringLiteral("Column")))
                words << c.text().split(QRegularExpression(QStringLiteral("[| ]")), Qt::SkipEmptyParts);
    return words;
}

class HealthWorksheetPrint : public test::PrintPageTest {};

TEST_F(HealthWorksheetPrint, EveryTextPrintsWholeAndApart)
{
    // Start, end, cover type, insurer, membership number, G, gross premium,
    // Medicare rebate, reduction, PHIIS amount, share, rebate, other insurer.
    Preset(QStringLiteral(
        "106 = 1\n"
        "813 | 01/07/2007 | 30/06/2008 | H | HCF | 123456789012345 | | 99999.00 | 99999.00 | 99999.00 | 99999 | 100 "
        "| 29999.70 | \n"
        "813 | 01/07/2007 | 31/12/2007 | C | MBP | WMW008800417MMW | 88888.88 | | 8888.88 | 8888.88 | | 50 "
        "| 35999.99 | \n"
        "813 | 01/01/2008 | 30/06/2008 | A | OTH | 00000000000000M | | 12345.67 | 0.00 | 0.00 | 350 | 100 "
        "| 3703.70 | A friendly society fund\n"
        "813 | 28/02/2008 | 30/06/2008 | H | NIB | 9 | 10.00 | | | | | 1 | 0.10 | "));
    ShowFresh(8103);
    ASSERT_EQ(ShownClass(), "TPrint");
    ASSERT_EQ(Step(QStringLiteral("click btnUnCheck")), QString());
    Control<QCheckBox>(QStringLiteral("Worksheets"))->setChecked(true);
    ASSERT_EQ(Step(QStringLiteral("click btnPreview")), QString());
    ASSERT_FALSE(pages_.isEmpty());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("worksheets.pdf"));
    ASSERT_TRUE(RenderPdf(pages_, pdf));
    // DULO_LAYOUT_PDFS=<folder> keeps the PDF there, to look at.
    if (const QString keep = qEnvironmentVariable("DULO_LAYOUT_PDFS"); !keep.isEmpty())
        QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("HealthWorksheet.pdf")));
    const QList<THealthPrintedWord> words = HealthPrintedWords(pdf);
    QStringList printed;
    for (const THealthPrintedWord &w : words)
        printed << w.text;

    // What the printout shows: the cells as the return holds them when it
    // printed (the numbered columns the worksheet prints), and the headings.
    const QStringList *list = GetFieldLst(813);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 4 * 13);
    QStringList expected = HealthHeadingWords();
    ASSERT_FALSE(expected.isEmpty());
    for (qsizetype row = 0; row < 4; ++row)
        for (int cell = 0; cell <= 11; ++cell)
            expected << list->at(row * 13 + cell).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The totals of G, gross premium, Medicare rebate and reduction, and of
    // the PHIIS amounts and the offsets as the return holds them (the
    // recompute caps the PHIIS amounts and works the offsets out).
    expected << QStringList{"88898.88", "112344.67", "108887.88", "108887.88"};
    double phiis = 0, offsets = 0;
    for (qsizetype row = 0; row < 4; ++row) {
        phiis += list->at(row * 13 + 9).toDouble();
        offsets += list->at(row * 13 + 11).toDouble();
    }
    expected << QString::number(phiis, 'f', 0) << QString::number(offsets, 'f', 2);
    QStringList missing;
    for (const QString &text : expected)
        if (!printed.contains(text))
            missing << text;
    EXPECT_TRUE(missing.isEmpty()) << "not printed whole: " << missing.join(QStringLiteral(", ")).toStdString()
                                   << "\nprinted: " << printed.join(QLatin1Char(' ')).toStdString();

    // No two words on a line touch or cross.
    QStringList overlapping;
    for (qsizetype i = 0; i < words.size(); ++i)
        for (qsizetype j = i + 1; j < words.size(); ++j) {
            const THealthPrintedWord &a = words[i], &b = words[j];
            // Heading lines stand closer than a line's height: words share a
            // line when their middles are within half a height.
            const bool sameLine =
                std::abs((a.yMin + a.yMax) - (b.yMin + b.yMax)) / 2 < std::min(a.yMax - a.yMin, b.yMax - b.yMin) / 2;
            if (sameLine && a.xMin < b.xMax && b.xMin < a.xMax)
                overlapping << a.text + QStringLiteral(" / ") + b.text;
        }
    EXPECT_TRUE(overlapping.isEmpty()) << overlapping.join(QStringLiteral(", ")).toStdString();

    // A text wider than its box is drawn cut at the box (the PDF keeps the
    // whole text, so the words above cannot show it).
    QStringList cut;
    for (const TStreamPage &page : pages_)
        for (const TDrawItem &item : page.items)
            if (item.kind == TDrawItem::Text && item.truncate &&
                expected.contains(item.text.split(QLatin1Char(' ')).value(0)) &&
                TextDrawnWidth(item.text, item.fontSize, item.bold) > item.w)
                cut << item.text;
    EXPECT_TRUE(cut.isEmpty()) << "cut at their boxes: " << cut.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace dulo
