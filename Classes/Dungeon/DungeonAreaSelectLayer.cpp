/*
 * Runs the area selection screen of one world: it requests the world's areas, shows map, plates
 * and hard-mode switch, and announces newly released worlds or areas. onEnter picks the world and
 * sendRequest covers the screen and asks for it; requestCompleted then fills the screen and
 * shadeOff uncovers it, after which a pending announcement appears. The saved settings hold the
 * selected world, each world's hard mode and the latest world and area announced, while
 * currentWorldId_ is the world on screen. Global input is off while the shade is up, so a shadeOn
 * must be followed by a shadeOff.
 */
#include "Classes/Dungeon/DungeonAreaSelectLayer.h"

#include <algorithm>
#include <vector>

#include "Classes/API/Dungeons.h"
#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonNewAreaPopup.h"
#include "Classes/Dungeon/DungeonStageSelectLayer.h"
#include "Classes/DungeonAreaCell.h"
#include "Classes/DungeonHardSwitchControl.h"
#include "Classes/DungeonWorld.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr const char* kPageTitle = "エリア選択";
constexpr int kFirstWorldId = 1;
constexpr int kFirstBattleAreaId = 1;
const engine::Vec2 kGuideArrowOffset(0, 78);

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }
kiv::SaveDataManager* settings() { return kiv::SaveDataManager::getInstance(); }
// Switches the director's whole event dispatcher, not just this layer's listeners.
void setInputEnabled(bool enabled) { engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled); }

// The format must hold exactly one int conversion; results longer than 127 characters are cut.
std::string numbered(const char* format, int number) {
    char text[128];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

}  // namespace

DungeonAreaSelectLayer* DungeonAreaSelectLayer::create() { return engine::create<DungeonAreaSelectLayer>(); }

// The layer holds its own reference to the request until the destructor releases it. The names
// added here are the layout members that onAssignCCBMemberVariable can bind and checkAll reports
// when they are absent.
DungeonAreaSelectLayer::DungeonAreaSelectLayer() : areaRequest_(new HomeApi::Dungeons(this)) {
    members_.add("titleHeader", titleHeader)
        .add("mainMenu", mainMenu_)
        .add("backgroundHolder", backgroundHolder_)
        .add("areaHolderNode", areaHolderNode_)
        .add("playModeButton", playModeButton_)
        .add("playModeSprite", playModeSprite_)
        .add("worldButtonNode", worldButtonNode_)
        .add("worldButton", worldButton_)
        .add("worldButtonLabelSprite", worldButtonLabelSprite_)
        .add("hardSwitchControl", hardSwitchControl_)
        .add("blackoutLayer", blackoutLayer_)
        .add("statusBar", statusBar_)
        .add("eventStagePop", eventStagePop_);
}

// The delegate is cleared before the release because the request may outlive this layer if
// something else still holds it.
DungeonAreaSelectLayer::~DungeonAreaSelectLayer() {
    areaRequest_->setDelegate(nullptr);
    areaRequest_->release();
}

std::string DungeonAreaSelectLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool DungeonAreaSelectLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonAreaSelectLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<DungeonAreaSelectLayer>(
        this, name,
        {{"onTogglePlayModePushed", &DungeonAreaSelectLayer::onTogglePlayModePushed},
         {"onWorldButtonPushed", &DungeonAreaSelectLayer::onWorldButtonPushed}});
}

