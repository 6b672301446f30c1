#include "validation/ValidationMessages.h"

#include "platform/Cp1252.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "store/StoreSnapshot.h"
#include "store/Worksheets.h"
#include "validation/AdditionalInformationRules.h"
#include "validation/BabyBonusClaimsRules.h"
#include "validation/BusinessItemsRules.h"
#include "validation/CapitalAllowancesScheduleRules.h"
#include "validation/CapitalGainsScheduleRules.h"
#include "validation/DeductionsRules.h"
#include "validation/FTBScheduleRules.h"
#include "validation/IncomeItemsRules.h"
#include "validation/MedicareAndAdjustmentsRules.h"
#include "validation/MissingPaymentSummariesRules.h"
#include "validation/OXREdit.h"
#include "validation/OffsetItemsRules.h"
#include "validation/PaymentSummaryScheduleRules.h"
#include "validation/PersonalDetailsRules.h"
#include "validation/RentalWorksheetsRules.h"
#include "validation/ScheduleBJRules.h"
#include "validation/SuperLumpSumsRules.h"
#include "validation/TerminationPaymentsRules.h"
#include "validation/WarningRules.h"
#include "validation/WorkExpenseScheduleRules.h"

#include <QFile>
#include <QHash>

#include <exception>

static void InitValidationStringsQrc() { Q_INIT_RESOURCE(validation); }

