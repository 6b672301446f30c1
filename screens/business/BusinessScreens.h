#pragma once
// The business item, its depreciation and pool screens and the
// decline-in-value worksheet shared with the rent and work-related items.
namespace dulo {

// Registers every screen class of this folder with the interview frame.
void RegisterBusinessScreens();

}  // namespace dulo
