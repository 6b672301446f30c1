// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// A single section class; TFN is declared E while ABN is S. The gains come as
// IndexCG/DiscCG/OtherCG triples, grouped by asset category. The NAA group runs through five
// categories, Collectables last. The AA group has the first four only. The three TotalCYCG values
// close the list, so new categories belong before them.
static const TClassDecl kClasses[] = {
    {"TCGTPartA", dkSection, nullptr,
     "TFN E, TaxpayerName S, ABN S, NAASharesAndUnitsIndexCG E, NAASharesAndUnitsDiscCG E, "
     "NAASharesAndUnitsOtherCG E, NAAFMISInterestIndexCG E, NAAFMISInterestDiscCG E, "
     "NAAFMISInterestOtherCG E, NAARealEstateIndexCG E, NAARealEstateDiscCG E, "
     "NAARealEstateOtherCG E, NAAOtherCGTAssetsIndexCG E, NAAOtherCGTAssetsDiscCG E, "
     "NAAOtherCGTAssetsOtherCG E, NAACollectablesIndexCG E, NAACollectablesDiscCG E, "
     "NAACollectablesOtherCG E, AASharesAndUnitsIndexCG E, AASharesAndUnitsDiscCG E, "
     "AASharesAndUnitsOtherCG E, AAFMISInterestIndexCG E, AAFMISInterestDiscCG E, "
     "AAFMISInterestOtherCG E, AARealEstateIndexCG E, AARealEstateDiscCG E, AARealEstateOtherCG E, "
     "AAOtherCGTAssetsIndexCG E, AAOtherCGTAssetsDiscCG E, AAOtherCGTAssetsOtherCG E, "
     "TotalCYCGIndexCG E, TotalCYCGDiscCG E, TotalCYCGOtherCG E"},
};

// Unit record for this section. std::size counts its one class.
const TUnitDecl DuloDataCGTPartA = {"DuloDataCGTPartA", kClasses, std::size(kClasses)};

}  // namespace dulo::data
