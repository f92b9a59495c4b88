/*
 * Gives the gacha's draw screens stateless helpers: one ties the menu and header to the current
 * screen, the others turn a draw count into text and drawn units into a list of ids.
 */
#include "Classes/Gacha/GachaScreenSetup.h"

#include <cstdio>

#include "Classes/Kiv.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/TitleHeader.h"

namespace {

constexpr int kChatPostRarityAbove = 5;

}  // namespace

namespace GachaScreenSetup {

void setUpDrawScreen(MainMenuLayer* mainMenu, OutroDoer* screen, TitleHeader* header, const std::string& title,
                     engine::Ref* target, engine::SEL_CallFunc backSelector) {
    if (mainMenu != nullptr) {
        mainMenu->setSelectedMenu(MainMenuLayer::Gacha);
        mainMenu->setOutroDoer(screen);
        mainMenu->setSelectedMenuEnabled(true);
    }
    if (header != nullptr) {
        header->setTitle(title);
        header->setCallback(target, backSelector);
    }
}

std::string chanceText(int count) {
    // Seven Japanese characters take 21 bytes in UTF-8; with a number of up to 11 characters and
    // the terminator that is 33, well within 64.
    char text[64];
    std::snprintf(text, sizeof text, "あと%d回引けます", count);
    return text;
}

std::vector<int> chatWorthyIds(const std::vector<kiv::Kiv*>& units) {
    std::vector<int> ids;
    for (const kiv::Kiv* unit : units) {
        // Null units are skipped. A maximum rarity of 5 is left out and 6 is kept; draw order and
        // repeated ids are preserved.
        if (unit != nullptr && unit->getMaxRarity() > kChatPostRarityAbove) ids.push_back(unit->getId());
    }
    return ids;
}

}  // namespace GachaScreenSetup
