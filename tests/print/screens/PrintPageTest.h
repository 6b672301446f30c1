#pragma once
// What the print page tests share: the screen configuration's items set for
// a case, and a flow test that keeps the pages a print run lays out instead
// of opening the preview.
#include "tests/screens/ScreenFlow.h"

#include "print/PrintedFormsData.h"
#include "store/ScreenConfig.h"

#include <QDomElement>

#include <memory>

namespace dulo::test {

// Sets attributes of the item of class `cls` in the configuration's list
// `list` ("Prefill", "InformationOnly").
inline void SetScreenConfigItem(const char *list, const QString &cls,
                                const QList<std::pair<QString, QString>> &attributes)
{
    std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    const QDomElement parent = config->GetNode(QLatin1String(list));
    for (QDomElement item = parent.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        if (item.attribute(QStringLiteral("class")) == cls)
            for (const auto &[name, value] : attributes)
                item.setAttribute(name, value);
    SaveScreenConfig(config.get());
}

class PrintPageTest : public ScreenFlowTest {
protected:
    void SetUp() override
    {
        ScreenFlowTest::SetUp();
        previous_ = SetPageStreamPreviewer([this](const TPageStream &pages) { pages_ = pages; });
    }
    void TearDown() override
    {
        SetPageStreamPreviewer(previous_);
        ScreenFlowTest::TearDown();
    }

    TPageStreamPreviewer previous_;
    TPageStream pages_;   // the pages of the last run
};

}  // namespace dulo::test
