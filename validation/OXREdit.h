#pragma once
// The lodgment-format edit object: one program-wide instance, created on
// first use, holding the switches of its edit rules.
namespace dulo {

class TOXREdit {
public:
    TOXREdit();
    // Switches the worksheet check of edit rule V1658 on.
    bool V1658CheckWorksheet = true;
};

TOXREdit &OXREdit();

// Creating the edit object loads the industry code list through this
// loader (LoadAnzsicCodes unless replaced; null loads nothing).
using TAnzsicCodeLoader = void (*)();
void SetAnzsicCodeLoader(TAnzsicCodeLoader loader);

}  // namespace dulo
