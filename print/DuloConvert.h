#pragma once
// Fills the return object tree from the numbered field store for printing.
//
// Converting is not read-only: it recomputes the return, reruns the baby
// bonus and the family benefit claim-form preparation, and loads and saves
// back every worksheet it reads (the last one stays in the current-worksheet
// fields). Each conversion puts new section objects into the root, which
// frees the ones they replace.
//
// Most sections are described by entry lists "code Property field; ..."
// run by one interpreter (ApplyEntries); the codes:
//   T text, B yes/no, D date (default 0), A amount (rounded read),
//   P amount (plain read), W whole amount (halves to even), I integer:
//     the field's value, or the field object cleared when the field has no
//     data; either way tagged with the field's lodgment tag.
//   Y yes/no := field ticked; S text := "-1" / "0"; neither tagged nor null.
//   L Property: a negative amount becomes positive and the text property
//     named Property + "Loss" gets "L".
//   A3 Stem pp npp total / L3 Stem: the three columns StemPP, StemNPP,
//     StemTotal.
// A property name may be a path through sub-sections ("AddressDetails.Suburb").
#include "store/tree/DuloData.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace dulo {

// A text that does not convert where a date or amount is expected.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TDuloConvert {
public:
    TDuloConvert() = delete;

    // Entry points.
    static void ConvertReturn(TDuloData &root);
    static void ConvertCGTCollections(TDuloData &root);
    static void ConvertPrefillSections(TDuloData &root, const QStringList &names);

    // Common setters: value or cleared, then the field's tag.
    static void SetStringField(TDuloData &root, TDuloStringField *field, int n);
    static void SetBooleanField(TDuloData &root, TDuloBooleanField *field, int n);
    static void SetDateField(TDuloData &root, TDuloDateTimeField *field, int n, double defaultDate = 0.0);
    static void SetAmountField(TDuloData &root, TDuloExtendedField *field, int n, bool round);
    static void SetWholeAmountField(TDuloData &root, TDuloExtendedField *field, int n);
    static void SetIntegerField(TDuloData &root, TDuloIntegerField *field, int n);
    static QString FieldTag(const TDuloData &root, int n);
    static void ClearZeroAmountField(TDuloExtendedField *field);
    // A downloaded decimal: 0 becomes the entered-zero marker 0.0011.
    static double DecimalToEnteredAmount(double value);
    // A downloaded money item's number (0 when absent or not a number).
    static double MonetaryItemValue(const QString *item);
    static QString StringItemText(const QString *item);

    // Runs an entry list (see above) on `section`.
    static void ApplyEntries(TDuloData &root, TDuloObject &section, const char *entries);
    // A new object of the named tree class.
    static std::unique_ptr<TDuloObject> NewObject(const char *className);
    // Puts `object` into the root's property `name`.
    static void Store(TDuloData &root, const char *name, std::unique_ptr<TDuloObject> object);

    // Builders.
    static std::unique_ptr<TDuloObject> ConvertGeneralTaxPayerInfo(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertPersonalDetails(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertSalary(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertForeignIncome(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertMedicare(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertCapitalAllowancePart(TDuloData &root, int part);
    static std::unique_ptr<TDuloObject> ConvertBBClaim(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertBBBaseYearTransferAgreement(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertCGTPart(TDuloData &root, int part);
    static std::unique_ptr<TDuloObject> ConvertNotes(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertPaymentSummarySchedule(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertTaxCalculation(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertFTBClaim(TDuloData &root);
    // Takes the claim-form preparation's print fields out of the spouse
    // worksheets again (deleting a worksheet the preparation made).
    static void RestoreFTBSpouseWorksheets();
    // Downloaded data kept in the return.
    static std::unique_ptr<TDuloObject> ConvertSD(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertDINB(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertDINBPaymentSummaries(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertCL(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertDAIP(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertDBUS(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertDLHO(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertDownloadedHELP(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertWelfarePayments(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertDownloadedDeductions(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertMedicalExpense(TDuloData &root);
    // Downloaded items printed as they came (also the three payment summary
    // kinds of the whole return).
    static std::unique_ptr<TDuloObject> ConvertManagedFunds(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertPrivateHealthInsurance(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertQLVImposed(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertQLVImposedPrefill(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertCarryForwardCapitalLosses(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertRentalCGTAdvisories(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertDividendsCGTAdvisories(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertBankInterest(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertEmploymentTermination(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertSuperLumpSum(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertSuperIncomeStream(TDuloData &root);
    static QString AssetCategoryText(const QString &code);
    static std::unique_ptr<TDuloObject> ConvertCGTAssReg(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertCGTChoiceTable(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertCGTNonAssWorksheet(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertCGTWorksheet(TDuloData &root);
    static std::unique_ptr<TDuloObject> ConvertCGTShortForm(TDuloData &root);
};

// The field object at a property path of `object`; throws std::logic_error
// when the path names no field of that type (a fault of an entry list).
template <class T>
T *FieldAt(TDuloObject &object, QStringView path);
TDuloObject *SubObjectAt(TDuloObject &object, QStringView path);

}  // namespace dulo
