/*
 * Gathers the popups on show by a depth-first walk from the running scene and the notification
 * node, and prints those that the previous update did not see. The walk is made afresh on each
 * call; only update keeps state, the list of the last popups by address. The name test and the
 * walk's cut-offs decide what counts, and standing adds the check that the popup's timelines are
 * done.
 */
#include "host/PopupReporter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <typeinfo>

#include "Classes/PopupLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "host/NodeFinder.h"
#include "host/ScreenReporter.h"

namespace {

constexpr std::array<std::string_view, 4> kPopupEndings = {"Popup", "PopupLayer", "ConfirmLayer", "LevelUpInfoLayer"};
// Named so, but the numbers that rise over a hit enemy.
constexpr std::string_view kDamageNumbers = "BattleEnemyDamagePopup";

bool endsAsPopup(std::string_view name) {
    // The damage numbers have to be ruled out first, because their name also ends in "Popup".
    if (name.empty() || name.ends_with(kDamageNumbers)) return false;
    return std::any_of(kPopupEndings.begin(), kPopupEndings.end(), [&](std::string_view ending) { return name.ends_with(ending); });
}

// The cast catches derived classes whatever they are called. In the type name only a length comes
// before the class name, as in "9ShopPopup", so a test of the ending works without demangling.
bool isPopup(const engine::Node* node) {
    if (dynamic_cast<const PopupLayer*>(node) != nullptr) return true;
    // The class's own name closes its mangled name for the game's classes, which are in no namespace.
    return endsAsPopup(node->getLayoutName()) || endsAsPopup(typeid(*node).name());
}

// Depth first over what runs and shows; a popup's own children are not searched for more.
void collect(const engine::Node* node, const engine::Node* screen, std::vector<const engine::Node*>& found) {
    // A hidden or stopped node cuts off its whole subtree.
    if (!node->isVisible() || !node->isRunning()) return;
    // The screen and scenes are never popups themselves, but their children are still searched.
    if (node != screen && dynamic_cast<const engine::Scene*>(node) == nullptr && isPopup(node)) {
        found.push_back(node);
        return;
    }
    for (const engine::Node* child : node->getChildren()) collect(child, screen, found);
}

}  // namespace

void PopupReporter::update() {
    std::vector<const engine::Node*> now = shown();
    for (const engine::Node* popup : now) {
        if (std::find(lastShown_.begin(), lastShown_.end(), popup) != lastShown_.end()) continue;
        std::fprintf(out_, "popup: %s\n", ScreenReporter::describe(popup).c_str());
        std::fflush(out_);
    }
    // Replacing the whole list forgets popups that have gone, so one that is shown again later is
    // printed again.
    lastShown_ = std::move(now);
}

std::vector<const engine::Node*> PopupReporter::shown() {
    std::vector<const engine::Node*> found;
    const engine::Node* screen = ScreenReporter::root();
    if (screen != nullptr) {
        // Starting at the screen's parent takes in popups added beside the screen, not just those
        // below it.
        const engine::Node* scene = screen->getParent() != nullptr ? screen->getParent() : screen;
        collect(scene, screen, found);
    }
    if (const engine::Node* notification = engine::Director::getInstance()->getNotificationNode()) {
        collect(notification, screen, found);
    }
    return found;
}

bool PopupReporter::standing(const std::string& name) {
    for (const engine::Node* popup : shown()) {
        if (ScreenReporter::describe(popup) == name && NodeFinder::isSettled(popup)) return true;
    }
    return false;
}
