/*
 * Carries a prefill download into the return and the screen config. A registry maps the class
 * names in the config to section factories. ApplyPrefillItem builds a section for one Prefill
 * element, derives a status from the reply's process messages, asks IsNewer, runs Apply on 1 or 3
 * and writes the outcome back to the element. ProcessInformationOnlyItems does the same through
 * Status for InformationOnly elements and then saves the config. The reply and single downloaded
 * items are kept as XML lines in fields, and kept items are read back through a shared cache that
 * StandardIsNewer uses to compare downloads.
 */
#include "prefill/base/PrefillFramework.h"

#include "platform/DateFormats.h"
#include "prefill/base/DeductionAndDebtSections.h"
#include "prefill/base/InterestSections.h"
#include "prefill/base/InvestmentSections.h"
#include "prefill/base/MedicareSections.h"
#include "prefill/base/PaymentSummarySections.h"
#include "prefill/base/PersonalSections.h"
#include "prefill/base/PrefillSection.h"
#include "prefill/base/WorksheetSections.h"
#include "store/DuloFields.h"
#include "store/ReturnHooks.h"
#include "store/ReviewRegistrations.h"
#include "store/ScreenConfig.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

#include <cmath>
#include <map>
#include <stdexcept>

namespace dulo {

namespace {

constexpr int kResponseField = 2338;
constexpr int kDownloadedDataField = 2391;

// Example: "APE123" counts as a general error, but "APEM22" does not, because 'M' is not a digit;
// a non-ASCII digit is rejected too.
bool IsGeneralError(const QString &code)
{
    return code.startsWith(QLatin1String("APE")) && code.size() > 3 && code.at(3).isDigit()
        && code.at(3).unicode() < 128;
}

// These lists mark codes that the other prefix's checks below skip, so each code is judged under
// only one of the two prefixes.
const QStringList kFirstMedicare = {QStringLiteral("APEM22"), QStringLiteral("APEM27"), QStringLiteral("APEM31")};
const QStringList kSecondMedicare = {QStringLiteral("APEM25"), QStringLiteral("APEM26"), QStringLiteral("APEM29"),
                                     QStringLiteral("APEM30")};
const QStringList kPartialMedicare = {QStringLiteral("APEM15"), QStringLiteral("APEM16")};

QHash<QString, TPrefillSectionFactory> &Factories()
{
    static QHash<QString, TPrefillSectionFactory> factories;
    return factories;
}

}  // namespace

// A code matches when it equals the prefix plus one trailing character, e.g. prefix "APS101_18"
// matches "APS101_18N" and "APS101_18D". With no ITRResponse the item counts as available (1).
unsigned char GetPrefillItemStatus(const TRemotable *response, bool fromQLVService, const QString &prefix,
                                   QString &message)
{
    const TRemotable *inner = response ? response->Object(QStringLiteral("ITRResponse")) : nullptr;
    if (!inner)
        return 1;
    const auto &messages = inner->Items(QStringLiteral("ProcessMessages"));
    auto matches = [&](const QString &code) { return !code.isEmpty() && code.chopped(1) == prefix; };

    // The first pass finds a matching code ending in 'D' anywhere in the list and answers 6 before
    // any other message is weighed. Until then, message takes the description of the last matching
    // code.
    for (const auto &m : messages) {
        const QString code = m->Text(QStringLiteral("MessageCode"));
        if (matches(code)) {
            message = m->Text(QStringLiteral("Description"));
            if (code.endsWith(QLatin1Char('D')))
                return 6;
        }
    }
    // The second pass goes in message order and the first deciding message wins. A general error
    // decides only for items not served by the QLV service.
    for (const auto &m : messages) {
        const QString code = m->Text(QStringLiteral("MessageCode"));
        const QString description = m->Text(QStringLiteral("Description"));
        if (IsGeneralError(code) && !fromQLVService) {
            message = description;
            return 4;
        }
        if (matches(code)) {
            message = description;
            // A matching 'N' code answers 0. For the spouse prefix it answers 1 instead when the
            // reply still carries spouse details, so the personal details are applied.
            if (code.endsWith(QLatin1Char('N'))) {
                if (prefix == QLatin1String("APS101_18")) {
                    const TRemotable *data = inner->Object(QStringLiteral("ITRData"));
                    const TRemotable *prior = data ? data->Object(QStringLiteral("PriorYearData")) : nullptr;
                    return prior && prior->Object(QStringLiteral("SpouseDetail")) ? 1 : 0;
                }
                return 0;
            }
            return 4;
        }
        // Example: under APSM01_2, APEM22 is in kFirstMedicare and is skipped, and the loop moves
        // on to the next message.
        if (prefix == QLatin1String("APSM01_2")) {
            if (code == QLatin1String("APEM25")) {
                message = QStringLiteral("Service not yet available. Try again after 15 July 2008 or manually enter your data if applicable. Code APEM25");
                return 4;
            }
            if (code == QLatin1String("APEM26")) {
                message = QStringLiteral("Service currently unavailable. Try again later or manually enter your data if applicable. Code APEM26");
                return 4;
            }
            if (code == QLatin1String("APEM29")) {
                message = QStringLiteral("No data available. Code APEM29");
                return 4;
            }
            if (code == QLatin1String("APEM30")) {
                message = QStringLiteral("No data available.");
                return 4;
            }
            if (code.startsWith(QLatin1String("APEM")) && !kFirstMedicare.contains(code) && !kPartialMedicare.contains(code)) {
                message = description;
                return 4;
            }
        }
        if (prefix == QLatin1String("APSM01_1")) {
            if (code == QLatin1String("APEM22")) {
                message = QStringLiteral("No data available. Code APEM22");
                return 4;
            }
            if (code == QLatin1String("APEM27")) {
                message = QStringLiteral("Service currently unavailable. Try again later or manually enter your data if applicable. Code APEM27");
                return 4;
            }
            if (code == QLatin1String("APEM31")) {
                message = QStringLiteral("No data available.");
                return 4;
            }
            // These two codes answer 1, so the data is still applied, but with a message naming
            // the dependants left out.
            if (code == QLatin1String("APEM15")) {
                message = QStringLiteral("Data downloaded. One or more dependant's details not downloaded as you are not eligible to obtain data for IRN(s) provided. Code APEM15");
                return 1;
            }
            if (code == QLatin1String("APEM16")) {
                message = QStringLiteral("Data downloaded. One or more dependant's details not downloaded due to invalid IRN(s) provided. Code APEM16");
                return 1;
            }
            if (code.startsWith(QLatin1String("APEM")) && !kSecondMedicare.contains(code)) {
                message = description;
                return 4;
            }
        }
    }
    // No deciding message leaves the item available. message may still hold a description from the
    // first pass.
    return 1;
}

// The whole trimmed text must parse: empty text, trailing characters, infinity or NaN throw
// invalid_argument. wholeUnits floors, so "12.99" gives 12 and "-0.5" gives -1. A zero result,
// including "0.4" floored, is returned as 0.0011L and not as 0.
long double DecimalToAmount(const QString &decimal, bool wholeUnits)
{
    const QByteArray text = decimal.trimmed().toLatin1();
    if (text.isEmpty())
        throw std::invalid_argument("'' is not a valid floating point value");
    char *end = nullptr;
    long double value = std::strtold(text.constData(), &end);
    if (end != text.constData() + text.size() || !std::isfinite(value))
        throw std::invalid_argument("'" + text.toStdString() + "' is not a valid floating point value");
    if (wholeUnits)
        value = std::floor(value);
    return value == 0 ? 0.0011L : value;
}

QString FormatSectionSummary(TPrefillSection &section, const TRemotable *response, const QString &itemId, int total,
                             int changed, int added, int extra1, int extra2)
{
    // downloadId stays -1 when no entry names the item; when several entries do, the last one
    // wins.
    qint64 downloadId = -1;
    if (response)
        for (const auto &id : response->Items(QStringLiteral("PrefillDownloadIds")))
            if (id->Has(QStringLiteral("prefillId")) && id->Text(QStringLiteral("prefillId")) == itemId)
                downloadId = id->Int(QStringLiteral("downloadId"));
    section.Changed = changed > 0;
    QString record;
    // Example: total 5, changed 1, added 2 with download id 7 gives "id|7|1|2|e1|e2|2|1|^". The
    // seventh field is the unchanged count, and the last is 1 whenever not every row was added.
    for (const QString &part : {itemId, QString::number(downloadId), QString::number(changed), QString::number(added),
                                QString::number(extra1), QString::number(extra2),
                                QString::number(total - changed - added), QString::number(total != added ? 1 : 0)})
        record += part + QLatin1Char('|');
    return record + QLatin1Char('^');
}

void StoreRemotableInField(const TRemotable &object, int field)
{
    // Blank lines are dropped. An existing list is overwritten in place; otherwise a new list is
    // handed to the field.
    const QStringList lines = RemotableToXMLText(object).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (QStringList *held = GetFieldLst(field))
        *held = lines;
    else
        SetFieldLst(field, new QStringList(lines));
}

void StorePrefillResponse(const TRemotable &response) { StoreRemotableInField(response, kResponseField); }

namespace {

// A missing list or one holding only whitespace gives null without parsing. Parse errors
// propagate, and some callers catch EPrefillXmlError.
std::unique_ptr<TRemotable> LoadObject(int field, const QString &type)
{
    const QStringList *lines = GetFieldLst(field);
    if (!lines || lines->join(QString()).trimmed().isEmpty())
        return nullptr;
    auto object = std::make_unique<TRemotable>(type);
    XMLTextToRemotable(lines->join(QLatin1Char('\n')), *object);
    return object;
}

}  // namespace

std::unique_ptr<TRemotable> LoadPrefillResponseObject()
{
    return LoadObject(kResponseField, QStringLiteral("PrefillProxyResponse"));
}

namespace {

// Each section reads its kept item whenever its summary, status or review
// is asked for; the objects read are kept with the lines they were read
// from and handed out again while the field holds the same lines (a list
// still shared with the copy here compares at once; a changed one compares
// unequal and is read again).
class TKeptItemCache {
public:
    // A missing or empty list bypasses the cache and goes to LoadObject, which returns null.
    // Otherwise the parse runs under the lock, so concurrent readers of one field do not parse
    // twice.
    std::shared_ptr<const TRemotable> Load(int field)
    {
        const QStringList *lines = GetFieldLst(field);
        if (!lines || lines->isEmpty())
            return LoadObject(field, kItemType);
        const QMutexLocker lock(&mutex_);
        const auto it = entries_.find(field);
        if (it != entries_.end() && it->second.lines == *lines)
            return it->second.object;
        std::shared_ptr<const TRemotable> object = LoadObject(field, kItemType);
        // A field that no longer parses to an object loses its entry, so stale objects are never
        // handed out.
        if (object)
            entries_[field] = {*lines, object};
        else
            entries_.erase(field);
        return object;
    }

private:
    struct Entry {
        QStringList lines;
        std::shared_ptr<const TRemotable> object;
    };
    const QString kItemType = QStringLiteral("ITRDataType");
    QMutex mutex_;
    std::map<int, Entry> entries_;
};

}  // namespace

std::shared_ptr<const TRemotable> LoadITRDataObjectFromField(int field)
{
    // A function-local static, so all sections share one cache for the life of the process.
    static TKeptItemCache cache;
    return cache.Load(field);
}

void StoreDownloadedItem(const QString &member, int field)
{
    // Nothing is stored when no downloaded data is kept. Otherwise a fresh copy is parsed and
    // every member but the named one is cleared, so the target field holds one item only.
    std::unique_ptr<TRemotable> data = LoadObject(kDownloadedDataField, QStringLiteral("ITRDataType"));
    if (!data)
        return;
    for (const TMemberDef &m : data->Type().members)
        if (m.name != member)
            data->Clear(m.name);
    StoreRemotableInField(*data, field);
}

namespace {

const TRemotable *DownloadedData(const TRemotable *response)
{
    const TRemotable *inner = response ? response->Object(QStringLiteral("ITRResponse")) : nullptr;
    return inner ? inner->Object(QStringLiteral("ITRData")) : nullptr;
}

// Array members count their elements; any other member counts 1 if present and 0 if not.
int ElementCount(const TRemotable &data, const QString &member)
{
    const int index = data.Type().MemberIndex(member);
    if (index >= 0 && data.Type().members[index].kind == TMemberKind::Array)
        return static_cast<int>(data.Items(member).size());
    return data.Has(member) ? 1 : 0;
}

}  // namespace

// Answers 0 when the current download lacks the item or its date, and 1 when there is no previous
// date or no kept copy of the item in the field. It answers 3 when the element count differs (e.g.
// 2 kept summaries and 3 downloaded) even under the same date; otherwise it answers 3 for a
// changed date and 2 for the same one.
unsigned char StandardIsNewer(const TRemotable *response, const TRemotable *previous, const QString &member,
                              const QString &dateMember, int field)
{
    const TRemotable *current = DownloadedData(response);
    if (!current || !current->Has(member) || !current->Has(dateMember))
        return 0;
    const TRemotable *before = DownloadedData(previous);
    if (!before || !before->Has(dateMember))
        return 1;
    const std::shared_ptr<const TRemotable> kept = LoadITRDataObjectFromField(field);
    if (!kept || !kept->Has(member))
        return 1;
    if (ElementCount(*kept, member) != ElementCount(*current, member))
        return 3;
    return current->Wrapped(dateMember) != before->Wrapped(dateMember) ? 3 : 2;
}

// Reads the status written by ApplyPrefillItem on the first Prefill element of the class.
// Non-numeric text or a value outside 0 to 255 reads as 0.
unsigned char PrefillItemStatusOfClass(const QString &className)
{
    const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
    for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.attribute(QStringLiteral("class")) != className)
            continue;
        bool ok = false;
        const int status = e.attribute(QStringLiteral("prefillStatus")).trimmed().toInt(&ok);
        return ok && status >= 0 && status <= 255 ? static_cast<unsigned char>(status) : 0;
    }
    return 0;
}