// The controls start disabled, and setControlsEnabled turns them on once a reply has arrived, so
// nothing can be chosen before the areas are known. The world button also stays hidden until
// showWorldButton has found another world to offer.
void DungeonAreaSelectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::playBGM(SoundNames::BGM_DEFAULT, true);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(DungeonAreaSelectLayer::onBackButtonPushed));
        titleHeader->setEnabled(false);
    }
    if (mainMenu_ != nullptr) {
        mainMenu_->setOutroDoer(this);
        mainMenu_->setSelectedMenu(MainMenuLayer::Dungeon);
        mainMenu_->setSelectedMenuEnabled(true);
        mainMenu_->setEnableMenu(false);
    }
    if (eventStagePop_ != nullptr) eventStagePop_->setVisible(false);
    setSpecialAreaEnabled(false);
    if (worldButtonNode_ != nullptr) worldButtonNode_->setVisible(false);
    if (worldButton_ != nullptr) worldButton_->setEnabled(false);
    if (hardSwitchControl_ != nullptr) hardSwitchControl_->setDelegate(this);

    // The drawing order is fixed in code because shadeOn moves the shade relative to the switch,
    // to one above its z-order or back to kShadeUnderSwitchZOrder.
    if (worldButtonNode_ != nullptr) worldButtonNode_->setLocalZOrder(kWorldButtonZOrder);
    if (blackoutLayer_ != nullptr) blackoutLayer_->setLocalZOrder(kShadeUnderSwitchZOrder);
    if (hardSwitchControl_ != nullptr) hardSwitchControl_->setLocalZOrder(kHardSwitchZOrder);
    for (engine::Node* front : {static_cast<engine::Node*>(titleHeader), static_cast<engine::Node*>(playModeButton_),
                                static_cast<engine::Node*>(playModeSprite_), static_cast<engine::Node*>(eventStagePop_),
                                static_cast<engine::Node*>(mainMenu_), static_cast<engine::Node*>(statusBar_)}) {
        if (front != nullptr) front->setLocalZOrder(kFrontZOrder);
    }
}

// playModeSprite_ copies the button's background, so it is refreshed after setEnabled to match the
// state the button has just taken.
void DungeonAreaSelectLayer::setSpecialAreaEnabled(bool enabled) {
    if (playModeButton_ == nullptr) return;
    playModeButton_->setEnabled(enabled);
    engine::Scale9Sprite* background = playModeButton_->getBackgroundSprite();
    engine::Sprite* face = background != nullptr ? background->getSprite() : nullptr;
    if (playModeSprite_ != nullptr && face != nullptr) {
        playModeSprite_->setTexture(face->getTexture());
        playModeSprite_->setTextureRect(face->getTextureRect());
    }
}

// Runs on every completed request, and so also turns the world button back on after
// onWorldButtonPushed has disabled it.
void DungeonAreaSelectLayer::setControlsEnabled() {
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    if (worldButton_ != nullptr) worldButton_->setEnabled(true);
    setSpecialAreaEnabled(true);
    if (titleHeader != nullptr) titleHeader->setEnabled(true);
}

// --- Entering and leaving ---------------------------------------------------------------------

void DungeonAreaSelectLayer::onEnter() {
    QVLayer::onEnter();
    int worldId = settings()->getSelectedWorldId();
    if (!player()->isAvailableWorld(worldId)) {
        resetSavedWorld();
        worldId = kFirstWorldId;
    }
    if (isReleasedNewWorld()) worldId = player()->getNextWorldId(worldId);
    sendRequest(worldId);
}

void DungeonAreaSelectLayer::onExit() {
    // Cuts the link to the layout's animations, so that a timeline ending later does not call a
    // layer that has left the scene.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
    // An answer still on its way reaches nobody.
    areaRequest_->setDelegate(nullptr);
    QVLayer::onExit();
}

// Hard mode is cleared as well, so the next request for the first world asks for its normal areas.
void DungeonAreaSelectLayer::resetSavedWorld() {
    settings()->setSelectedWorldId(kFirstWorldId);
    settings()->setWorldHardMode(false, kFirstWorldId);
}

// --- The request and the shade ----------------------------------------------------------------

void DungeonAreaSelectLayer::sendRequest(int worldId) {
    shadeOn();
    if (settings()->isWorldHardMode(worldId)) {
        areaRequest_->requestHardArea(worldId);
    } else {
        areaRequest_->requestNormalArea(worldId);
    }
}

