#pragma once
// The messages of the alerts web service (one operation, DoAlertAction):
// the request and response types member by member in wire order, the
// envelope writer and the reply reader.
//
// Optional members are std::optional: present exactly when assigned or read
// (a present empty text differs from an absent one). The wrapped values of
// the data namespace (a `SubscriptionType` element holding a `Value`
// element) are declared here apart from the pre-fill service's wrappers.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace dulo::alerts {

// Wrapped values: S text, P 32-bit unsigned, B boolean, D date-time text.
using S = std::optional<QString>;
using P = std::optional<quint32>;
using B = std::optional<bool>;
using D = std::optional<QString>;
using Text = std::optional<QString>;

enum class Application_ { dulo, wufe, medstat };
enum class Action { Delete, Retrieve, Add, Update };
QString ActionName(Action action);

struct RetrieveAlertRequest {
    S SubscriptionType, IdentifierType, Identifier;
    D TerminationDate;
};
struct AddAlertRequest {
    S SubscriptionType, ConsumerId, IdentifierType, Identifier;
    D TerminationDate;
    S DeliveryType, DeliveryValue;
};
struct DeleteAlertRequest {
    S SubscriptionType, ConsumerId, IdentifierType, Identifier;
};
struct UpdateAlertRequest {
    P UpdateCount;
    S SubscriptionType, ConsumerId, IdentifierType, Identifier;
    D TerminationDate;
    S DeliveryType, DeliveryValue;
};

struct AlertRequest {
    Text TFN, PIC;
    Application_ CallingApplication = Application_::dulo;
    Text FileVersion, FileHash, userName, password;
    Action ActionToPerform = Action::Retrieve;
    Text ESID, ComputerInfo, MacAddress;
    std::optional<RetrieveAlertRequest> RetrieveRequestData;
    std::optional<AddAlertRequest> AddRequestData;
    std::optional<DeleteAlertRequest> DeleteRequestData;
    std::optional<UpdateAlertRequest> UpdateRequestData;
};

struct ProcessMessage {
    Text FieldName;
    QString SeverityCode = QStringLiteral("Informational");
    Text Description, MessageCode, CategoryCode, Location;
};
using ArrayOfProcessMessage = std::optional<std::vector<ProcessMessage>>;

struct RetrieveAlertResponse {
    P UpdateCount;
    ArrayOfProcessMessage ProcessMessages;
    B IsUndeliverable;
    D TerminationDate;
    S DeliveryType, DeliveryValue;
};
struct AddDeleteAlertResponse {
    ArrayOfProcessMessage ProcessMessages;
};
struct UpdateAlertResponse {
    P UpdateCount;
    ArrayOfProcessMessage ProcessMessages;
    S DeliveryType, DeliveryValue;
};

struct AlertResponse {
    qint32 ErrorCode = 0;
    Text ErrorMessage, InformationContinue, ESID;
    std::optional<RetrieveAlertResponse> RetrieveResponseData;
    std::optional<AddDeleteAlertResponse> AddDeleteResponseData;
    std::optional<UpdateAlertResponse> UpdateResponseData;
};

// `Services\AlertsServiceNamespace` ("urn:dulo:alerts") and
// "https://" + Services\NamespaceHost + "/WebServices/AlertsService/2008/04/09".
QString AlertsServiceNamespace();
QString AlertsDataNamespace();

// The service namespace followed by "DoAlertAction", quoted as the header
// carries it.
QString DoAlertActionSoapAction();
// A SOAP 1.1 document/literal envelope: `DoAlertAction` holding `req` and an
// empty `errorMessage`.
QByteArray DoAlertActionEnvelope(const AlertRequest &req);
// The `DoAlertActionResult` of a reply envelope. Raises ESoapFault for a
// fault (prefill/base/PrefillMessages.h), EPrefillXmlError for anything
// unreadable.
AlertResponse ReadDoAlertActionReply(const QByteArray &envelope);

}  // namespace dulo::alerts
