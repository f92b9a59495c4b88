/*
 * Runs the yell menu from layout loading to the tapped target. The layout fills the member
 * pointers by name, then onNodeLoaded checks them, registers the touch listener and leaves the
 * menu closed with its yell button disabled. Button tags carry the targets:
 * setPlayerIndexesAndNames writes them and setYellButtonsEnabled reads them, so the players must
 * be set before the buttons are enabled. Control events toggle the menu or pass the tapped button
 * to the callback.
 */
#include "Classes/Battle/BattleYellLayer.h"

#include <vector>

#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerTouchListener.h"

namespace {

constexpr int kSeats = 4;

}  // namespace

BattleYellLayer* BattleYellLayer::create() { return engine::create<BattleYellLayer>(); }

BattleYellLayer::BattleYellLayer() {
    // The strings must match the names in the layout. Slot 0 is the ALL button with a name of its
    // own, so the loop starts at 1 and binds "yellSelectButton1" to "yellSelectButton3".
    members.add("yellButtonFrame", yellButtonFrame)
        .add("yellButton", yellButton)
        .add("reservedYellPointLabel", reservedYellPointLabel)
        .add("yellSelectButtonALL", targetButtons[0]);
    for (std::size_t button = 1; button < targetButtons.size(); ++button) {
        members.add("yellSelectButton" + std::to_string(button), targetButtons[button]);
    }
}

BattleYellLayer::~BattleYellLayer() {
    // The listener is registered in onNodeLoaded, so a panel that was created but never loaded has
    // none to remove.
    if (touchListener != nullptr) getEventDispatcher()->removeEventListener(touchListener);
}

std::function<void(engine::Ref*)> BattleYellLayer::onResolveMenuSelector(engine::Ref*, const std::string&) { return {}; }

std::function<void(engine::Ref*, engine::Control::EventType)> BattleYellLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // Selectors aimed at another object get an empty handler, even when the name matches one of
    // these.
    if (target != this) return {};
    return kiv::controlHandler(this, name,
                               {{"onYellButtonTapped", &BattleYellLayer::onYellButtonTapped},
                                {"onYell", &BattleYellLayer::onYell}});
}

bool BattleYellLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members.assign(memberName, node);
}

void BattleYellLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    touchListener = engine::addLayerTouchListener(this);
    close();
    // The menu cannot be opened until setYellEnabled(true) is called.
    if (yellButton != nullptr) yellButton->setEnabled(false);
}

engine::ControlButton* BattleYellLayer::getTargetButton(int index) const {
    return index >= 0 && index < static_cast<int>(targetButtons.size()) ? targetButtons[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

void BattleYellLayer::setPlayerIndexesAndNames(const engine::Array* players, int ownId) {
    if (targetButtons[0] != nullptr) targetButtons[0]->setTag(kAllTag);
    std::vector<const engine::Dictionary*> partners;
    for (int seat = 0; seat < kSeats; ++seat) {
        const engine::Dictionary* entry = players != nullptr ? players->getDictionary(static_cast<std::size_t>(seat)) : nullptr;
        // An entry without an id is never taken for the local player, whatever ownId is. Empty
        // seats are kept as null so that later partners do not move up: with the local player in
        // seat 1, seats 0, 2 and 3 go to buttons 1, 2 and 3 even if seat 2 is empty.
        if (entry != nullptr && entry->getNumber("id") != nullptr && entry->intValue("id") == ownId) continue;
        partners.push_back(entry);
    }
    for (int button = 1; button <= kPartnerButtons; ++button) {
        engine::ControlButton* target = targetButtons[static_cast<std::size_t>(button)];
        if (target == nullptr) continue;
        const engine::Dictionary* partner =
            static_cast<std::size_t>(button - 1) < partners.size() ? partners[static_cast<std::size_t>(button - 1)] : nullptr;
        // A partner with no hp left is treated like an empty seat: the button shows the
        // placeholder title and takes the no-target tag.
        const bool reachable = partner != nullptr && partner->getString("name") != nullptr &&
                               partner->getNumber("index") != nullptr && partner->intValue("hp") > 0;
        target->setTitleForState(reachable ? partner->stringValue("name") : kNoTargetTitle, engine::Control::State::NORMAL);
        // The tag is the partner's "index" value, not the button number. Changing it does not
        // change the enabled state, so setYellButtonsEnabled has to run again after the players
        // change.
        target->setTag(reachable ? partner->intValue("index") : noTargetTag);
    }
}

void BattleYellLayer::setYellEnabled(bool on) {
    setYellButtonsEnabled(on);
    if (yellButton != nullptr) yellButton->setEnabled(on);
}

void BattleYellLayer::setYellButtonsEnabled(bool on) {
    for (engine::ControlButton* button : targetButtons) {
        // Enabling skips buttons without a target, while disabling reaches every bound button.
        if (button != nullptr) button->setEnabled(on && button->getTag() != noTargetTag);
    }
}

void BattleYellLayer::setReservedYellPoint(int points) {
    if (reservedYellPointLabel != nullptr) reservedYellPointLabel->setString(std::to_string(points));
}

void BattleYellLayer::open() {
    if (yellButtonFrame != nullptr) yellButtonFrame->setVisible(true);
}

void BattleYellLayer::close() {
    if (yellButtonFrame != nullptr) yellButtonFrame->setVisible(false);
}

bool BattleYellLayer::isOpen() const { return yellButtonFrame != nullptr && yellButtonFrame->isVisible(); }

void BattleYellLayer::onYellButtonTapped(engine::Ref*, engine::Control::EventType) {
    // The sound comes before the check, so a tap handled while the button is disabled is heard but
    // leaves the menu as it is.
    kiv::playSoundEffect(SoundNames::SE_VORL_OPEN, false);
    if (yellButton == nullptr || !yellButton->isEnabled()) return;
    if (isOpen()) {
        close();
    } else {
        open();
    }
}

void BattleYellLayer::onYell(engine::Ref* sender, engine::Control::EventType) {
    // Calling an empty std::function would throw, so a tap before setYellCallback is dropped. The
    // menu stays open after a yell unless the callback closes it.
    if (dynamic_cast<engine::ControlButton*>(sender) != nullptr && yellCallback) yellCallback(sender);
}

// Claims the touch only while the menu is open; a refused touch brings no ended or cancelled call,
// so a closed menu does not react.
bool BattleYellLayer::onTouchBegan(engine::Touch*, engine::Event*) { return isOpen(); }

void BattleYellLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // What counts is where the finger lifts, not where it went down: a touch that starts on the
    // menu and ends outside still closes it.
    if (yellButtonFrame != nullptr && !kiv::isTouchInside(yellButtonFrame, touch)) close();
}

void BattleYellLayer::onTouchCancelled(engine::Touch*, engine::Event*) { close(); }
