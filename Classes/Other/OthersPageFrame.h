#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class Label;
}  // namespace engine

class MainMenuLayer;
class QVLayer;
class TitleHeader;

// What the pages of the others menu share: the bottom menu's others entry selected and tappable
// with the page as its outro doer, the page's title in the header with its back button, and the
// shadow of their titles.
class OthersPageFrame {
public:
    // Either part may be missing from a layout.
    static void setUp(QVLayer* page, MainMenuLayer* mainMenu, TitleHeader* header, engine::SEL_CallFunc back);
    // A label or null.
    static void shade(engine::Label* label);
    // What the player typed, cleaned and cut as every typed text is; nothing but spaces is
    // nothing.
    static std::string cleanedEntry(const std::string& typed, int maxLength);
};
