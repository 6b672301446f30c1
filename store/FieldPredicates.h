#pragma once
// Small yes/no questions about texts, identifiers and fields that the
// validation rules turn into numbered messages. All are pure functions of
// their arguments and of the field store, except the worksheet predicates,
// which load each saved worksheet into the current-worksheet fields and
// store it back.
#include "store/FieldArrayHelpers.h"

#include <QString>
#include <QStringList>

namespace dulo {

// An argument for the country field meaning "there is no country field".
constexpr int kNoCountryField = 99999;
// The field number that makes FieldNotAllDigits test the given text.
constexpr int kTextInsteadOfField = 9999;

// Texts and numbers.
bool IsValidPostcode(const QString &text);
bool IsHealthFundCode(const QString &text);
bool ContainsNonDigit(const QString &text);
bool IsBadAmount(const QString &text);
bool IsNotInt64(const QString &text);
bool IsIntegerText(const QString &text);
bool IsDigitsAndSpaces(const QString &text);
bool HasInvalidPunctuation(const QString &text);
bool HasNonRestrictedNameChar(const QString &text);
bool HasInvalidAddressChar(const QString &text);
bool HasInvalidTextChar(const QString &text);
bool HasInvalidAddInfoChar(const QString &text);
bool HasInvalidNameChar(const QString &text);
bool EndsWithText(const QString &suffix, const QString &text);

// Fields (AnyFieldEmpty: see FieldArrayHelpers.h).
bool FieldLongerThan(int field, int length, bool stripBlanks);
bool FieldNotAllDigits(int field, const QString &text);
bool FieldHasDigit(int field);
// Trimmed cell (column, row) of a five-column table list; empty outside it.
QString TableCell(const QStringList *list, int column, int row);

// Names.
bool NameHasTitle(const QString &name);
bool NameHasRepresentativeWords(const QString &name);
bool NameHasTrusteeWords(const QString &name);
bool NameHasSuffix(const QString &name);
bool NameEndsWithTradingAs(const QString &name);
bool NameEndsWithPartnership(const QString &name);
bool HasRepeatedSeparator(const QString &name);
bool HasSpacedHyphen(const QString &name);
bool HasTripleLetter(const QString &name);

// Addresses (field numbers).
bool SuburbHasDigits(int country, int suburb);
bool SuburbHasStateCode(int country, int suburb);
bool AustralianAddressIncomplete(int a, int b, int c, int d);
bool OverseasAddressIncomplete(int a, int b, int c);
bool AddressPartsNeedChecking(int a, int b, int c);
bool AddressCountryConflict(int a, int b, int c, int d, int e);
bool PostcodeMissingForState(int a, int b);
bool StateMissingForPostcode(int a, int b);
bool AddressPartsAllEmpty(int a, int b, int c);
bool AddressPartlyFilled(int a, int b, int c, int d);
bool CountryIsAustralia(int field);
bool InvalidStateField(int field);
bool InvalidPostcodeField(int field);
bool ContainsStateCode(const QString &text);
bool IsStateCode(const QString &text);
bool CareOfWithoutSecondLine(int line1, int line2);
bool HasCareOfReference(int field);
bool StartsWithCareOf(int field);
bool HasAsAbove(int field);

// Identifiers.
bool IsTestTaxFileNumber(const QString &text);
bool IsTestTaxAgentNumber(const QString &text);
bool IsTestABN(const QString &text);
bool IsInvalidTaxAgentNumber(const QString &text);

// Superannuation.
bool SuperStreamOffsetNeedsReview();
bool SuperLumpSumPaidAfterSixty();
bool SuperStreamAgedSixtyOrOver();
bool DeathBenefitStreamHasTaxedElement();

}  // namespace dulo