bool ApplyPrefillItem(const TRemotable *response, const TRemotable *previous, QDomElement item)
{
    const QString className = item.attribute(QStringLiteral("class"));
    const std::unique_ptr<TPrefillSection> section = CreatePrefillSection(className);
    // Returns false without touching the element when the class is unregistered or is not an apply
    // section.
    IPrefillSection *prefill = section ? AsPrefillSection(section.get()) : nullptr;
    if (!prefill)
        return false;
    section->SetResponse(response);
    section->ItemId = item.attribute(QStringLiteral("id"));
    // Status and message are blanked first, so an exception escaping from here on does not leave
    // the last run's values.
    item.setAttribute(QStringLiteral("prefillStatus"), QString());
    item.setAttribute(QStringLiteral("errorMessage"), QString());
    // Without the attribute the section keeps its own default; with it, only "true" in any case
    // sets it.
    if (item.hasAttribute(QStringLiteral("fromQLVService")))
        section->FromQLVService =
            item.attribute(QStringLiteral("fromQLVService")).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;

    QString message;
    unsigned char status =
        GetPrefillItemStatus(response, section->FromQLVService, item.attribute(QStringLiteral("errorCodePrefix")), message);
    bool applied = false;
    // Statuses 0, 2, 4 and 6 from the messages skip IsNewer and Apply entirely; the HELP review
    // mark is cleared for all of them except 6.
    if (status == 0 || status == 2 || status == 4 || status == 6) {
        if (className == QLatin1String("THELPSFSSPrefill") && status != 6)
            ClearReviewMark(QStringLiteral("TQDownloadedHELPSFSSData"));
    } else {
        try {
            // An exception from IsNewer or Apply becomes status 5 rather than stopping the
            // download of the other items.
            status = prefill->IsNewer(previous);
        } catch (const std::exception &) {
            status = 5;
        }
        if (status == 1 || status == 3) {
            // applied is true once Apply is attempted, even if it then fails.
            applied = true;
            bool ok = false;
            try {
                ok = prefill->Apply().Ok;
            } catch (const std::exception &) {
                ok = false;
            }
            if (ok)
                item.setAttribute(QStringLiteral("lastDownloaded"), Today().toString(QStringLiteral("d/M/yyyy")));
            else
                status = 5;
        }
    }
    // Status 0, from the messages or from IsNewer, removes what an earlier download applied.
    if (status == 0)
        prefill->RemovePrevious();
    item.setAttribute(QStringLiteral("prefillStatus"), QString::number(status));
    item.setAttribute(QStringLiteral("errorMessage"), message);
    return applied;
}