namespace dulo {

QStringList ValidationMessages;
std::array<int32_t, kMaxValidationMessages> ValidationPages{};
std::array<int32_t, kMaxValidationMessages> ValidationCodes{};

namespace {
const QHash<int32_t, QString> &StringTable()
{
    static const QHash<int32_t, QString> table = [] {
        InitValidationStringsQrc();
        QHash<int32_t, QString> t;
        QFile f(QStringLiteral(":/STRINGS/VALIDATION"));
        if (!f.open(QIODevice::ReadOnly))
            return t;
        // One text a line: the id, a tab and the text exactly as shown.
        for (const QByteArray &line : f.readAll().split('\n')) {
            const qsizetype tab = line.indexOf('\t');
            if (tab > 0)
                t.insert(line.left(tab).toInt(), FromCp1252(line.mid(tab + 1)));
        }
        return t;
    }();
    return table;
}

const QString kItemMark = QStringLiteral("<<Item>>");

// A section that throws must not make the return look clean.
void RunStep(const TValidationStep &step)
{
    if (!step.run)
        return;
    try {
        step.run();
    } catch (const std::exception &e) {
        StoreValidationMessage(QStringLiteral("Validation error in %1 - %2")
                                   .arg(QLatin1String(step.name), QString::fromStdString(e.what())),
                               0, 0);
    } catch (...) {
        StoreValidationMessage(QStringLiteral("Validation error in %1").arg(QLatin1String(step.name)), 0, 0);
    }
}
}  // namespace

QString ValidationString(int32_t id) { return StringTable().value(id); }

bool ValidationStoreFull() { return ValidationMessages.size() >= kMaxValidationMessages; }

void StoreValidationMessage(const QString &text, int32_t page, int32_t code)
{
    const qsizetype i = ValidationMessages.size();
    if (i >= kMaxValidationMessages)
        return;
    ValidationMessages.append(text);
    ValidationPages[size_t(i)] = page;
    ValidationCodes[size_t(i)] = code;
}

bool HasItemMark(const QString &text) { return text.contains(kItemMark); }

QString ReplaceItemMark(const QString &text, const QString &item)
{
    QString result = text;
    const qsizetype at = result.indexOf(kItemMark);
    if (at >= 0)
        result.replace(at, kItemMark.size(), item);
    return result;
}

void AddValidationMessage(int32_t resourceId, int32_t page, int32_t code, const QString &itemText,
                          int32_t alternativeId)
{
    if (ValidationStoreFull())
        return;
    const int32_t id = alternativeId != 0 ? alternativeId : resourceId;
    QString text = ValidationString(id);
    if (text.isEmpty())
        text = QStringLiteral("Res ID: %1  ScreenID: %2").arg(id).arg(page);
    if (!itemText.isEmpty()) {
        if (HasItemMark(text))
            text = ReplaceItemMark(text, itemText);
        else
            text += QStringLiteral(" (") + itemText + QLatin1Char(')');
    }
    StoreValidationMessage(text, page, code);
}

void AddEditMessage(const QString &editId, int32_t page, int32_t code)
{
    TOXRRuleInfo rule;
    const QString message = OXREdit().FindEditRule(editId, rule) ? rule.Message : QString();
    StoreValidationMessage(editId + QStringLiteral(" - ") + message, page, code);
}

void CheckUnknownAddress(int field, int32_t code, int32_t page, const QString &itemText)
{
    if (GetFieldStr(field).toUpper().contains(QLatin1String("UNKNOWN")))
        AddValidationMessage(5359, page, code, itemText, 0);
}

bool EditFires(const QString &editId, int32_t page, int32_t code)
{
    TOXREdit &edit = OXREdit();
    const bool fired = edit.RunEdit(editId);
    if (!edit.LastEditFault().isEmpty()) {
        StoreValidationMessage(editId + QStringLiteral(" - ") + edit.LastEditFault(), page, code);
        return false;
    }
    return fired;
}

void AddReviewMessage()
{
    QStringList screens;
    ListScreensToReview(screens);
    for (const QString &line : screens)
        AddValidationMessage(5019, line.left(4).toInt(), 97999900, line.mid(4), 0);
}

std::vector<TValidationStep> &ValidationSteps()
{
    // Sections not yet present are null and passed over.
    static std::vector<TValidationStep> steps = {
        {"personal details", ValidatePersonalDetails},
        {"income items", ValidateIncomeItems},
        {"deductions and losses", ValidateDeductions},
        {"tax offsets", ValidateOffsetItems},
        {"Medicare, adjustments and credits", ValidateMedicareAndAdjustments},
        {"business items", ValidateBusinessItems},
        {"text lists", ValidateAdditionalInformation},
        {"missing payment summary worksheets", ValidateMissingPaymentSummaries},
        {"payment summaries", ValidatePaymentSummarySchedule},
        {"superannuation lump sums", ValidateSuperLumpSums},
        {"termination payments and totals", ValidateTerminationPayments},
        {"capital gains schedule", ValidateCapitalGainsSchedule},
        {"capital allowances and depreciation", ValidateCapitalAllowancesSchedule},
        {"rental properties", ValidateRentalWorksheets},
        {"work-related expenses", ValidateWorkExpenseSchedule},
        {"schedule BJ", ValidateScheduleBJ},
        {"family tax benefit schedules", ValidateFTBSchedules},
        {"baby bonus claims", ValidateBabyBonusClaims},
        {"screens marked for review", AddReviewMessage},
    };
    return steps;
}

std::vector<TValidationStep> &WarningSteps()
{
    static std::vector<TValidationStep> steps = {
        {"warnings", AddWarnings},
        {"compliance reminders", AddComplianceReminders},
    };
    return steps;
}

// The passes copy addresses into scratch fields, rebuild lists and store
// worksheets back after checking them: only what then differs from the
// return as it was is a change of it.
bool ValidateReturn(bool stopFlag)
{
    const TNetChangeScope scope;
    // The sections load worksheets into the current-worksheet fields to
    // check them; the page shown may have one of its own open there.
    const TCurrentWorksheetKept kept;
    ValidationPages.fill(0);
    ValidationCodes.fill(0);
    ValidationMessages.clear();
    for (const TValidationStep &step : ValidationSteps()) {
        RunStep(step);
        if (stopFlag && !ValidationMessages.isEmpty())
            return false;
    }
    return ValidationMessages.isEmpty();
}

bool ValidateWarnings()
{
    const TNetChangeScope scope;
    const TCurrentWorksheetKept kept;
    for (const TValidationStep &step : WarningSteps())
        RunStep(step);
    return ValidationMessages.isEmpty();
}

}  // namespace dulo