void DungeonAreaSelectLayer::shadeOn() {
    // Normally the shade goes one above the switch and covers it. shadeAboveSwitch_ is good for
    // one request: onSwitchChanged clears it, and it is set again right after use, so the next
    // request covers the switch once more.
    if (blackoutLayer_ != nullptr) {
        const int z = shadeAboveSwitch_ && hardSwitchControl_ != nullptr ? hardSwitchControl_->getLocalZOrder() + 1
                                                                         : kShadeUnderSwitchZOrder;
        blackoutLayer_->setLocalZOrder(z);
    }
    shadeAboveSwitch_ = true;
    addActivityIndicator(true, false);
    if (blackoutLayer_ == nullptr) return;
    // A shade still fading out must not give the touch back while this request is out.
    blackoutLayer_->stopAllActions();
    // Input goes off as the first step of the sequence, before the fade, so touches are blocked
    // while the screen is still darkening.
    blackoutLayer_->runAction(engine::Sequence::create(engine::CallFunc::create([] { setInputEnabled(false); }),
                                                       engine::FadeIn::create(kShadeSeconds)));
}

// Ends a request whether it succeeded or failed. Input returns only after the fade-out; without a
// shade there is no fade to wait for, so the closing step runs at once, and pendingAnnouncement_
// and currentWorldId_ must already be set by then.
void DungeonAreaSelectLayer::shadeOff() {
    removeActivityIndicator(false);
    showHardSwitch(currentWorldId_);
    if (blackoutLayer_ == nullptr) {
        afterShadeFaded();
        return;
    }
    blackoutLayer_->stopAllActions();
    blackoutLayer_->runAction(engine::Sequence::create(engine::FadeOut::create(kShadeSeconds),
                                                       engine::CallFunc::create([this] { afterShadeFaded(); })));
}

// The announcement is cleared after use, so the shade of a later request does not show it again.
void DungeonAreaSelectLayer::afterShadeFaded() {
    setInputEnabled(true);
    announce();
    pendingAnnouncement_ = None;
}

void DungeonAreaSelectLayer::showHardSwitch(int worldId) {
    if (hardSwitchControl_ == nullptr) return;
    const bool available = player()->isAvailableHardMode(worldId);
    hardSwitchControl_->setVisible(available);
    if (available) {
        hardSwitchControl_->setOn(settings()->isWorldHardMode(worldId));
    } else if (settings()->isWorldHardMode(worldId)) {
        settings()->setWorldHardMode(false, worldId);
    }
}

// --- The reply --------------------------------------------------------------------------------

void DungeonAreaSelectLayer::requestCompleted(HomeApiAccessor*, int) {
    setControlsEnabled();
    const int worldId = areaRequest_->getWorldId();
    const Dungeon::World* world = Dungeon::WorldCollection::getInstance()->findWorld(worldId);
    if (world == nullptr) {
        resetSavedWorld();
        showPlainFailure();
        return;
    }
    // Must run before setWorld saves the new id. With world 1 saved, world 2 next and 1 as the
    // latest, 2 > 1 marks a new world; were 2 saved already and its next world 1, the test would
    // be 1 > 1 and the announcement would be lost.
    if (isReleasedNewWorld()) {
        pendingAnnouncement_ = NewWorld;
    } else if (isReleasedNewArea()) {
        pendingAnnouncement_ = NewArea;
    }
    // The same world, as after a switch of hard mode, needs new plates only. For another world
    // setWorld comes first, because addAreaCells reads the hard mode of currentWorldId_.
    if (worldId == currentWorldId_) {
        addAreaCells(*world);
        shadeOff();
    } else {
        setWorld(*world);
        addAreaCells(*world);
    }
}

void DungeonAreaSelectLayer::requestFailed(HomeApiAccessor*, int) { showPlainFailure(); }

// The shade has to go first, since input would otherwise stay off and the popup could not be
// answered.
void DungeonAreaSelectLayer::showPlainFailure() {
    shadeOff();
    addConnectionErrorPopupAsChild(this, areaRequest_);
}

// Whichever button was pushed, the screen is left for the dungeon menu.
void DungeonAreaSelectLayer::onPopupButtonPushed(PopupLayer*, int) { kiv::transitionTo(LayoutNames::DungeonMenuLayer); }

// --- The world --------------------------------------------------------------------------------

void DungeonAreaSelectLayer::setWorld(const Dungeon::World& world) {
    currentWorldId_ = world.id;
    settings()->setSelectedWorldId(world.id);
    showWorldPicture(world.id);
    showWorldButton();
    shadeOff();
}

