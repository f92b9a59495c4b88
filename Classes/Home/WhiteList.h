#pragma once

#include <algorithm>
#include <array>
#include <string>

// The transition targets a home banner may carry; the empty text is a banner without an in-game
// move. Anything else is never shown.
struct WhiteList {
    static bool contains(const std::string& path) {
        static const std::array<const char*, 6> kPaths = {
            "GachaCCB/GachaMenuLayer",
            "DungeonCCB/DungeonSpecialAreaSelectLayer",
            "OthersCCB/FaqMenuLayer",
            "CampaignCCB/CampaignSerialCodeInputLayer",
            "CampaignCCB/EventDescriptionLayer",
            "",
        };
        return std::any_of(kPaths.begin(), kPaths.end(), [&path](const char* allowed) { return path == allowed; });
    }
};
