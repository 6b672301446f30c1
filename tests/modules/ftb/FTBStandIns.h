#pragma once
// Plain screens put in place of claim screen classes for one test; the
// classes registered before come back when the test ends.
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/shell/ModuleScreen.h"

#include <QHash>
#include <QString>

namespace dulo::test {

// A screen with Next and Prev and nothing else, named after its class.
class TFTBStandIn : public shell::TModuleScreen {
public:
    TFTBStandIn()
    {
        ShowNextButton = true;
        ShowPrevButton = true;
    }
};
template <const char *Name> TChildForm *MakeFTBStandIn()
{
    auto *screen = new TFTBStandIn;
    screen->setObjectName(QLatin1String(Name));
    return screen;
}

class TFTBStandIns {
public:
    TFTBStandIns() = default;
    TFTBStandIns(const TFTBStandIns &) = delete;
    TFTBStandIns &operator=(const TFTBStandIns &) = delete;
    ~TFTBStandIns()
    {
        for (auto it = saved_.cbegin(); it != saved_.cend(); ++it)
            ftb::RegisterFTBScreenClass(it.key(), it.value());
    }
    void Put(const QString &className, ftb::TFTBScreenCreator create)
    {
        if (!saved_.contains(className))
            saved_.insert(className, ftb::FTBScreenCreator(className));
        ftb::RegisterFTBScreenClass(className, create);
    }
    template <const char *Name> void Put() { Put(QLatin1String(Name), &MakeFTBStandIn<Name>); }

private:
    QHash<QString, ftb::TFTBScreenCreator> saved_;
};

}  // namespace dulo::test
