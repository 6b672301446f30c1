/*
 * A fixed table of personal titles, each a full name with its upper-case abbreviation, with
 * functions that map between a table index and those texts. The index is the common key.
 * TitleIndex finds it from an abbreviation, GetTitle and TitleAbbreviation turn it back into text,
 * and FillTitleList writes the texts in table order, so position i of a filled list is entry i. An
 * index found by TitleIndex therefore refers to the same title that GetTitle returns for it.
 */
#include "store/PersonalTitles.h"

namespace dulo {

namespace {
// Both texts are narrow literals, read as Latin-1 when turned into QString.
struct Title {
    const char *fullName;
    const char *abbreviation;
};
// The array size is tied to kPersonalTitleCount, which is also the bound used by GetTitle and
// TitleIndex. The entries' order defines every index, so inserting or reordering titles changes
// what an index returned earlier means.
constexpr Title kTitles[kPersonalTitleCount] = {
    {"Abbot", "ABBOT"},
    {"Able Seaman", "AB"},
    {"Admiral", "ADM"},
    {"Air Chief Marshal", "ACM"},
    {"Air Commodore", "AIR CDRE"},
    {"Air Marshal", "AM"},
    {"Air Vice Marshal", "AVM"},
    {"Airman/Aircraftman", "AC"},
    {"Alderman", "ALDERMAN"},
    {"Archbishop", "ARCHBISHOP"},
    {"Archdeacon", "ARCHDEACON"},
    {"Associate Professor", "ASSOC PROF"},
    {"Baron", "BARON"},
    {"Baroness", "BARONESS"},
    {"Bishop", "BISHOP"},
    {"Brigadier", "BRIG"},
    {"Brother", "BR"},
    {"Cadet", "CDT"},
    {"Canon", "CANON"},
    {"Captain", "CAPT"},
    {"Cardinal", "CARDINAL"},
    {"Chaplain", "CHAP"},
    {"Chief Petty Officer", "CPO"},
    {"Colonel", "COL"},
    {"Commander", "CMDR"},
    {"Commissioner", "CMM"},
    {"Commodore", "CDRE"},
    {"Constable", "CONST"},
    {"Corporal", "CPL"},
    {"Count", "COUNT"},
    {"Countess", "COUNTESS"},
    {"Dame", "DAME"},
    {"Deacon", "DEACON"},
    {"Deaconess", "DEACONESS"},
    {"Dean", "DEAN"},
    {"Deputy Superintendent", "DEPUTY SUPT"},
    {"Doctor", "DR"},
    {"Duchess", "DUCHESS"},
    {"Duke", "DUKE"},
    {"Earl", "EARL"},
    {"Executor for", "EF"},
    {"Father", "FR"},
    {"Flight Lieutenant", "FLT LT"},
    {"Flight Sergeant", "FSGT"},
    {"Flying Officer", "FLGOFF"},
    {"General", "GEN"},
    {"Group Captain", "GP CAPT"},
    {"Gunner", "GNR"},
    {"His/Her Royal Highness", "HRH"},
    {"Honourable", "HON"},
    {"Honourable Judge", "HON JUDGE"},
    {"Honourable Justice", "HON JUST"},
    {"Inspector", "INSP"},
    {"Judge", "JUDGE"},
    {"Justice", "JUST"},
    {"Lady", "LADY"},
    {"Lance Bombardier", "LBDR"},
    {"Lance Corporal", "LCPL"},
    {"Leading Aircraftman", "LAC"},
    {"Leading Aircraftwoman", "LACW"},
    {"Leading Seaman", "LS"},
    {"Lieutenant", "LT"},
    {"Lieutenant Colonel", "LT COL"},
    {"Lieutenant Commander", "LT CMDR"},
    {"Lieutenant General", "LT GEN"},
    {"Lord", "LORD"},
    {"Madam", "MADAM"},
    {"Major", "MAJ"},
    {"Major General", "MAJ GEN"},
    {"Master", "MASTER"},
    {"Matron", "MATRON"},
    {"Mayor", "MAYOR"},
    {"Mayoress", "MAYORESS"},
    {"Midshipman", "MIDN"},
    {"Miss", "MISS"},
    {"Monsignor", "MON"},
    {"Most Reverend", "MOST REV"},
    {"Mr", "MR"},
    {"Mrs", "MRS"},
    {"Ms", "MS"},
    {"Pastor", "PASTOR"},
    {"Patriarch", "PATRIARCH"},
    {"Petty Officer", "PO"},
    {"Pilot Officer", "PLT OFF"},
    {"Prior", "PRIOR"},
    {"Private", "PTE"},
    {"Professor", "PROF"},
    {"Rabbi", "RABBI"},
    {"Rear Admiral", "RADM"},
    {"Rector", "RECTOR"},
    {"Representative for", "RF"},
    {"Reverend", "REV"},
    {"Right Honourable", "RT HON"},
    {"Right Reverend", "RT REV"},
    {"Right Reverend Bishop", "RT REV BISHOP"},
    {"Right Reverend Monsignor", "RT REV MON"},
    {"Seaman", "SMN"},
    {"Second Lieutenant", "2LT"},
    {"Senator", "SEN"},
    {"Senior Constable", "SNR CONST"},
    {"Sergeant", "SGT"},
    {"Sir", "SIR"},
    {"Sister", "SR"},
    {"Squadron Leader", "SQN LDR"},
    {"Staff Sergeant", "SSGT"},
    {"Sub Lieutenant", "SBLT"},
    {"Superintendent", "SUPR"},
    {"Swami", "SWAMI"},
    {"Trustee for", "TF"},
    {"Very Reverend", "VERY REV"},
    {"Vicar", "VICAR"},
    {"Vice Admiral", "VADM"},
    {"Viscount", "VISCOUNT"},
    {"Warrant Officer", "WO"},
    {"Warrant Officer Class 1", "WO1"},
    {"Warrant Officer Class 2", "WO2"},
    {"Wing Commander", "WG CDR"},};
}  // namespace

// The list is cleared first so that it holds exactly one entry per title, in table order.
// fullNames chooses between the full-name column and the abbreviation column.
void FillTitleList(QStringList &list, bool fullNames)
{
    list.clear();
    for (const Title &t : kTitles)
        list << QString::fromLatin1(fullNames ? t.fullName : t.abbreviation);
}

void GetTitle(int index, QString &fullName, QString &abbreviation)
{
    // The bounds test covers the -1 that TitleIndex returns for an unknown abbreviation, so a
    // missing title leaves both outputs empty instead of reading outside the table.
    if (index < 0 || index >= kPersonalTitleCount) {
        fullName.clear();
        abbreviation.clear();
        return;
    }
    fullName = QString::fromLatin1(kTitles[index].fullName);
    abbreviation = QString::fromLatin1(kTitles[index].abbreviation);
}

// Empty for any index outside the table.
QString TitleAbbreviation(int index)
{
    QString full, abbreviation;
    GetTitle(index, full, abbreviation);
    return abbreviation;
}

// The search is linear and the comparison exact and case-sensitive: "MR" finds entry "Mr", but
// "Mr" or "mr " gives -1. The first match wins.
int TitleIndex(const QString &abbreviation)
{
    for (int i = 0; i < kPersonalTitleCount; ++i)
        if (abbreviation == QLatin1String(kTitles[i].abbreviation))
            return i;
    return -1;
}

}  // namespace dulo
