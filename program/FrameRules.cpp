#include "program/FrameRules.h"

#include "program/PageTable.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/ReviewRegistrations.h"

#include <QDate>

#include <cmath>

namespace dulo {

namespace {

TFrameServices DefaultFrameServices()
{
    return {
        [](bool) { return 0; },
        [] { return 0; },
        [] {},
        [] { return false; },
        [] { return false; },
        [] { return false; },
        [](const QString &) { return false; },
    };
}

}  // namespace

TFrameServices &FrameServices()
{
    static TFrameServices services = DefaultFrameServices();
    return services;
}

void ResetFrameServices() { FrameServices() = DefaultFrameServices(); }

void ApplyNextEndOfSection(TInterviewPosition &pos)
{
    if (pos.screen <= LastScreenOfSection(pos.section))
        return;
    if (pos.section == kLastSection) {
        pos.screen = LastScreenOfSection(pos.section);
    } else if (pos.section == 20 || pos.section == 21) {
        // Sections 20 and 21 carry the count past their end into the next
        // section (screen 104 of section 20 is screen 5 of section 21).
        pos.screen -= 99;
        if (pos.screen == 0)
            pos.screen = 1;
        ++pos.section;
    } else {
        ++pos.section;
        pos.screen = 1;
    }
}

void ApplyShowEndOfSection(TInterviewPosition &pos)
{
    if (pos.screen <= LastScreenOfSection(pos.section))
        return;
    if (pos.section == kLastSection) {
        pos.screen = LastScreenOfSection(pos.section);
    } else {
        ++pos.section;
        pos.screen = 1;
    }
}

namespace {

bool FieldHasNoText(int n) { return GetFieldStr(n).isEmpty(); }

int WholeValue(int n) { return static_cast<int>(std::truncl(GetFieldVal(n, false))); }

bool IsNonResident() { return FieldChecked(3); }

}  // namespace

void ApplyPositionRedirects(TInterviewPosition &pos)
{
    TFrameServices &services = FrameServices();
    if (GetFieldVal(2175, false) == 1.0L) {
        pos = {20, 1};
        SetFieldVal(2175, 0);
    }
    if (VisionImpairedMode && pos.section == 0 && (pos.screen == 6 || pos.screen == 7))
        pos.screen = 8;
    if (pos.section == 2 && pos.screen == 28 && FieldHasNoText(262))
        pos.screen = 31;
    if (pos.section == 3 && pos.screen == 90 && services.prefillHasAlertsOffer())
        pos.screen = 91;
    const bool deductionSection = (pos.section >= 36 && pos.section <= 52) || pos.section == 59;
    if (deductionSection && NeedsReview(QStringLiteral("TQPreFillDeductionsScreen"))) {
        SetFieldVal(2336, pos.section);
        SetFieldVal(2337, pos.screen);
        pos = {35, 10};
    }
    if (pos.section == 62 && pos.screen == 35 && !FieldChecked(2444))
        pos.screen = 39;
    if (pos.section == 79 && pos.screen == 1) {
        if (NeedsReview(QStringLiteral("TQDownloadedHELPSFSSData")))
            pos.screen = 6;
        else if (FieldChecked(2341))
            pos.screen = 7;
    }
    if (pos.section == 3 && pos.screen == 24 && !services.prefillAttempted())
        pos.screen = 10;
    if (pos.section == 15 && pos.screen == 1)
        pos.screen = 2;
    while ((pos.section >= 31 && pos.section <= 34) || pos.section == 60)
        ++pos.section;
    if (pos.section == 79 && (pos.screen == 23 || pos.screen == 39)) {
        switch (WholeValue(1214)) {
        case 1: pos.screen = 71; break;
        case 2: pos.screen = 72; break;
        case 3: pos.screen = 73; break;
        case 4: pos.screen = 74; break;
        case 5: pos.screen = 75; break;
        case 7: pos.screen = 77; break;
        case 9: pos.screen = 79; break;
        case 10: pos.screen = 80; break;
        case 101: pos.screen = 81; break;
        case 102: pos.screen = 82; break;
        case 103: pos.screen = 83; break;
        case 104: pos.screen = 84; break;
        case 106: pos.screen = 86; break;
        case 107: pos.screen = 87; break;
        default: break;
        }
    }
}

int ApplyPageRedirects(TInterviewPosition &pos)
{
    if (pos.pageIndex() == 0 && NoTaxFilesFound())
        pos = {0, 1};
    if (pos.pageIndex() == 5701)
        pos = HasNumberedWorksheets(1675) ? TInterviewPosition{57, 6} : TInterviewPosition{57, 8};
    return pos.pageIndex();
}

QString ResolveScreenClass(int &page, TInterviewPosition &pos)
{
    switch (page) {
    case 5301: {
        if (FieldHasData(103) && !GetFieldStr(103).isEmpty()) {
            page = 5309;
            break;
        }
        const long double age = TaxpayerAgeAt(QDate(2008, 6, 30));
        if ((FieldChecked(4) && age >= 60) || (FieldChecked(5) && age >= 58.5L))
            break;
        page = 5302;
        break;
    }
    case 5501:
        if (IsNonResident())
            page = 5532;
        break;
    case 6101:
        if (FieldHasNoText(262)) {
            page = 6107;
            pos.screen = 7;
        }
        break;
    case 6301:
        if (IsNonResident())
            page = 6303;
        break;
    case 6401:
        if (IsNonResident())
            page = 6406;
        break;
    case 7001:
        if (std::truncl(TaxpayerAgeAt(QDate(2008, 6, 30))) >= 18)
            page = 7003;
        break;
    case 7701:
        if (FieldHasNoText(262)) {
            page = 7703;
            pos.screen = 3;
        }
        break;
    default:
        break;
    }
    return ScreenClassOfPage(page);
}

void AdjustOpenedPosition(TInterviewPosition &pos)
{
    int &s = pos.screen;
    switch (pos.section) {
    case 0:
        if (s >= 0 && s <= 2)
            s = 7;
        else if (s == 11 || s == 13 || s == 15 || s == 16 || s == 17)
            s = 11;
        else if (s == 21 || s == 23 || s == 25 || s == 26 || s == 27)
            s = 21;
        break;
    case 20: {
        // Screens of the capital gains module resume at the first screen of
        // their group.
        static const int kGroups[] = {6, 18, 31, 42, 52, 62, 72, 82, 85, 88, 96};
        static const int kEnds[] = {17, 30, 41, 51, 61, 71, 81, 84, 87, 95, 98};
        for (int i = 0; i < 11; ++i)
            if (s >= kGroups[i] && s <= kEnds[i]) {
                s = kGroups[i];
                break;
            }
        break;
    }
    case 21:
        if (s >= 4 && s <= 7)
            s = 3;
        break;
    case kLastSection:
        if (s > 1)
            s = 1;
        break;
    default:
        break;
    }
}

bool TAutosaveCounter::Tick(bool returnChanged, bool lodged)
{
    ++count_;
    if (!returnChanged || lodged || count_ < 5)
        return false;
    count_ = 0;
    return true;
}

}  // namespace dulo
