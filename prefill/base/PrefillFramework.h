#pragma once
// What every pre-fill section shares: the item status from the service's
// messages, amounts from downloaded decimals, the summary record, the kept
// downloads in list fields of the return, and the creation of sections by
// class name.
#include "prefill/base/PrefillMessages.h"

#include <QDomElement>
#include <QString>

#include <functional>
#include <memory>

namespace dulo {

class TPrefillSection;

// The item status of one item from the response's process messages: 0, 1,
// 4 or 6. `message` is changed only when a rule sets it. A response without
// an inner response has no messages: 1.
unsigned char GetPrefillItemStatus(const TRemotable *response, bool fromQLVService, const QString &prefix,
                                   QString &message);

// The decimal text as a number ("." the point), rounded down to a whole
// number when `wholeUnits`; exactly 0 gives the entered-zero marker 0.0011.
// Raises std::invalid_argument for a text that is not a number.
long double DecimalToAmount(const QString &decimal, bool wholeUnits);

// The summary record "id|download id|changed|new|extra1|extra2|unchanged|
// some-already-there|^"; sets the section's Changed to changed > 0.
QString FormatSectionSummary(TPrefillSection &section, const TRemotable *response, const QString &itemId, int total,
                             int changed, int added, int extra1, int extra2);

// The object as stored text into a list field, reusing the list the field
// holds.
void StoreRemotableInField(const TRemotable &object, int field);
// The response into field 2338.
void StorePrefillResponse(const TRemotable &response);
// The downloaded data of field 2391 with only `member` kept, into `field`.
// With field 2391 empty the field is left as it was.
void StoreDownloadedItem(const QString &member, int field);
// The typed objects kept in field 2338 and in a list field; none when the
// field holds no text. Unreadable text raises EPrefillXmlError. A kept
// item read before is handed out again while its field holds the same
// lines, hence shared and read-only.
std::unique_ptr<TRemotable> LoadPrefillResponseObject();

// Hands the store what it reads of the download: whether the kept reply
// names the client, and the baby bonus worksheet's load; called once at
// start-up.
void InstallPrefillHooks();
std::shared_ptr<const TRemotable> LoadITRDataObjectFromField(int field);

// The standard comparison of a section's item in the current response
// against the previous one (none on a first download): 0 when the current
// data lacks `member` or `dateMember`; 1 when the previous response, its
// data or its date is missing, or `field` keeps no item with `member`; 3
// when the kept item's element count differs or the dates differ; else 2.
unsigned char StandardIsNewer(const TRemotable *response, const TRemotable *previous, const QString &member,
                              const QString &dateMember, int field);
// The prefillStatus of the screen configuration's pre-fill item whose class
// is `className`, as a number; 0 when the item is missing or the attribute
// is empty or not a number.
unsigned char PrefillItemStatusOfClass(const QString &className);

// Drives one pre-fill item of the screen configuration (an element of its
// `Prefill` list) through its section: the item status from the messages,
// then IsNewer, then Apply for new or updated data, RemovePrevious when
// there is none. Records prefillStatus, errorMessage and, after an applied
// item, lastDownloaded. A section that fails (IsNewer raising, Apply failing
// or raising) records status 5 and keeps its lastDownloaded. Returns
// whether the item's data was applied; an item of an unregistered class is
// left as it was.
bool ApplyPrefillItem(const TRemotable *response, const TRemotable *previous, QDomElement item);
// Asks every information-only item of the screen configuration for its
// status and records hasData, reviewed and updated; saves the configuration.
void ProcessInformationOnlyItems(const TRemotable *response);

// Sections created by the class name of the screen configuration's items.
using TPrefillSectionFactory = std::function<std::unique_ptr<TPrefillSection>()>;
void RegisterPrefillSectionClass(const QString &className, TPrefillSectionFactory factory);
// None for a class name that is not registered.
std::unique_ptr<TPrefillSection> CreatePrefillSection(const QString &className);
// Registers every section class; called once at start-up.
void RegisterPrefillSectionClasses();

}  // namespace dulo
