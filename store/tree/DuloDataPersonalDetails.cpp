// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// All six classes are sections with no partner. TAddress is used as a property type by
// TPostalAddress and THomeAddress, so each of those objects owns a separate TAddress holding
// Street1 to Country; the nested lookup accepts it because it is a section, not a row.
static const TClassDecl kClasses[] = {
    {"TPersonalDetails", dkSection, nullptr,
     "GenderMale B, GenderM S, GenderF S, Title S, FamilyName S, OtherGivenNames S, GivenNames S, "
     "Suffix S, FirstName S, ChangedNameYes S, ChangedNameNo S, ChangedName B, PreviousSurname S, "
     "FullName S, BirthDate D, AreaCode S, PhoneNumber S, NeedToLodge B"},
    {"TAddress", dkSection, nullptr,
     "Street1 S, Street2 S, Suburb S, State S, Postcode S, Country S"},
    {"TPostalAddress", dkSection, nullptr,
     "AddressChanged B, AddressChangedYes S, AddressChangedNo S, AddressDetails TAddress"},
    {"THomeAddress", dkSection, nullptr,
     "HomeDifferentToPostalYes S, HomeDifferentToPostalNo S, HomeDifferentToPostal B, "
     "AddressDetails TAddress"},
    {"TEFT", dkSection, nullptr,
     "UseEFTThisYearYes S, UseEFTThisYearNo S, BSBNumber S, AccountNumber S, AccountName S"},
    {"TTaxpayerDeclaration", dkSection, nullptr,
     "SupplementarySection S, Attachments S, BusinessProfessionalItems S, LodgedOn S, LodgedAt S, "
     "ReferenceID E"},
};

// None of these sections is passed to RegisterClass, as only rows, collections and two named
// sections are.
const TUnitDecl DuloDataPersonalDetails = {"DuloDataPersonalDetails", kClasses, std::size(kClasses)};

}  // namespace dulo::data
