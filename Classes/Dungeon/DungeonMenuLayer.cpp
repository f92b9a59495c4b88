/*
 * Runs the adventure's top page, from binding its layout members to leaving for the page behind a
 * button. While the layout loads, members_ fills the fields by name and the buttons get their
 * handlers; onNodeLoaded then sets up the menu and header and hides two of the balloons. Each
 * onEnter decides anew which arrow, balloons and badge to show, from DataManager and
 * JoinableBattleObserver. Layout members may be missing, so they are tested for null before use.
 * The buttons leave through leaveFor, which plays the outro before the transition.
 */
#include "Classes/Dungeon/DungeonMenuLayer.h"

#include "Classes/BadgeNode.h"
#include "Classes/DataManager.h"
#include "Classes/FaqMenuLayer.h"
#include "Classes/GuideArrowNode.h"
#include "Classes/JoinableBattleObserver.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "冒険選択";

}  // namespace

DungeonMenuLayer* DungeonMenuLayer::create() { return engine::create<DungeonMenuLayer>(); }

DungeonMenuLayer::DungeonMenuLayer() {
    // Each name is the key under which the layout reader offers a node to
    // onAssignCCBMemberVariable, so it must match the layout's spelling exactly.
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("goButton", goButton_)
        .add("joinBalloon", joinBalloon_)
        .add("joinBalloonLabel", joinBalloonLabel_)
        .add("eventStageBalloon", eventStageBalloon_)
        .add("raidBalloon", raidBalloon_)
        .add("raidBadge", raidBadge_);
}

std::string DungeonMenuLayer::getPageTitle() { return kPageTitle; }

bool DungeonMenuLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    // Members meant for another target are refused here, even when their name is one of this
    // page's.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> DungeonMenuLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                   const std::string& name) {
    if (target != this) return {};
    using Handler = void (DungeonMenuLayer::*)(engine::Ref*);
    const std::pair<const char*, Handler> handlers[] = {
        {"onGoButtonPushed", &DungeonMenuLayer::onGoButtonPushed},
        {"onJoinButtonPushed", &DungeonMenuLayer::onJoinButtonPushed},
        {"onPartyButtonPushed", &DungeonMenuLayer::onPartyButtonPushed},
        {"onRaidButtonPushed", &DungeonMenuLayer::onRaidButtonPushed},
    };
    for (const auto& [selector, handler] : handlers) {
        // The handler is copied into the lambda because the table is a local array that is gone
        // when the button is pushed; the init capture is needed since C++17 does not let a lambda
        // capture a structured binding directly.
        if (name == selector) return [this, handler = handler](engine::Ref* sender) { (this->*handler)(sender); };
    }
    return {};
}

void DungeonMenuLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Dungeon);
        mainMenu_->setOutroDoer(this);
    }
    // Hidden until onEnter has looked at the counts, so that no balloon shows with the layout's
    // placeholder state.
    if (joinBalloon_ != nullptr) joinBalloon_->setVisible(false);
    if (eventStageBalloon_ != nullptr) eventStageBalloon_->setVisible(false);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(DungeonMenuLayer::onGuidePushed));
    }
}

void DungeonMenuLayer::onEnter() {
    QVLayer::onEnter();
    DataManager* data = DataManager::sharedDataManager();
    // The guide comes first: while it is needed, a new event stage is not announced. The join and
    // raid balloons below do not depend on this choice.
    if (data->needTutorialGuideToBattle()) {
        showGuideArrow();
    } else if (data->existNewEventStage()) {
        showEventStageBalloon();
    }
    showJoinBalloon();
    showRaidBalloon();
}

void DungeonMenuLayer::registerBackKeyListener() {
    pushBackKeyListener([this] {
        if (mainMenu_ != nullptr) mainMenu_->mainMenuTransition(mainMenu_->getMenuItem(MainMenuLayer::Home));
    });
}

