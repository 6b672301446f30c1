#pragma once
// The claim's navigator: its topics in order, listed only as far as the
// claim has been answered, closing with "FTB claim is not complete" when the
// list stopped early.
#include <QString>

namespace dulo::ftb {

// Rebuilds the topic list from the store and refills the frame's navigator
// (when a frame is up).
void BuildFTBNavigator();
// A topic leading to page 7800 + n (n itself when negative).
void AddFTBTopic(const QString &caption, int screen);
// Adds the topic when the field has text; whether it did.
bool AddFTBTopicIfAnswered(int field, const QString &caption, int screen);
// Puts the frame's free-form list away.
void HideFreeFormPanel();

}  // namespace dulo::ftb
