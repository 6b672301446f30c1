#pragma once
// What makes the shell the family tax benefit module: its screen factory and
// navigator, its help section ("ftb", kind 2), the return-to-work redirect,
// the claim's completion mark when the interview runs off the module's
// pages, the refused Back, the topic that only tells the claim is not
// complete, combo boxes by their whole text and the free-form list panel.
namespace dulo::shell {
struct TModuleConfig;
}

namespace dulo::ftb {

const shell::TModuleConfig &FTBModuleConfig();

// Fields the frame reads and marks.
inline constexpr int kClaimCompleteField = 2458;
inline constexpr int kClaimWarningsField = 2460;

// The message Back shows at the screen where it is refused.
extern const char *const kPrevBlockedMessage;

}  // namespace dulo::ftb
