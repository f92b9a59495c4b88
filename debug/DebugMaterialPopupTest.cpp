/*
 * Runs a chain of popups from a queue of flag sets. Start refills the queue and shows the first; a
 * button pushed in a popup comes back to onPopupButtonPushed, which shows the next, until the
 * queue is empty.
 */
#include "debug/DebugMaterialPopupTest.h"

#include <cstdio>

#include "Classes/FontNames.h"
#include "Classes/UnitMenu/PowerUpRules.h"
#include "debug/DeveloperScreens.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"

namespace {

constexpr float kMenuFontSize = 24;
constexpr float kMenuTopMargin = 50;
// Must match the size of Flags; 1 << 5 gives the 32 sets.
constexpr int kFlagCount = 5;

}  // namespace

DebugMaterialPopupTest* DebugMaterialPopupTest::create() { return engine::create<DebugMaterialPopupTest>(); }

bool DebugMaterialPopupTest::init() {
    if (!QVLayer::init()) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::Menu* menu = engine::Menu::create();
    if (menu == nullptr) return false;
    if (engine::MenuItemLabel* back = developer::backToTopItem()) {
        // Relative to the menu, which stands at half the width: in a window 640 wide the two items
        // land at 160 and 480.
        back->setPosition(engine::Vec2(-window.width * 0.25f, 0));
        menu->addChild(back);
    }
    if (engine::Label* label = engine::Label::createWithTTF("Start", FontNames::MENU_ITEM_FONT, kMenuFontSize)) {
        if (engine::MenuItemLabel* start = engine::MenuItemLabel::create(label, [this](engine::Ref* sender) { testStart(sender); })) {
            start->setName("Start");
            start->setPosition(engine::Vec2(window.width * 0.25f, 0));
            menu->addChild(start);
        }
    }
    menu->setPosition(engine::Vec2(window.width * 0.5f, window.height - kMenuTopMargin));
    addChild(menu);
    return true;
}

void DebugMaterialPopupTest::testStart(engine::Ref*) {
    // A new start drops what was left of an earlier run.
    queue_.clear();
    for (int code = 0; code < (1 << kFlagCount); ++code) {
        Flags flags{};
        // Reads the code's bits from the highest down: code 6, 00110 in binary, sets only flags 2
        // and 3.
        for (int flag = 0; flag < kFlagCount; ++flag) flags[static_cast<std::size_t>(flag)] = (code >> (kFlagCount - 1 - flag)) & 1;
        queue_.push_back(flags);
    }
    showPopup();
}

std::string DebugMaterialPopupTest::titleOf(const Flags& flags) {
    char title[128];
    // The strings from bToS are temporaries, but they last until the call ends. The text is 63
    // characters long, so it fits.
    std::snprintf(title, sizeof title, "isMaxLv:%s, hasSkill:%s, isMaxSkill:%s,\nhasAction:%s, isMaxAction:%s",
                  bToS(flags[0]).c_str(), bToS(flags[1]).c_str(), bToS(flags[2]).c_str(), bToS(flags[3]).c_str(),
                  bToS(flags[4]).c_str());
    return title;
}

std::string DebugMaterialPopupTest::bodyOf(const Flags& flags) {
    return kiv::maxedGrowthMessage(flags[0], flags[1], flags[2], flags[3], flags[4]);
}

void DebugMaterialPopupTest::showPopup() {
    if (queue_.empty()) return;
    // Copied, because pop_front destroys the element.
    const Flags flags = queue_.front();
    queue_.pop_front();
    addPopupLayerAsChild(this, titleOf(flags), bodyOf(flags), kPopupTagDefault);
}

// Whichever button was pushed, the chain moves on.
void DebugMaterialPopupTest::onPopupButtonPushed(PopupLayer*, int) { showPopup(); }