void DungeonAreaSelectLayer::showWorldPicture(int worldId) {
    if (backgroundHolder_ == nullptr) return;
    // One map at a time: the previous world's picture goes.
    backgroundHolder_->removeAllChildren();
    if (engine::Sprite* picture = kiv::createSprite(numbered("images/world_%d.png", worldId))) {
        backgroundHolder_->addChild(picture);
    }
}

// The button names its destination: on world 1 with world 2 next, it shows
// "worldButtonLabel_world2.png". A next world equal to the current one means there is nowhere to
// go, and the button is hidden.
void DungeonAreaSelectLayer::showWorldButton() {
    const int nextWorldId = player()->getNextWorldId(currentWorldId_);
    const bool shown = nextWorldId != currentWorldId_;
    if (worldButtonNode_ != nullptr) worldButtonNode_->setVisible(shown);
    if (!shown || worldButtonLabelSprite_ == nullptr) return;
    if (engine::SpriteFrame* label = kiv::createSpriteFrame(numbered("DungeonCCB/images/worldButtonLabel_world%d.png", nextWorldId))) {
        worldButtonLabelSprite_->setSpriteFrame(label);
    }
}

// --- The plates -------------------------------------------------------------------------------

void DungeonAreaSelectLayer::addAreaCells(const Dungeon::World& world) {
    const bool hard = settings()->isWorldHardMode(currentWorldId_);
    std::vector<engine::MenuItem*> plates;
    DungeonAreaCell* firstPlate = nullptr;
    for (const Dungeon::Area& area : world.areas) {
        if (hard && area.hardStages.empty()) continue;
        auto* plate = dynamic_cast<DungeonAreaCell*>(kiv::createNodeFromCCB(LayoutNames::DungeonAreaCell));
        if (plate == nullptr) continue;
        plate->setArea(area);
        plate->setCallback([this](engine::Ref* sender) { onAreaSelected(sender); });
        plate->setEnabled(true);
        plates.push_back(plate);
        if (firstPlate == nullptr) firstPlate = plate;
    }
    if (areaHolderNode_ != nullptr) {
        engine::Menu* menu = engine::Menu::createWithArray(plates);
        // The holder is hidden while the menus are swapped. Removing by tag takes away just the
        // previous plates and leaves its other children alone.
        areaHolderNode_->setVisible(false);
        areaHolderNode_->removeChildByTag(kPlateMenuTag);
        if (menu != nullptr) {
            menu->setPosition(0, 0);
            areaHolderNode_->addChild(menu, 0, kPlateMenuTag);
        }
        areaHolderNode_->setVisible(true);
    }
    showGuide(world, firstPlate);
}

// The arrow appears only in the world whose first area has id 1. In the other cases an existing
// arrow is hidden, as the plate it pointed at may have been replaced.
void DungeonAreaSelectLayer::showGuide(const Dungeon::World& world, DungeonAreaCell* firstPlate) {
    const bool guided = DataManager::sharedDataManager()->needTutorialGuideToBattle() && !world.areas.empty() &&
                        world.areas.front().id == kFirstBattleAreaId && firstPlate != nullptr;
    if (guided) {
        setGuideArrowForNode(firstPlate, kGuideArrowOffset, GuideArrowNode::GuideDirection::Down);
    } else if (guideArrow != nullptr) {
        guideArrow->setVisible(false);
    }
}