void ProcessInformationOnlyItems(const TRemotable *response)
{
    const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
    const QDomElement info = config->GetNode(QStringLiteral("InformationOnly"));
    if (info.isNull())
        return;
    const auto set = [](QDomElement &e, const char *name, bool value) {
        e.setAttribute(QLatin1String(name), value ? QStringLiteral("true") : QStringLiteral("false"));
    };
    for (QDomElement e = info.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const std::unique_ptr<TPrefillSection> section = CreatePrefillSection(e.attribute(QStringLiteral("class")));
        IPrefillInfoSection *infoSection = section ? AsPrefillInfoSection(section.get()) : nullptr;
        if (!infoSection)
            continue;
        section->SetResponse(response);
        const unsigned char status = infoSection->Status();
        // Status 1 sets hasData and clears reviewed and updated; status 2 only sets hasData and
        // keeps reviewed and updated; status 3 sets updated and clears reviewed. Statuses 4 to 6
        // leave the element untouched.
        if (status == 0 || status > 6) {
            set(e, "hasData", false);
            set(e, "reviewed", false);
            set(e, "updated", false);
        } else if (status == 1) {
            set(e, "hasData", true);
            set(e, "reviewed", false);
            set(e, "updated", false);
            // Only status 1 flags the Prefill element, and nothing here ever clears that flag.
            if (!prefill.isNull())
                set(prefill, "hasInformationOnlyData", true);
        } else if (status == 2) {
            set(e, "hasData", true);
        } else if (status == 3) {
            set(e, "hasData", true);
            set(e, "reviewed", false);
            set(e, "updated", true);
        }
    }
    // The config is saved once, after every element is processed.
    SaveScreenConfig(config.get());
}

