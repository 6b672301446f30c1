#pragma once
// Partnership and trust amounts of item 13, the managed fund print texts and
// the small tests and updates the business and entrepreneurs screens share.
// An answered zero is kept as the no-value marker 0.0011 until it is clear
// that nothing at all was entered for the item.
#include <QStringList>

namespace dulo {

// Managed funds: print texts of the worksheet loaded in 710..749.
void SetWorksheetPrintTexts();

// Partnerships (list 894, 15 columns) and trusts (list 895, 13 columns).
bool GridColumnHasAmount(int field, int column, int rowWidth);
void SetPartnershipShares(long double p1, long double p2, long double p3, long double p4, long double p5,
                          long double p6, long double p7, long double p8, long double p9, long double p10,
                          long double p11, long double p12);
void SetTrustShares(long double p1, long double p2, long double p3, long double p4, long double p5, long double p6,
                    long double p7, long double p8, long double p9, long double p10, long double p11);
void PartnershipTrustRecalc();
// Null lists are taken from fields 1574 (trusts) and 1563 (partnerships).
void BuildPartnershipScheduleList(const QStringList *trustList = nullptr, const QStringList *partnershipList = nullptr);
void PartnershipRowsList(QStringList &list);
void TrustRowsList(QStringList &list);
bool HasPartnershipOrTrustRows();
void CheckField2124IfData();
void SyncField2468();

// Business.
bool EntrepreneursIncomeTest();
bool EntrepreneursIncomeTestB();   // the same test under its second name
void SetBusinessIncomeFields(long double a1, long double a2, long double a3, long double a4);
bool WorksheetCheckRequired();

}  // namespace dulo
