#include "online/base/AlertsData.h"

#include "framework/base/DuloRegistry.h"
#include "online/base/ComputerInfo.h"
#include "store/CommonUtilsUnit.h"
#include "store/ErrorCodes.h"
#include "store/FieldRoutines.h"
#include "store/TaxYearConstants.h"

#include <QDateTime>

namespace dulo {

TAlertsData &TAlertsData::Instance()
{
    static TAlertsData *data = new TAlertsData;
    return *data;
}

bool TAlertsData::IsSubscribed() const
{
    return response_ && response_->RetrieveResponseData && response_->RetrieveResponseData->DeliveryType.has_value();
}

QString TAlertsData::KeptDeliveryValue() const
{
    if (!response_ || !response_->RetrieveResponseData)
        return {};
    return response_->RetrieveResponseData->DeliveryValue.value_or(QString());
}

bool TAlertsData::KeptDeliveryIsEmail() const
{
    return IsSubscribed() && *response_->RetrieveResponseData->DeliveryType == QLatin1String("EMAIL");
}

void TAlertsData::SetDelivery(bool email, const QString &emailAddress, const QString &phoneNumber)
{
    emailChosen_ = email;
    if (email)
        emailAddress_ = emailAddress;
    else
        phoneNumber_ = phoneNumber;
}

namespace {

QString TerminationDateText()
{
    return QDateTime(AlertsTerminationDate(), QTime(0, 0)).toString(Qt::ISODate);
}

}  // namespace

alerts::AlertRequest BuildCommonAlertRequest(alerts::Action action, const QString &pic, const QString &programFile)
{
    alerts::AlertRequest r;
    r.ActionToPerform = action;
    r.CallingApplication = alerts::Application_::dulo;
    r.TFN = GetTFNWithoutSpaces();
    r.PIC = pic;
    r.FileVersion = GetFileVersionText(programFile);
    try {
        r.FileHash = MD5HexOf(programFile);
    } catch (const EInOutError &) {
        r.FileHash = QString();
    }
    r.userName = TDuloRegistry::ReadNamedValue(QStringLiteral("Services\\UserName"));
    r.password = TDuloRegistry::ReadNamedValue(QStringLiteral("Services\\Password"));
    r.ESID = GetServerSessionId();
    r.ComputerInfo = QString();
    r.MacAddress = QString();
    if (r.ESID->isEmpty()) {
        QString address, details;
        GetEncryptedComputerInfo(address, details);
        r.ComputerInfo = details;
        r.MacAddress = address;
    }
    return r;
}

alerts::AlertRequest BuildRetrieveRequest(const QString &pic, const QString &programFile)
{
    alerts::AlertRequest r = BuildCommonAlertRequest(alerts::Action::Retrieve, pic, programFile);
    alerts::RetrieveAlertRequest d;
    d.Identifier = GetTFNWithoutSpaces();
    d.IdentifierType = QStringLiteral("TFN");
    d.SubscriptionType = QStringLiteral("PREFILL");
    d.TerminationDate = TerminationDateText();
    r.RetrieveRequestData = d;
    return r;
}

alerts::AlertRequest BuildAlertRequest(alerts::Action action, bool email, const QString &deliveryValue,
                                       const QString &pic, const QString &programFile)
{
    alerts::AlertRequest r = BuildCommonAlertRequest(action, pic, programFile);
    TAlertsData &data = TAlertsData::Instance();
    const QString tfn = GetTFNWithoutSpaces();
    if (action == alerts::Action::Delete) {
        alerts::DeleteAlertRequest d;
        d.ConsumerId = QStringLiteral("DULO");
        d.Identifier = tfn;
        d.IdentifierType = QStringLiteral("TFN");
        d.SubscriptionType = QStringLiteral("PREFILL");
        r.DeleteRequestData = d;
        data.SetSubscribed(false);
        return r;
    }
    alerts::UpdateAlertRequest d;
    d.ConsumerId = QStringLiteral("DULO");
    d.DeliveryType = email ? QStringLiteral("EMAIL") : QStringLiteral("SMS");
    d.DeliveryValue = deliveryValue;
    d.Identifier = tfn;
    d.IdentifierType = QStringLiteral("TFN");
    d.SubscriptionType = QStringLiteral("PREFILL");
    d.TerminationDate = TerminationDateText();
    data.SetDelivery(email, deliveryValue, deliveryValue);
    data.SetSubscribed(true);
    if (action == alerts::Action::Update) {
        const alerts::AlertResponse *kept = data.Response();
        quint32 count = 0;
        if (kept && kept->RetrieveResponseData && kept->RetrieveResponseData->UpdateCount)
            count = *kept->RetrieveResponseData->UpdateCount;
        d.UpdateCount = count;
        r.UpdateRequestData = d;
    } else {
        r.AddRequestData = alerts::AddAlertRequest{d.SubscriptionType, d.ConsumerId,   d.IdentifierType, d.Identifier,
                                                   d.TerminationDate,  d.DeliveryType, d.DeliveryValue};
    }
    return r;
}

}  // namespace dulo
