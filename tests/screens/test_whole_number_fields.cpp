// Fields that the checks read as numbers are stored as numbers by their
// boxes: the number of business activities typed on page 1703 counts at the
// lodgment check, and a return saved when that box stored text still reads.
// A scan finds every box that stores its text in a field some check reads
// as a number; each such field found is mended and listed below.
#include "tests/screens/ScreenFlow.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "program/FrameWnd.h"
#include "program/PageTable.h"
#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <map>
#include <set>

namespace dulo {
namespace {

class WholeNumberFields : public test::ScreenFlowTest {
protected:
    static bool WholeNumberFieldIsNumber()
    {
        const TDataType t = GetFieldType(381);
        return t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt;
    }
    // The messages of the lodgment check about the number of activities.
    QStringList ActivitiesMessages()
    {
        frame_->DiscardScreen();
        RecalculateReturnToFixedPoint();
        ValidateReturn(false);
        QStringList out;
        for (const QString &m : ValidationMessages)
            if (m.contains(QLatin1String("business activities")) || m.contains(QLatin1String("No. of business")))
                out << m;
        return out;
    }
};

TEST_F(WholeNumberFields, ThreeActivitiesTypedOnThePageAreThreeAtTheLodgmentCheck)
{
    Preset(QStringLiteral("274 = \"Cafe\"\n296 = 1000\n"));
    ShowFresh(1703);
    ASSERT_EQ(Shown(), 1703);
    EXPECT_EQ(Step(QStringLiteral("type edtActivities 3")).toStdString(), "");
    frame_->SaveScreenToFields();
    EXPECT_TRUE(WholeNumberFieldIsNumber());
    EXPECT_EQ(GetFieldInt(381), 3);
    EXPECT_EQ(ActivitiesMessages().join('\n').toStdString(), "");

    // A return saved when the box stored text shows and keeps the number.
    Preset(QString());
    ResetFieldCell(381, dtNone);
    SetFieldStr(381, QStringLiteral("12"));
    ASSERT_FALSE(WholeNumberFieldIsNumber());
    ShowFresh(1703);
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("edtActivities"))->text(), QStringLiteral("12"));
    frame_->SaveScreenToFields();
    EXPECT_TRUE(WholeNumberFieldIsNumber());
    EXPECT_EQ(GetFieldInt(381), 12);
}

// Every box of every page that stores its text (the frame stores the amount
// kinds of box as numbers, every other box as text), against every number
// a check reads by field number (the reads and the rule shapes that read a
// number). The current-worksheet fields are left out: each kind of
// worksheet gives them its own meaning, and its checks read them only
// while a worksheet of that kind is loaded.
TEST_F(WholeNumberFields, NoCheckReadsAsANumberAFieldABoxStoresAsText)
{
    Preset(QStringLiteral("1 = \"123 456 782\"\n7 = \"Citizen\"\n8 = \"Jo\"\n27 = \"15/06/1970\"\n"));
    std::map<int, QString> textBoxes;
    int walked = 0;
    ForEachListedPage([&](int page, const QString &className) {
        dialogs_.clear();
        ShowFresh(page);
        if (ShownClass() != className || !frame_->CurrentScreen())
            return;
        ++walked;
        for (TCustomNumEdit *edit : frame_->CurrentScreen()->findChildren<TCustomNumEdit *>()) {
            const int n = ControlTag(edit);
            const TNumericType t = edit->NumericType();
            const bool number = t == ntCurrency || t == ntCurrencyCnt || t == ntNumeric || t == ntDecimals4;
            if (!IsValidFieldNumber(n) || number || IsCurrentWorksheetField(n))
                continue;
            textBoxes.emplace(n, QStringLiteral("%1 %2").arg(page).arg(edit->objectName()));
        }
    });
    EXPECT_GE(walked, 500);
    EXPECT_GE(textBoxes.size(), 40u);

    // The checks' numeric reads by field number.
    static const QRegularExpression read(QStringLiteral(
        "\\b(GetFieldInt|GetFieldVal|FieldPositive|FieldNegative|WholeAbove|WholeOutside|TooLarge|WholeTooLarge|"
        "OutOfRange|ValueTooLarge|TooLargeEitherWay)\\((\\d+)\\b"));
    std::map<int, QString> reads;
    QDirIterator files(QStringLiteral(DULO_TEST_SOURCE_DIR "/../validation"), {QStringLiteral("*.cpp")});
    int sources = 0;
    while (files.hasNext()) {
        QFile f(files.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        ++sources;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = read.globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            reads.emplace(hit.captured(2).toInt(), QFileInfo(f.fileName()).fileName() + ' ' + hit.captured(1));
        }
    }
    EXPECT_GE(sources, 20);
    EXPECT_GE(reads.size(), 100u);

    QStringList found;
    for (const auto &[n, box] : textBoxes)
        if (reads.count(n))
            found << QStringLiteral("%1: box %2, read by %3").arg(n).arg(box, reads[n]);
    EXPECT_EQ(found.join('\n').toStdString(), "");
}

}  // namespace
}  // namespace dulo