void DungeonMenuLayer::showGuideArrow() {
    // The arrow is kept between entries, so entering the page again does not put a second one on
    // the button.
    if (goButton_ == nullptr || guideArrow != nullptr) return;
    guideArrow = dynamic_cast<GuideArrowNode*>(kiv::createNodeFromCCB(LayoutNames::GuideArrowNode));
    if (guideArrow == nullptr) return;
    guideArrow->runGuide(GuideArrowNode::GuideDirection::Down);
    guideArrow->setPosition(engine::Vec2(kGuideArrowX, kGuideArrowY));
    goButton_->addChild(guideArrow);
}

void DungeonMenuLayer::showJoinBalloon() {
    if (joinBalloon_ == nullptr) return;
    const int count = JoinableBattleObserver::getInstance()->getCount();
    if (count == 0) {
        // Needed on a later entry, when the balloon may still be visible from an earlier count.
        joinBalloon_->setVisible(false);
        return;
    }
    if (joinBalloonLabel_ != nullptr) joinBalloonLabel_->setString(std::to_string(count));
    floatUp(joinBalloon_);
}

void DungeonMenuLayer::showRaidBalloon() {
    const JoinableBattleObserver* observer = JoinableBattleObserver::getInstance();
    const bool raidEvent = observer->isRaidEventExists();
    if (raidBalloon_ != nullptr) raidBalloon_->setVisible(raidEvent);
    if (raidBadge_ == nullptr) return;
    const int raids = observer->getRaidCount();
    // The badge needs both an event and a raid. With an event and 3 raids the balloon and a badge
    // of 3 show; with an event and 0 raids the balloon shows alone; without an event neither
    // shows, whatever the count.
    raidBadge_->setVisible(raidEvent && raids > 0);
    if (raidEvent && raids > 0) raidBadge_->setBadgeNumber(raids);
}

void DungeonMenuLayer::showEventStageBalloon() {
    if (eventStageBalloon_ == nullptr) return;
    // Lowered by the same distance floatUp raises it, so it ends where it began: from y 200 it
    // drops to 170 and rises back to 200 in a quarter of a second.
    eventStageBalloon_->setPosition(eventStageBalloon_->getPosition() - engine::Vec2(0, kBalloonRise));
    floatUp(eventStageBalloon_);
}

void DungeonMenuLayer::floatUp(engine::Node* balloon) {
    balloon->setVisible(true);
    // Made fully transparent before the fade starts; otherwise the balloon would appear at full
    // strength for a moment.
    balloon->setOpacity(0);
    // Spawn runs the rise and the fade side by side, and both last kBalloonSeconds, so they finish
    // together.
    balloon->runAction(engine::Spawn::create(engine::MoveBy::create(kBalloonSeconds, engine::Vec2(0, kBalloonRise)),
                                             engine::FadeIn::create(kBalloonSeconds)));
}

void DungeonMenuLayer::leaveFor(const std::string& layoutName) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The name is captured by value because the callback outlives this call, and with it the
    // reference parameter.
    animationWithCallback([layoutName] { kiv::transitionTo(layoutName); }, kOutroTimeline);
}

void DungeonMenuLayer::onGoButtonPushed(engine::Ref*) { leaveFor(LayoutNames::DungeonAreaSelectLayer); }
void DungeonMenuLayer::onJoinButtonPushed(engine::Ref*) { leaveFor(LayoutNames::DungeonBattleSelectLayer); }
void DungeonMenuLayer::onPartyButtonPushed(engine::Ref*) { leaveFor(LayoutNames::PartyNumberEntryLayer); }
void DungeonMenuLayer::onRaidButtonPushed(engine::Ref*) { leaveFor(LayoutNames::RaidSelect); }

void DungeonMenuLayer::onGuidePushed() {
    // The FAQ page is given this page's layout name and its help category, so this move cannot go
    // through leaveFor, which takes just a layout name.
    animationWithCallback([] { FaqMenuLayer::transition(LayoutNames::DungeonMenuLayer, kBattleHelpCategory); },
                          kOutroTimeline);
}
