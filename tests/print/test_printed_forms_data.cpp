// The printed-forms data module's least form: return data, XML document and
// the report system's run of the non-lodgment advice.
#include "print/PrintedFormsData.h"

#include "store/DuloFields.h"
#include "tests/support/TestSupport.h"

namespace dulo {
namespace {

using test::StoreTest;

TEST_F(StoreTest, NonLodgmentAdviceRunsThroughThePrintEvent)
{
    SetFieldStr(1, QStringLiteral("123 456 782"));
    SetFieldStr(7, QStringLiteral("Citizen <&>"));
    SetFieldChecked(30);
    TPrintedFormsData data;
    data.BuildReturnData();
    data.SelectReportFile(0);
    data.BuildXMLDocument();
    EXPECT_EQ(data.ReportFile(), "PrintScreen.rav");
    // Texts go into the document as text, whatever they hold.
    const QDomElement root = data.XMLDocument().documentElement();
    EXPECT_EQ(root.tagName(), "Return");
    QStringList fields;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        fields << e.attribute("id") + "=" + e.text();
    EXPECT_TRUE(fields.contains("7=Citizen <&>"));

    QList<TReportPage> previewed;
    const TReportPreviewer previous = SetReportPreviewer([&](const QList<TReportPage> &pages) { previewed = pages; });
    data.Execute();   // no print event: nothing to preview
    EXPECT_TRUE(previewed.isEmpty());
    data.OnPrint = [&data] {
        data.Project().SelectReport(QStringLiteral("NonLodgment"));
        data.RunSelectedReport();
    };
    data.Execute();
    SetReportPreviewer(previous);
    ASSERT_EQ(previewed.size(), 1);
    EXPECT_EQ(previewed[0].texts.value(0).value, "123 456 782");
    EXPECT_FALSE(previewed[0].texts.value(0).framed);   // not boxed
    EXPECT_EQ(previewed[0].texts.value(6).value, "Yes");
}

}  // namespace
}  // namespace dulo
