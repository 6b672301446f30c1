// The family profiles found through the periods that reached the day before
// against the plain search over all the profile's periods: alike for no,
// one, two and many dependants, with repeated names, care changes and a death.
#include "calc/FTBPeriods.h"
#include "tests/calc/test_ftb_fixture.h"

namespace dulo::test {
namespace {

// Puts the global search switch back to false before the base teardown, so a test that stops
// between setting and resetting it cannot change the search later tests use.
class ProfileSearch : public FtbTest {
protected:
    void TearDown() override
    {
        PlainProfilePeriodSearch = false;
        FtbTest::TearDown();
    }
};

// Builds the profiles with the chosen search and flattens them to text: one line per profile, then
// one indented line per dependant period. Equal lists therefore mean the same profiles and periods
// in the same order with the same dates, codes and percentages. The switch goes back to false at
// once, so the next build starts from the default.
QStringList Described(bool plain)
{
    PlainProfilePeriodSearch = plain;
    TAllFamilyProfiles profiles;
    BuildFamilyProfiles(profiles);
    PlainProfilePeriodSearch = false;
    QStringList out;
    for (const TFamilyProfile &p : profiles) {
        out << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(p.spouseNumber)
                   .arg(p.spouseName, p.fromDate.toString(Qt::ISODate), p.toDate.toString(Qt::ISODate))
                   .arg(p.agreedPercent);
        for (const TDependantPeriod &q : p.dependantPeriods)
            out << QStringLiteral("  %1 %2 %3 %4 %5 %6")
                       .arg(q.dependantNumber)
                       .arg(q.dependantName, q.fromDate.toString(Qt::ISODate), q.toDate.toString(Qt::ISODate), q.careCode)
                       .arg(q.carePercent);
    }
    return out;
}

TEST_F(ProfileSearch, FindsThePeriodsThePlainSearchFinds)
{
    // Names repeat, so dependants sharing a name must still be kept apart by number.
    const char *names[] = {"Kim", "Lee", "Kim", "Ash", "Lee", "Sam", "Kim", "Jo"};
    for (int count : {0, 1, 2, 8}) {
        SCOPED_TRACE(count);
        AllocateFieldStore();
        PutClaimant();
        for (int i = 1; i <= count; ++i) {
            // i % 3 picks the events: 3 and 6 get two care-percentage changes, 1, 4 and 7 an
            // education start and end, and 2, 5 and 8 a death.
            const QStringList events =
                i % 3 == 0 ? QStringList{"01/09/2007", "Change of shared care percentage", "40", "01/12/2007",
                                         "Change of shared care percentage", "100"}
                : i % 3 == 1 ? QStringList{"01/10/2007", "Commenced or resumed full-time education", "", "01/02/2008",
                                           "Ceased full time education", ""}
                             : QStringList{"15/03/2008", "Deceased", ""};
            // Odd numbers get the later birth date, so neighbouring dependants differ in age.
            PutDependant(i, names[i - 1], i % 2 ? "01/01/2000" : "01/01/1992", {{728, 1}, {734, "Y"}, {732, events}});
        }
        const QStringList plain = Described(true);
        EXPECT_EQ(Described(false), plain);
        // Stops the two searches from passing only because both found nothing.
        if (count > 0) {
            EXPECT_FALSE(plain.isEmpty());
        }
    }
}

}  // namespace
}  // namespace dulo::test
