/*
 * Opens developer screens by a short name and leads back to the title. openScreen makes the node
 * through createScreen and hands it to the scene transition, and backToTopItem gives screens a
 * ready menu item that calls backToTitle.
 */
#include "debug/DeveloperScreens.h"

#include "Classes/FontNames.h"
#include "Classes/KivScene.h"
#include "debug/DebugBattleEnemyStatus.h"
#include "debug/DebugCCBLoad.h"
#include "debug/DebugJniTestLayer.h"
#include "debug/DebugMaterialPopupTest.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemLabel.h"

namespace developer {
namespace {

constexpr const char* kTitleLayout = "OpeningCCB/OpeningTitleLayer";
constexpr float kBackToTopFontSize = 24;

}  // namespace

// Null means either an unknown name or a screen that could not be made; openScreen then returns
// false and starts no transition.
engine::Node* createScreen(const std::string& name) {
    if (name == "enemy") return DebugBattleEnemyStatus::createDebugLayer();
    if (name == "layouts") return DebugCCBLoad::create();
    if (name == "materials") return DebugMaterialPopupTest::create();
    if (name == "bridge") return DebugJniTestLayer::create();
    return nullptr;
}

bool openScreen(const std::string& name) {
    engine::Node* screen = createScreen(name);
    if (screen == nullptr) return false;
    kiv::transitionTo(screen);
    return true;
}

void backToTitle() { kiv::transitionTo(kiv::createNodeFromCCB(kTitleLayout)); }

// Null when the label or the item cannot be made, so callers check it. The callback captures
// nothing and so does not depend on the screen that shows the item.
engine::MenuItemLabel* backToTopItem() {
    engine::Label* label = engine::Label::createWithTTF("Back to Top", FontNames::MENU_ITEM_FONT, kBackToTopFontSize);
    if (label == nullptr) return nullptr;
    engine::MenuItemLabel* item = engine::MenuItemLabel::create(label, [](engine::Ref*) { backToTitle(); });
    if (item != nullptr) item->setName("Back to Top");
    return item;
}

}  // namespace developer
