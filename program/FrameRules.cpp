#include "program/FrameRules.h"

#include "program/PageTable.h"
#include "program/ScreenRegistry.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/PersonDetails.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/ScreenConfig.h"
#include "validation/ValidationMessages.h"

#include <QDate>

#include <cmath>

namespace dulo {

namespace {

TFrameServices DefaultFrameServices()
{
    return {
        [](bool stop) { return ValidateReturn(stop) ? 0 : int(ValidationMessages.size()); },
        [] { return ValidateWarnings() ? 0 : int(ValidationMessages.size()); },
        [] {
            ValidationMessages.clear();
            ValidationPages.fill(0);
            ValidationCodes.fill(0);
        },
        [] { return PrefillHasAlertsOffer(); },
        [] { return PrefillAttempted(); },
        [] { return UnreviewedInformationOnlyExists(); },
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

int WholeValue(int n) { return ClampedInteger<int>(std::truncl(GetFieldVal(n, false))); }

bool IsNonResident() { return FieldChecked(3); }

}  // namespace

int PageWithScreenFor(int page)
{
    switch (page) {
    case 7952:   // automatic completion of the baby bonus claim is not
    case 7959:   // offered: its verification pages lead to manual entry
    case 7960:
        return GetFieldText(1494) == QLatin1String("Claimant") ? 7919 : 7933;
    default:
        return page;
    }
}

int MessagePageTarget(int page)
{
    switch (page) {
    case 219:    // the simplified tax system answers belong to the business item
        return 1701;
    case 2801:   // payer numbers of the claim's maintenance payers
        return 7839;
    case 4401:   // the D9 amount and its additional information lines
        return 4501;
    default:
        return page;
    }
}

bool PageLandsOnScreen(int page)
{
    if (page <= 0)
        return false;
    page = PageWithScreenFor(page);
    TInterviewPosition pos{page / 100, page % 100};
    ApplyPositionRedirects(pos, true);
    ApplyShowEndOfSection(pos);
    page = ApplyPageRedirects(pos);
    if (IsCGTModulePage(page) || IsFTBModulePage(page))
        return true;
    const QString className = ResolveScreenClass(page, pos);
    return !className.isEmpty() && ScreenClassRegistered(className);
}

void ApplyPositionRedirects(TInterviewPosition &pos, bool readOnly)
{
    TFrameServices &services = FrameServices();
    if (GetFieldVal(2175, false) == 1.0L) {
        pos = {20, 1};
        if (!readOnly)
            SetFieldVal(2175, 0);
    }
    if (const int mapped = PageWithScreenFor(pos.pageIndex()); mapped != pos.pageIndex())
        pos = {mapped / 100, mapped % 100};
    if (VisionImpairedMode && pos.section == 0 && (pos.screen == 6 || pos.screen == 7))
        pos.screen = 8;
    if (pos.section == 2 && pos.screen == 28 && FieldHasNoText(262))
        pos.screen = 31;
    if (pos.section == 3 && pos.screen == 90 && services.prefillHasAlertsOffer())
        pos.screen = 91;
    const bool deductionSection = (pos.section >= 36 && pos.section <= 52) || pos.section == 59;
    if (deductionSection && NeedsReview(QStringLiteral("TQPreFillDeductionsScreen"))) {
        if (!readOnly) {
            SetFieldVal(2336, pos.section);
            SetFieldVal(2337, pos.screen);
        }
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
    // A position that names no page (a damaged or hand-made file) resumes
    // at the first page of an opened return, never at a page that is not.
    const bool inTable = pos.section >= 0 && pos.section <= kLastSection && s >= 0 && s <= 99 &&
                         (!ScreenClassOfPage(pos.pageIndex()).isEmpty() || IsCGTModulePage(pos.pageIndex()) ||
                          IsFTBModulePage(pos.pageIndex()));
    if (!inTable)
        pos = {0, 7};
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

namespace dulo {

namespace {

const QColor kColourA(0x0F, 0x44, 0x7B), kColourB(0x5A, 0xB3, 0x27), kColourC(0xD4, 0x86, 0x25),
    kColourD(0x23, 0x9D, 0x46), kColourE(0x81, 0x00, 0x4F), kColourF(0x3C, 0x68, 0xAE),
    kColourG(0xAC, 0x9A, 0x31), kColourH(0x24, 0x70, 0x9B);

TPanelChoice Choice(TPanelLayout layout, int ib, const QColor &colour) { return {layout, ib, colour}; }

// Navigation with the Interview button on, or Plain with it off.
TPanelChoice NavOrPlain(bool nav, const QColor &colour)
{
    return nav ? Choice(plNavigation, 1, colour) : Choice(plPlain, 0, colour);
}

TPanelChoice OtherSection(int section, int s)
{
    const bool s3 = section == 3;
    const QColor colour = s3 && ((s >= 10 && s <= 27) || s == 50 || s == 60 || (s >= 90 && s <= 95)) ? kColourB : kColourC;
    if (s == 0 && section == 22)
        return Choice(plPlain, -1, colour);
    if (s == 1)
        return Choice(plNavigation, 1, colour);
    if (s >= 10 && s <= 27) {
        if (s3 && FieldChecked(2235)) {
            if ((s == 10 || s == 24) && FieldChecked(2296)) {
                SetFieldUnchecked(2296);
                return Choice(plNavigation, 1, colour);
            }
            return Choice(plPlain, 1, colour);
        }
        return Choice(plPlain, 0, colour);
    }
    if (s == 50)
        return section == 17 ? Choice(plPlain, -1, colour) : Choice(plNavigation, -1, colour);
    if (s == 60) {
        const bool nav = !FrameServices().unreviewedInformationOnlyExists() && FieldChecked(2349) && FieldChecked(2382);
        return Choice(nav ? plNavigation : plPlain, -1, colour);
    }
    if (s3 && (s == 90 || s == 91))
        return Choice(plPlain, -1, colour);
    if (s3 && (s == 92 || s == 94 || s == 95))
        return Choice(plPlain, 1, colour);
    return Choice(plPlain, 0, colour);
}

TPanelChoice BySection(int section, int s)
{
    if (section == 0)
        return Choice(s == 3 || s == 4 ? plPicture : plPlain, 0, kColourB);
    if (section == 1)
        return Choice(s <= 2 ? plPlain : plNavigation, 0, kColourB);
    if (section == 2) {
        if (s == 3) {
            if (FieldChecked(1333))
                return Choice(plPlain, 0, kColourB);
            return Choice(FieldChecked(2349) ? plNavigation : plPlain, 1, kColourB);
        }
        if (s >= 6 && s <= 16)
            return Choice(plPlain, 0, kColourB);
        return NavOrPlain(FieldChecked(2349), kColourB);
    }
    if (section == 15)
        return NavOrPlain(s == 2 || s == 6, kColourC);
    if (section == 16 || section == 18)
        return s == 1 ? Choice(plNavigation, 1, kColourC) : Choice(plPlain, -1, kColourC);
    if (section == 21)
        return Choice(plPlain, 0, kColourC);
    if (section == 29)
        return Choice(s == 1 ? plNavigation : plPlain, s == 2 ? 0 : -1, kColourC);
    if (section == 30)
        return Choice(s == 1 ? plNavigation : plPlain, -1, kColourC);
    if ((section >= 35 && section <= 50) || section == 52)
        return NavOrPlain(s == 1 || s == 11, kColourD);
    if (section == 51)
        return NavOrPlain(s == 1, kColourE);
    if (section >= 53 && section <= 58)
        return NavOrPlain(s == 1 || (section == 57 && s == 6), kColourF);
    if (section == 59)
        return NavOrPlain(s == 1, kColourD);
    if (section == 61)
        return s == 7 ? Choice(plNavigation, -1, kColourF) : NavOrPlain(s == 1, kColourF);
    if (section >= 62 && section <= 67)
        return NavOrPlain(s == 1 || (section == 65 && s == 51), kColourF);
    if (section == 73)
        return NavOrPlain(s == 1 || s == 3 || s == 4, s <= 3 ? kColourH : kColourG);
    if ((section >= 68 && section <= 72) || (section >= 74 && section <= 76))
        return NavOrPlain(s == 1, section <= 72 ? kColourH : kColourG);
    if (section == 79) {
        const QColor colour = s >= 1 && s <= 7 ? kColourA : kColourF;
        if (s == 7)
            return Choice(plNavigation, 1, colour);
        if (s == 10)
            return Choice(plNavigation, 0, colour);
        return NavOrPlain(s == 1, colour);
    }
    if (section == 80)
        return s == 2 ? Choice(plNavigation, 1, kColourB) : NavOrPlain(s == 1, kColourD);
    if (section == 77)
        return s == 3 ? Choice(plNavigation, -1, kColourA) : NavOrPlain(s == 1, kColourA);
    if (section == 78)
        return Choice(s == 1 ? plNavigation : plPlain, -1, kColourA);
    if (section == 81)
        return Choice(plNavigation, 1, kColourB);
    if (section == 82)
        return Choice(s >= 1 && s <= 4 ? plNavigation : plPlain, 1, kColourB);
    return OtherSection(section, s);
}

}  // namespace

TPanelChoice PanelLayoutOf(int section, int screen)
{
    TPanelChoice choice = BySection(section, screen);
    if (section == 3 && screen == 24) {
        choice.layout = plPlain;
        choice.interviewButton = 0;
    }
    if (section == 17 && (screen == 20 || screen == 45))
        choice.interviewButton = 0;
    return choice;
}

}  // namespace dulo