void RegisterPrefillSectionClass(const QString &className, TPrefillSectionFactory factory)
{
    // Registering a name again replaces its earlier factory.
    Factories().insert(className, std::move(factory));
}

std::unique_ptr<TPrefillSection> CreatePrefillSection(const QString &className)
{
    const auto it = Factories().constFind(className);
    // An unregistered name gives null; callers skip such elements.
    return it == Factories().constEnd() ? nullptr : (*it)();
}

// The names must match the class attributes in the screen config exactly, or the items are
// skipped.
void RegisterPrefillSectionClasses()
{
    RegisterPrefillSectionClass(QStringLiteral("TBabyBonusPrefill"), [] { return std::make_unique<TBabyBonusPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TCLPrefill"), [] { return std::make_unique<TCLPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TDINBPrefill"), [] { return std::make_unique<TDINBPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TDAIPPrefill"), [] { return std::make_unique<TDAIPPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TBankInterestPrefill"),
                                [] { return std::make_unique<TBankInterestPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TQLVImposedPrefill"), [] { return std::make_unique<TQLVImposedPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TQLVImposedInfo"), [] { return std::make_unique<TQLVImposedInfo>(); });
    RegisterPrefillSectionClass(QStringLiteral("TEmpTerminationPaymentPrefill"),
                                [] { return std::make_unique<TEmpTerminationPaymentPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TNonGovtSuperLumpSumPrefill"),
                                [] { return std::make_unique<TNonGovtSuperLumpSumPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TNonGovtSuperPrefill"), [] { return std::make_unique<TNonGovtSuperPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TSDPrefill"), [] { return std::make_unique<TSDPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TManagedFundsPrefill"),
                                [] { return std::make_unique<TManagedFundsPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TRentalCGTAdvisoriesPrefill"),
                                [] { return std::make_unique<TRentalCGTAdvisoriesPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TDividendsCGTAdvisoriesPrefill"),
                                [] { return std::make_unique<TDividendsCGTAdvisoriesPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TPersonalDetailsPrefill"),
                                [] { return std::make_unique<TPersonalDetailsPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TComplianceProfilingPrefill"),
                                [] { return std::make_unique<TComplianceProfilingPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TCarryForwardCapitalLosses"),
                                [] { return std::make_unique<TCarryForwardCapitalLosses>(); });
    RegisterPrefillSectionClass(QStringLiteral("TFTBPrefill"), [] { return std::make_unique<TFTBPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TMedicareLevySurchargePrefill"),
                                [] { return std::make_unique<TMedicareLevySurchargePrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TMedicarePrefill"), [] { return std::make_unique<TMedicarePrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TDeductionsPrefill"), [] { return std::make_unique<TDeductionsPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("THELPSFSSPrefill"), [] { return std::make_unique<THELPSFSSPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TDBUSPrefill"), [] { return std::make_unique<TDBUSPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TDLHOPrefill"), [] { return std::make_unique<TDLHOPrefill>(); });
    RegisterPrefillSectionClass(QStringLiteral("TDBUSPaymentSummaries"),
                                [] { return std::make_unique<TDBUSPaymentSummaries>(); });
    RegisterPrefillSectionClass(QStringLiteral("TDLHOPaymentSummaries"),
                                [] { return std::make_unique<TDLHOPaymentSummaries>(); });
    RegisterPrefillSectionClass(QStringLiteral("TWelfarePayments"), [] { return std::make_unique<TWelfarePayments>(); });
    RegisterPrefillSectionClass(QStringLiteral("TDINBPaymentSummaries"),
                                [] { return std::make_unique<TDINBPaymentSummaries>(); });
    RegisterPrefillSectionClass(QStringLiteral("TDAIPPaymentSummaries"),
                                [] { return std::make_unique<TDAIPPaymentSummaries>(); });
}

namespace {
// The alerts offer (a store routine) needs the kept reply to name the client.
bool KeptReplyNamesClient()
{
    std::unique_ptr<TRemotable> response;
    try {
        response = LoadPrefillResponseObject();
    } catch (const EPrefillXmlError &) {
        return false;   // unreadable kept text: no offer
    }
    // No kept reply, or any missing step down to ClientDetail, answers false; only a FamilyName in
    // ClientDetail answers true.
    const TRemotable *inner = response ? response->Object(QStringLiteral("ITRResponse")) : nullptr;
    const TRemotable *data = inner ? inner->Object(QStringLiteral("ITRData")) : nullptr;
    const TRemotable *client = data ? data->Object(QStringLiteral("Client")) : nullptr;
    const TRemotable *detail = client ? client->Object(QStringLiteral("ClientDetail")) : nullptr;
    return detail && detail->Has(QStringLiteral("FamilyName"));
}
}  // namespace

void InstallPrefillHooks()
{
    ReturnHooks().prefillReplyNamesClient = &KeptReplyNamesClient;
    // Each call builds a new section on which SetResponse is never called, so the worksheet loads
    // without a reply.
    ReturnHooks().loadBabyBonusWorksheet = [] {
        TBabyBonusPrefill section;
        section.LoadBabyBonusWorksheet();
    };
}

}  // namespace dulo
