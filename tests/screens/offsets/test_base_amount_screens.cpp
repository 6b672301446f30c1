// T8, second part: the notional dependants table, the components and the
// sole parent pages.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"
#include "screens/offsets/BaseAmountScreens.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Name, age, SNI, student, days.
QStringList Row(const QString &name, int age, int sni, const char *student, int days)
{
    return {name, QString::number(age), QString::number(sni), QLatin1String(student), QString::number(days)};
}

QStringList Offsets(const QList<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &r : rows)
        out << r.value(5).trimmed();
    return out;
}

TEST(NotionalDependants, OneChildAtTheHigherRate)
{
    struct TCase {
        const char *name;
        QList<QStringList> rows;
        QStringList offsets;
    };
    const TCase cases[] = {
        {"one child", {Row("Ann", 10, 0, "N", 366)}, {"376"}},
        {"two equal children: the upper one at 376", {Row("Ann", 10, 0, "N", 366), Row("Ben", 10, 0, "N", 366)},
         {"376", "282"}},
        {"the larger amount at 376", {Row("Ann", 10, 290, "N", 366), Row("Ben", 10, 0, "N", 366)}, {"280", "376"}},
        {"SNI 286 is not reduced: equal amounts", {Row("Ann", 10, 286, "N", 366), Row("Ben", 10, 0, "N", 366)},
         {"376", "282"}},
        {"a student aged 23", {Row("Cat", 23, 0, "Y", 366)}, {"376"}},
        {"a student aged 26", {Row("Cat", 26, 0, "y", 366)}, {"0"}},
        {"a child aged 22", {Row("Dan", 22, 0, "N", 366)}, {"0"}},
        {"half a year", {Row("Ann", 10, 0, "N", 183)}, {"188"}},
        {"a row without a name", {Row("", 10, 0, "N", 366), Row("Ann", 10, 0, "N", 366)}, {"", "376"}},
    };
    for (const TCase &c : cases) {
        QList<QStringList> rows = c.rows;
        WorkOutNotionalDependants(rows);
        EXPECT_EQ(Offsets(rows), c.offsets) << c.name;
    }
}

TEST_F(ScreenFlowTest, BaseAmountFlow)
{
    const QString spouse = QStringLiteral("262 = \"Smith\"\n");
    const TFlowCase cases[] = {
        {"6217", "", 6217, "Next", 6218, "", {}},
        {"6218 Yes", "", 6218, "Yes", 6219, "2444 = yes", {}},
        {"6218 No without a spouse", "492 | Ann | 10 | 0 | N | 366 | 376 |\n", 6218, "No", 6226,
         "492 = empty; 2444 = no", {}},
        {"6218 No with a spouse", spouse, 6218, "No", 6220, "855 = 0", {}},
        {"6219 Next", "492 | Ann | 10 | 0 | N | 366 | |\n", 6219, "Next", 6220, "855 = 376", {}},
        {"6221 No", "888 = yes\n", 6221, "No", 6225, "888 = no", {}},
        {"6221 Yes", "", 6221, "Yes", 6222, "888 = yes", {}},
        {"6222 writes no code", spouse + "266 = yes\n", 6222, "type TaxEdit6 100; type TaxEdit7 9000; Next", 6223,
         "819 = empty; 273 = 9000", {}},
        {"6223 No", "467 = \"01/08/2007\"\n", 6223, "No", 6225, "467 = empty", {}},
        {"6226 No", "", 6226, "No", 6230, "889 = no", {}},
        {"6229 no days, no dependants: past the sole parent pages", "", 6229, "type TaxEdit1 0; Next", 6239, "", {}},
        {"6229 no days with dependants", "2444 = yes\n", 6229, "type TaxEdit1 0; Next", 6235, "", {}},
        {"6229 some days", "", 6229, "type TaxEdit1 10; Next", 6230, "", {}},
        {"6231 No", "", 6231, "No", 6234, "890 = no", {}},
        {"6232 Yes", "", 6232, "Yes", 6233, "890 = yes", {}},
        {"6232 No", "", 6232, "No", 6234, "890 = no; 817 = empty", {}},
        {"6234 without dependants", "", 6234, "Next", 6239, "", {}},
        {"6234 with dependants", "2444 = yes\n", 6234, "Next", 6235, "", {}},
        {"6235 No", "2444 = yes\n478 = 5\n479 = 3\n", 6235, "No", 6238, "478 = empty; 479 = empty", {}},
        {"6236 SNI 1785", "", 6236, "type TaxEdit1 1785; Next", 6237, "478 = 1785", {}},
        {"6236 SNI 1786", "479 = 10\n101 = 100\n", 6236, "type TaxEdit1 1786; Next", 6240,
         "479 = empty; 101 = empty", {}},
        {"6237 53 weeks", "", 6237, "type TaxEdit1 53; Next", 6237, "",
         {"You entered a number of weeks greater than 52. The value will be reset to 52."}},
        {"6237 empty", "", 6237, "Next", 6237, "",
         {"You must enter the number of weeks.\rIf it was zero, enter '0'. If it was for the full year, enter '52'."}},
        {"6237 weeks", "", 6237, "type TaxEdit1 10; Next", 6238, "479 = 10", {}},
        {"6238", "", 6238, "Next", 6239, "", {}},
        {"6239", "", 6239, "Next", 6241, "", {}},
        {"6240 (screen + 1)", "", 6240, "Next", 6241, "", {}},
        {"6241", "", 6241, "Next", 6301, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // The weeks above 52 are reset to 52 before the refusal.
    ASSERT_THAT(RunFlow({"53 weeks", "", 6237, "type TaxEdit1 53; Next", 6237, "",
                         {"You entered a number of weeks greater than 52. The value will be reset to 52."}}),
                IsEmpty());
    EXPECT_EQ(Control<QLineEdit>("TaxEdit1")->text(), "52");
}

TEST_F(ScreenFlowTest, BaseAmountPagesAndPicture)
{
    const std::pair<int, const char *> pages[] = {
        {6217, "TQ38_04a"}, {6218, "TQ38_04"}, {6219, "TQ38_05"}, {6220, "TQ38_12"}, {6221, "TQ38_10"},
        {6222, "TQR1_02"},  {6223, "TQ36_07"}, {6224, "TQ36_08"}, {6225, "TQ38_11"}, {6226, "TQ38_13"},
        {6227, "TQ36_11"},  {6228, "TQ36_11a"}, {6229, "TQ36_12"}, {6230, "TQ38_14"}, {6231, "TQ38_15"},
        {6232, "TQ36_13"},  {6233, "TQ36_17b"}, {6234, "TQ38_16"}, {6236, "TQ37_02"}, {6237, "TQ37_04"},
        {6238, "TQ37_04b"}, {6239, "TQ38_17"}, {6240, "TQ38_18"}, {6241, "TQ38_09"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
    Preset("2444 = yes\n");
    ShowFresh(6235);
    EXPECT_EQ(ShownClass(), "TQ37_01");
    EXPECT_FALSE(Control<QWidget>("CalcPanel"));

    Preset("492 | Ann | 10 | 0 | N | 366 | |\n492 | Ben | 8 | 300 | N | 366 | |\n492 | Cat | 19 | 0 | Y | 200 | |\n");
    ShowFresh(6219);
    QApplication::processEvents();
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Cells(5, 1).trimmed(), "376");
    EXPECT_EQ(grid->Cells(5, 2).trimmed(), "278");
    EXPECT_EQ(grid->Cells(5, 3).trimmed(), "205");
    const QImage picture = window_->grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 4);
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/notional_dependants_6219.png")));
}

}  // namespace
}  // namespace dulo
