/*
 * Shows up to three bonus boxes and then passes on to the earnings screen. The layout reader binds
 * the fields and calls onNodeLoaded, which hides what must not show yet; setBattleResult then
 * stores the request and its result, and the first onEnter fills the boxes from that result. So
 * the result has to be set before the screen goes on stage. Each shown box opens on its own timer,
 * and a timer of this screen brings up the next button when the last one opens.
 */
#include "Classes/BattleResult/DungeonEarnBonusLayer.h"

#include "Classes/API/BattleResult.h"
#include "Classes/BattleResult/DungeonBonusRewardNode.h"
#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "Classes/BattleResult/ResultStageLabels.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainStatusBar.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "ボーナス受け取り";

// Where the boxes stand and when they open, by how many are shown.
struct Placement {
    std::array<float, DungeonEarnBonusLayer::kBoxCount> x;
    std::array<float, DungeonEarnBonusLayer::kBoxCount> openDelay;
};
// Row n - 1 serves n boxes, and zeros pad the places not used. Two boxes take row 1: x 180 and
// 380, opening after 1 and 1.5 seconds.
constexpr std::array<Placement, DungeonEarnBonusLayer::kBoxCount> kPlacements = {{
    {{280, 0, 0}, {1.0f, 0, 0}},
    {{180, 380, 0}, {1.0f, 1.5f, 0}},
    {{120, 280, 440}, {1.0f, 1.5f, 2.0f}},
}};

// The reward is picked by its type string, and a type other than these four adds no content,
// though the box is still placed and opened.
void fillBox(DungeonBonusRewardNode& box, const kiv::BonusReward& reward, const Placement& placement, std::size_t i) {
    box.setBeginner();
    if (reward.type == "coin") box.setCoin(reward.coin);
    if (reward.type == "material") box.setMaterial(reward.material);
    if (reward.type == "vc") box.setVc(reward.virtualCurrency);
    if (reward.type == "kiv") box.setUnit(reward.kivId);
    box.setPositionX(placement.x[i]);
    box.open(placement.openDelay[i]);
}

}  // namespace

DungeonEarnBonusLayer* DungeonEarnBonusLayer::create() { return engine::create<DungeonEarnBonusLayer>(); }

DungeonEarnBonusLayer* DungeonEarnBonusLayer::create(HomeApi::BattleResult* request) {
    // The cast also gives null when the layout's root is another class.
    auto* screen = dynamic_cast<DungeonEarnBonusLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonEarnBonusLayer));
    if (screen != nullptr) screen->setBattleResult(request);
    return screen;
}

DungeonEarnBonusLayer::DungeonEarnBonusLayer() {
    members_.add("titleHeader", titleHeader)
        .add("mainStatusBar", mainStatusBar_)
        .add("nextButton", nextButton_)
        .add("areaNameLabel", areaNameLabel_)
        .add("stageNameLabel", stageNameLabel_)
        .add("hardSprite", hardSprite_)
        .add("getBonusNode", getBonusNode_)
        .add("bonusReward1", boxes_[0])
        .add("bonusReward2", boxes_[1])
        .add("bonusReward3", boxes_[2]);
}

DungeonEarnBonusLayer::~DungeonEarnBonusLayer() {
    if (request_ != nullptr) request_->release();
}

std::string DungeonEarnBonusLayer::getPageTitle() { return kPageTitle; }

bool DungeonEarnBonusLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonEarnBonusLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<DungeonEarnBonusLayer>(this, name, {{"onNextPushed", &DungeonEarnBonusLayer::onNextPushed}});
}

void DungeonEarnBonusLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::playBGM(SoundNames::BGM_DEFAULT, true);
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
    ResultStageLabels::shadow(areaNameLabel_, stageNameLabel_);
    for (engine::Node* hidden : {static_cast<engine::Node*>(nextButton_), getBonusNode_,
                                 static_cast<engine::Node*>(hardSprite_)}) {
        if (hidden != nullptr) hidden->setVisible(false);
    }
    if (mainStatusBar_ != nullptr) {
        mainStatusBar_->setAutoUpdateOff(true);
        mainStatusBar_->setEnabled(false);
    }
}

void DungeonEarnBonusLayer::setBattleResult(HomeApi::BattleResult* request) {
    if (request == nullptr) return;
    // Retain comes before release: if the same request is handed in twice, releasing first could
    // destroy it while it is still needed.
    request->retain();
    if (request_ != nullptr) request_->release();
    request_ = request;
    result_ = request->getResult();
    ResultStageLabels::show(result_, areaNameLabel_, stageNameLabel_, hardSprite_);
}

void DungeonEarnBonusLayer::onEnter() {
    QVLayer::onEnter();
    // onEnter can run again when the screen comes back on stage; the flag keeps the jingle and the
    // boxes to the first time.
    if (opened_) return;
    opened_ = true;
    kiv::playSoundEffect(SoundNames::JINGLE_LEVELUP_USER, false);
    fillBoxes();
}

void DungeonEarnBonusLayer::fillBoxes() {
    // Five rewards still show three boxes; the others are not displayed.
    const std::size_t shown = std::min(result_.bonusRewards.size(), kBoxCount);
    if (getBonusNode_ != nullptr) getBonusNode_->setVisible(true);
    if (nextButton_ != nullptr) nextButton_->setEnabled(true);
    for (std::size_t i = 0; i < kBoxCount; ++i) {
        if (boxes_[i] != nullptr) boxes_[i]->setVisible(i < shown);
        // i < shown implies that shown is at least 1, so shown - 1 cannot wrap around when there
        // are no rewards.
        if (boxes_[i] != nullptr && i < shown) fillBox(*boxes_[i], result_.bonusRewards[i], kPlacements[shown - 1], i);
    }
    // Matches the last openDelay in kPlacements: 1 box gives 1.0, 3 boxes give 2.0. Without
    // rewards the button comes after 0.5 seconds. Change the two together.
    const float nextAfter = static_cast<float>(shown) * 0.5f + 0.5f;
    scheduleOnce(
        [this](float) {
            if (nextButton_ != nullptr) nextButton_->setVisible(true);
        },
        nextAfter, kNextShownKey);
}

void DungeonEarnBonusLayer::onNextPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Stops a second tap from starting another transition while this one runs.
    if (nextButton_ != nullptr) nextButton_->setEnabled(false);
    if (DungeonEarnLayer* earnings = DungeonEarnLayer::create(request_)) kiv::transitionTo(earnings);
}
