/*
 * Works out where Prev takes the interview and moves the shared InterviewPosition, CurrentPage and
 * InterviewHistory there. GoBack first handles positions with a fixed answer: it blocks Prev,
 * trims the history, or jumps to a set parent screen. Other positions fall through to WalkBack,
 * which pops history entries, passes over pages not to be shown again and asks the frame's leave
 * check on some pages. After a real walk onto a page at or past 8201, GoBack stores the shown
 * screen and sends the user back to the validation lists while errors or warnings remain.
 */
#include "program/GoingBack.h"

#include "program/FrameRules.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/InterviewPosition.h"

namespace dulo {

int32_t CurrentPage = 0;

namespace {

// Every move in this file goes through here, so CurrentPage is always recomputed from the new
// position by pageIndex().
void SetPosition(int section, int screen)
{
    InterviewPosition = {section, screen};
    CurrentPage = InterviewPosition.pageIndex();
}

// Splits a page index into section and screen, e.g. 7906 gives section 79, screen 6; CurrentPage
// is then taken from pageIndex(), not from page.
void SetPage(int page) { SetPosition(page / 100, page % 100); }

// History pages that Prev steps over rather than shows; 7907 is passed over only while field 2341
// is unchecked.
bool PassedOverOnTheWayBack(int page)
{
    return (page == 7907 && !FieldChecked(2341)) || page == 3510 || page == 7906 || page == 1720 || page == 1744;
}

// The refused-screen number of the family benefit claim, -1 when empty.
int RefusedBackScreen() { return FieldIsEmpty(1281) ? -1 : GetFieldInt(1281); }

// The walk back; false when a validate callback vetoed it.
bool WalkBack(const TPrevContext &context, bool &walked)
{
    TInterviewPosition &pos = InterviewPosition;
    walked = false;
    // On section 78 at the screen held in field 1281 (outside vision-impaired mode), Prev only
    // shows the message and returns true, with walked still false and the position unchanged.
    if (pos.section == 78 && RefusedBackScreen() == pos.screen && !VisionImpairedMode) {
        AppMessageDlg(QStringLiteral("For data integrity reasons the previous button has been disabled.\r\n\r\n"
                                     "Please work forward through the screens until you reach navigation screen."),
                      mtInformation, mbOKOnly);
        return true;
    }
    // Outside vision-impaired mode a walk needs at least two history entries and is refused at
    // (0,50) and (17,45), which are the screens GoBack redirects (0,53) and (17,20 or 44) to; Prev
    // then stops there.
    const bool allowed = VisionImpairedMode
                             ? CurrentPage != 41
                             : InterviewHistory.size() >= 2 && !(pos.section == 0 && pos.screen == 50) &&
                                   !(pos.section == 17 && pos.screen == 45);
    if (!allowed)
        return true;

    // Counts section-8 redirects so that the loop ends after at most 21 of them.
    int detours = 0;
    // Repeats while the landing position equals the screen being shown, so that Prev never shows
    // the same screen again.
    do {
        const int page = CurrentPage;
        if (page == 7701 || page == 2201 || page == 5503 || page == 7507) {
            // A veto returns false at once; moves made by earlier passes of the loop stay.
            if (!context.canLeaveScreen())
                return false;
        }
        // Drops the current page when it is on top, e.g. history [102, 203, 305] at page 305
        // leaves 203 as the target.
        if (!InterviewHistory.isEmpty() && InterviewHistory.last() == page)
            InterviewHistory.removeLast();
        if (InterviewHistory.isEmpty())
            break;
        int target = InterviewHistory.last();
        // Passed-over pages are removed from the history for good; if that empties it, Prev ends
        // without moving.
        while (PassedOverOnTheWayBack(target)) {
            InterviewHistory.removeLast();
            if (InterviewHistory.isEmpty())
                return true;
            target = InterviewHistory.last();
        }
        // Going back to 324 always records the screen left in field 2224, and records its section
        // in field 2213 only when the page left is one of kFrom.
        if (target == 324) {
            static const int kFrom[] = {301, 801, 901, 1301, 1401, 2801, 2806, 7910};
            for (int from : kFrom)
                if (page == from)
                    SetFieldVal(2213, pos.section);
            SetFieldVal(2224, pos.screen);
        }
        SetPage(target);
        walked = true;
        // Landing on section 8 at screen 10 or later while field 2026 has text goes instead to
        // screen 1 of the section given by Section8PrevTarget.
        if (pos.section == 8 && pos.screen >= 10 && Field2026HasText()) {
            SetPosition(Section8PrevTarget(), 1);
            ++detours;
        }
    } while (pos.section == context.shown.section && pos.screen == context.shown.screen && detours <= 20);
    return true;
}

}  // namespace

bool GoBack(const TPrevContext &context)
{
    TInterviewPosition &pos = InterviewPosition;
    const int s = pos.section;
    const int n = pos.screen;

    // Pops entries until 202 is on top, so the walk below lands on 202; if 202 is absent, the
    // history ends empty.
    if (s == 2 && n == 3) {
        while (!InterviewHistory.isEmpty() && InterviewHistory.last() != 202)
            InterviewHistory.removeLast();
    }
    // Prev is refused here until field 2363 is checked; the position is unchanged and false is
    // returned.
    if (s == 3 && n == 8 && !FieldChecked(2363)) {
        MessageRequest request;
        request.text = QStringLiteral("You must preview or print your data before proceeding.");
        request.caption = QStringLiteral("Dulo 2008");
        PresentMessage(request);
        return false;
    }
    if (s == 0 && n == 53)
        SetPosition(0, 50);
    else if (s == 17 && (n == 20 || n == 44))
        SetPosition(17, 45);

    // Screens 52 to 69 of section 79 step to a fixed parent, e.g. 59 goes to (79,51), without
    // touching the history; unlisted screens return true without moving.
    if (pos.section == 79 && pos.screen >= 52 && pos.screen <= 69) {
        switch (pos.screen) {
        case 52: case 59: case 60: SetPosition(79, 51); break;
        case 54: case 55: SetPosition(79, 52); break;
        case 57: SetPosition(79, 56); break;
        case 63: SetPosition(79, 60); break;
        default: break;
        }
        return true;
    }
    // Same fixed back-steps for section 82 beyond screen 3; screen 17 leaves the section for
    // (81,3).
    if (pos.section == 82 && pos.screen > 3) {
        switch (pos.screen) {
        case 4: SetPosition(82, 3); break;
        case 5: case 12: case 13: SetPosition(82, 4); break;
        case 7: case 8: SetPosition(82, 5); break;
        case 10: SetPosition(82, 9); break;
        case 17: SetPosition(81, 3); break;
        default: break;
        }
        return true;
    }
    if (pos.section == 0 && (pos.screen == 1 || pos.screen == 2)) {
        if (VisionImpairedMode && !InterviewHistory.isEmpty())
            InterviewHistory.removeLast();
        // Back from (0,1) or (0,2) goes to page 51 when NoTaxFilesFound() holds, else page 0.
        SetPage(NoTaxFilesFound() ? 51 : 0);
        return true;
    }
    if (pos.section == 0 && pos.screen == 0 && CurrentPage == 0) {
        // At page 0 with two or more entries, the top entry goes and Prev lands on the new top;
        // with fewer, nothing moves.
        if (InterviewHistory.size() >= 2) {
            InterviewHistory.removeLast();
            SetPage(InterviewHistory.last());
        }
        return true;
    }

    bool walked = false;
    if (!WalkBack(context, walked))
        return false;
    // Errors found by validateReturn send Prev to 8201; otherwise warnings send it to 8202; with
    // neither, it stays on the walked-to page. Messages are cleared before each count.
    if (walked && CurrentPage >= 8201) {
        context.saveScreenToFields();
        TFrameServices &services = FrameServices();
        services.clearValidationMessages();
        if (services.validateReturn(true) > 0) {
            SetPage(8201);
        } else {
            services.clearValidationMessages();
            if (services.validateWarnings() > 0)
                SetPage(8202);
        }
    }
    return true;
}

}  // namespace dulo
