#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

class MainMenuLayer;
class OutroDoer;
class TitleHeader;

namespace kiv {
class Kiv;
}

// What the gacha's draw screens share. Main thread only.
namespace GachaScreenSetup {

// The bottom menu marks the gacha entry, keeps it tappable (back to the gacha menu) and takes the
// screen as its outro doer; the header shows the title and its back button calls the selector.
void setUpDrawScreen(MainMenuLayer* mainMenu, OutroDoer* screen, TitleHeader* header, const std::string& title,
                     engine::Ref* target, engine::SEL_CallFunc backSelector);

// "あと%d回引けます": the draws a balance allows.
std::string chanceText(int count);
// The line a draw screen shows while the unit box is full.
inline constexpr const char* kBoxFullText = "ユニット枠がいっぱいです。";

// The master ids of the drawn units worth a guild chat post (a maximum rarity above 5).
std::vector<int> chatWorthyIds(const std::vector<kiv::Kiv*>& units);

}  // namespace GachaScreenSetup