void DungeonAreaSelectLayer::onAreaSelected(engine::Ref* sender) {
    auto* plate = dynamic_cast<DungeonAreaCell*>(sender);
    if (plate == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The area is kept in the layer because transitionToStageSelect runs later, from the callback
    // of the outro timeline.
    selectedArea_ = plate->getArea();
    animationWithCallback([this] { transitionToStageSelect(); }, kOutroTimeline);
}

void DungeonAreaSelectLayer::transitionToStageSelect() {
    DungeonStageSelectLayer::showForArea(selectedArea_.id, currentWorldId_);
}

// --- Announcements ----------------------------------------------------------------------------

bool DungeonAreaSelectLayer::isReleasedNewWorld() {
    return player()->getNextWorldId(settings()->getSelectedWorldId()) > settings()->getLatestWorldId();
}

// A new world takes precedence, and only the latest world is searched. With 3 as the latest area,
// an ordinary area 4 counts as new until its normal stages are cleared; special areas do not
// count.
bool DungeonAreaSelectLayer::isReleasedNewArea() {
    if (isReleasedNewWorld()) return false;
    const int worldId = settings()->getSelectedWorldId();
    if (worldId != settings()->getLatestWorldId()) return false;
    const Dungeon::World* world = Dungeon::WorldCollection::getInstance()->findWorld(worldId);
    if (world == nullptr) return false;
    const int latestAreaId = settings()->getLatestAreaId(worldId);
    return std::any_of(world->areas.begin(), world->areas.end(), [&](const Dungeon::Area& area) {
        return !area.isSpecial && area.id > latestAreaId && !area.normalCleared;
    });
}

void DungeonAreaSelectLayer::announce() {
    if (pendingAnnouncement_ == None) return;
    const Dungeon::World* world = Dungeon::WorldCollection::getInstance()->findWorld(currentWorldId_);
    if (world == nullptr) return;
    if (pendingAnnouncement_ == NewWorld) {
        announceNewWorld(*world);
    } else {
        announceNewArea(*world);
    }
}

void DungeonAreaSelectLayer::announceNewWorld(const Dungeon::World& world) {
    // The progress is saved before the popup is made, so the world counts as announced even if the
    // popup cannot be created. Storing the first area's id leaves areas with higher ids to be
    // announced later.
    settings()->setLatestWorldId(world.id);
    if (!world.areas.empty()) settings()->setLatestAreaId(world.areas.front().id, world.id);
    auto* popup = dynamic_cast<DungeonNewAreaPopup*>(kiv::createNodeFromCCB(LayoutNames::DungeonNewAreaPopup));
    if (popup == nullptr) return;
    popup->setWorldImage(world);
    addChild(popup, kTopmostZOrder);
}

void DungeonAreaSelectLayer::announceNewArea(const Dungeon::World& world) {
    if (world.areas.empty()) return;
    // Takes the highest id whatever the list order: 3, 5, 4 gives 5. Storing it also covers area
    // 4, which is then not announced separately.
    const Dungeon::Area* newest = &world.areas.front();
    for (const Dungeon::Area& area : world.areas) {
        if (area.id > newest->id) newest = &area;
    }
    const int worldId = Dungeon::WorldCollection::getInstance()->findWorldIdFromAreaId(newest->id);
    settings()->setLatestAreaId(newest->id, worldId);
    auto* popup = dynamic_cast<DungeonNewAreaPopup*>(kiv::createNodeFromCCB(LayoutNames::DungeonNewAreaPopup));
    if (popup == nullptr) return;
    popup->setAreaImage(*newest);
    addChild(popup, kTopmostZOrder);
}

// --- Buttons ----------------------------------------------------------------------------------

void DungeonAreaSelectLayer::onWorldButtonPushed(engine::Ref*, engine::Control::EventType) {
    // The button is disabled directly to stop a second push, because the shade turns input off
    // only when its action runs.
    if (worldButton_ != nullptr) worldButton_->setEnabled(false);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    sendRequest(player()->getNextWorldId(currentWorldId_));
}

void DungeonAreaSelectLayer::onTogglePlayModePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    animationWithCallback([] { kiv::transitionTo(LayoutNames::DungeonSpecialAreaSelectLayer); }, kOutroTimeline);
}

// The mode is saved before the request, since sendRequest reads it to choose between normal and
// hard areas.
void DungeonAreaSelectLayer::onSwitchChanged(DungeonHardSwitchControl*, bool on) {
    settings()->setWorldHardMode(on, currentWorldId_);
    // This shade stays under the switch while the switch animates.
    shadeAboveSwitch_ = false;
    sendRequest(currentWorldId_);
}

// Leaves after the outro timeline, like the other ways out through buttons.
void DungeonAreaSelectLayer::onBackButtonPushed() {
    animationWithCallback([] { kiv::transitionTo(LayoutNames::DungeonMenuLayer); }, kOutroTimeline);
}
