#pragma once
// Small questions about the taxpayer, the spouse and the lodger that many
// screens and rules share, the clearing of the spouse's answers, the lodger
// details kept across a lodgment, and a few branch positions of the
// interview.
#include <QString>
#include <QStringList>

namespace dulo {

// Taxpayer.
bool MatureAgeWorkerApplies();
// False when the taxpayer is a resident older than 54 and a whole row of
// the list (columns wide) has column 0 filled and column 14 empty.
bool PartnershipWorkIncomeComplete(const QStringList *list, int columns);
// The title's full name, the first given name, the initial of the other
// given names and the family name, each trimmed, the non-empty ones joined
// by single blanks.
QString TaxpayerFullName();
// "Dulo 2008", then " - " and the open file, and the lodgment receipt when
// lodged.
QString ReturnTitleText(bool lodged);
// "1, 2, 3 or 4" for (1, 4, "or"); "3" for (3, 3, ...).
QString NumberRangeText(int first, int last, const QString &word);
// Every character other than A-Z, a-z, 0-9, "(", ")", "-", "." and "/" as
// "[" + its Windows-1252 code + "]" (a blank becomes "[32]").
QString EncodeSpecialChars(const QString &text);
void CopyFieldAsTfn(int fromField, int toField);
void FormatTfnsForPrint();

// Spouse.
bool HasSpouseAtEndOfYear();
void ClearSpouseIdentityFields();
void DeleteSpouseDetails();

// Lodger details.
QString LodgmentFamilyName();
QString LodgmentDetailText();
bool LodgerDetailsEntered();
bool Field1481HasData();
bool Field2278HasData();
void ClearField1482();
void SaveLodgmentFields();
void RestoreLodgmentFields();
void ClearSavedLodgmentFields();

// Interview positions (set InterviewPosition; the caller moves the frame).
void GoToForeignEntities();
void GoToOtherItemsSummary();
void GoToPrefillOrSummary();
// Section 28: screen 6 after a pre-fill download attempt with field 2083
// holding "1", screen 11 after any other attempt, screen 1 without one.
void ChooseSection28Screen();
bool IsField2083One();
// The baby bonus section: after loading the downloaded data into its
// worksheet, screen 19, 91, 93 or 33 by the claim role, the download and
// check box 2279.
void ChooseBabyBonusScreen();

// Pre-fill: the kept response delivered the client's family name.
bool PrefillHasAlertsOffer();

}  // namespace dulo
