/*
 * Runs the screen where guild material is put into element crystals. The layout binds its nodes
 * and buttons first; onEnter then builds a page per element record and the touch listener, so
 * entry depends on that binding. A press on a page fills the popup and copies the record into
 * before_; doInvest sends the request, and a good answer leads through the chat post, the effect
 * and the refreshed view to the result popup, which compares that copy with the current record.
 * crystals_ and pages_ share the index of kElementOrder. While a request runs, the activity
 * indicator, found by its tag, holds back further investments.
 */
#include "Classes/Guild/TeamTowerLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Classes/API/TeamInvest.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamBuildingTopLayer.h"
#include "Classes/ControlHandlerTable.h"
#include "Classes/Guild/GuildScreenMenu.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/PagingLayer.h"
#include "Classes/Player.h"
#include "Classes/SoundNames.h"
#include "Classes/TeamTowerElementNode.h"
#include "Classes/TitleHeader.h"
#include "Classes/TouchSwallowLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "祭壇";
constexpr float kTallWindowHeight = 1136;
constexpr float kPagerYOnTallWindow = 30;
constexpr float kPagerYAboveShortWindow = 90;
constexpr int kPagerZOrder = 10000;
constexpr float kLevelUpEffectHeight = 50;
constexpr int kLevelUpEffectZOrder = 1000;
// X of the effect label while the arrow and the earlier percentage stand before it; without them
// showEffect moves the label to the arrow's X.
constexpr float kEffectLabelXWithArrow = 370;
constexpr float kSecondsBeforeUpdate = 0.5f;
// Counted from the update, not from the answer: the result opens 0.5 + 1.5 = 2 seconds after the
// answer.
constexpr float kSecondsBeforeResult = 1.5f;
constexpr const char* kLevelUpEffect = "particles/facility_rankup_p.plist";
constexpr const char* kNotEnoughMaterial = "資源が足りません";
constexpr const char* kErrorBody = "エラーが発生しました";
constexpr const char* kErrorTitle = "エラー";
constexpr int kNotEnoughMaterialStatus = -8;

// The pattern must hold exactly one int conversion: "cristal%d" with 1 gives "cristal1". Text
// beyond 127 characters is cut off by snprintf, not written past the buffer.
std::string format(const char* pattern, int value) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string crystalHeading(kiv::Element element) { return kiv::textFromElement(element) + "属性のクリスタル"; }

// The plant image is spelled Grass in its file name, so a new element needs its own case here.
std::string descriptionIconOf(kiv::Element element) {
    switch (element) {
        case kiv::Element::fire: return "team/teamTowerInvestElementDescFire.png";
        case kiv::Element::water: return "team/teamTowerInvestElementDescWater.png";
        case kiv::Element::plant: return "team/teamTowerInvestElementDescGrass.png";
        case kiv::Element::light: return "team/teamTowerInvestElementDescLight.png";
        case kiv::Element::dark: return "team/teamTowerInvestElementDescDark.png";
        default: return "";
    }
}

// The switch has no default, so a compiler with enum warnings on can point out a type added later;
// the return after it covers values outside the enum.
std::string descriptionOf(BuildingType type) {
    switch (type) {
        case BuildingType::hp: return "ユニットのHP";
        case BuildingType::attack: return "ユニットの攻撃";
        case BuildingType::intelligence: return "ユニットの知力";
    }
    return "";
}

// This helper and the three below accept null, so a member that the layout did not supply leaves a
// gap on the screen instead of a crash.
void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

// A null frame keeps the picture the sprite already has.
void setFrame(engine::Sprite* sprite, engine::SpriteFrame* frame) {
    if (sprite != nullptr && frame != nullptr) sprite->setSpriteFrame(frame);
}

void show(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

void enable(engine::ControlButton* button, bool enabled) {
    if (button != nullptr) button->setEnabled(enabled);
}

// Callers use the result without a null check, so the screen needs a player in the DataManager
// before it is entered.
Player* signedInPlayer() { return DataManager::sharedDataManager()->getPlayer(); }

}  // namespace

TeamTowerLayer* TeamTowerLayer::create() { return engine::create<TeamTowerLayer>(); }

// Ties the names used in the layout to the fields they fill. The strings must match the layout
// letter for letter, including the spelling "cristal"; titleHeader is an inherited field, hence no
// trailing underscore.
TeamTowerLayer::TeamTowerLayer() {
    members_.add("background", background_)
        .add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("menuButton", menuButton_)
        .add("arrowSpriteL", arrowSpriteL_)
        .add("arrowSpriteR", arrowSpriteR_)
        .add("popup", popup_)
        .add("elementIcon", elementIcon_)
        .add("popupHeading", popupHeading_)
        .add("materialNum", materialNum_)
        .add("levelLabel", levelLabel_)
        .add("levelUpLabel", levelUpLabel_)
        .add("levelBar", levelBarSprite_)
        .add("investButtonS", investButtonS_)
        .add("investButtonM", investButtonM_)
        .add("investButtonL", investButtonL_)
        .add("resultPopup", resultPopup_)
        .add("resultElementIcon", resultElementIcon_)
        .add("resultPopupHeading", resultPopupHeading_)
        .add("resultElementDescriptionIcon", resultElementDescriptionIcon_)
        .add("resultElementDescriptionLabel", resultElementDescriptionLabel_)
        .add("investedLabel", investedLabel_)
        .add("preLvLabel", preLvLabel_)
        .add("lvLabel", lvLabel_)
        .add("resultLevelUpSprite", resultLevelUpSprite_)
        .add("levelUpBreakerBar", levelUpBreakerBar_)
        .add("resultLevelUpLabel", resultLevelUpLabel_)
        .add("preEffectLabel", preEffectLabel_)
        .add("effectArrow", effectArrow_)
        .add("effectLabel", effectLabel_)
        .add("swallowLayer", swallowLayer_);
    // The layout counts from 1 and the array from 0: "cristal1" fills crystals_[0], which is plant
    // in kElementOrder, and "cristal5" fills crystals_[4], dark. Reordering kElementOrder without
    // the layout would put elements on the wrong crystals.
    for (int i = 0; i < kElementCount; ++i) {
        members_.add(format("cristal%d", i + 1), crystals_[static_cast<std::size_t>(i)]);
    }
}

// The delegate is cleared before the release because release only gives up this screen's
// reference. If something else still holds the request, it would otherwise keep a pointer to a
// destroyed layer.
TeamTowerLayer::~TeamTowerLayer() {
    if (investRequest_ == nullptr) return;
    investRequest_->setDelegate(nullptr);
    investRequest_->release();
}

std::string TeamTowerLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool TeamTowerLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

// Turns a handler name from the layout into a call on this screen. An empty function for another
// target says that the name is not handled here. A new button needs an entry in the table as well
// as its method.
std::function<void(engine::Ref*, engine::Control::EventType)> TeamTowerLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    static const kiv::ControlHandlerEntry<TeamTowerLayer> handlers[] = {
        {"onCristalPushed", &TeamTowerLayer::onCristalPushed},
        {"onResultOKPushed", &TeamTowerLayer::onResultOKPushed},
        {"onPopupClosePushed", &TeamTowerLayer::onPopupClosePushed},
        {"onLPushed", &TeamTowerLayer::onLPushed},
        {"onRPushed", &TeamTowerLayer::onRPushed},
        {"onInvestSmallPushed", &TeamTowerLayer::onInvestSmallPushed},
        {"onInvestMediumPushed", &TeamTowerLayer::onInvestMediumPushed},
        {"onInvestLargePushed", &TeamTowerLayer::onInvestLargePushed},
    };
    return kiv::controlHandlerNamed(this, name, handlers);
}

// Runs once the layout's members are assigned. The left arrow starts hidden because the first page
// has nothing before it; from then on onScrollTo decides about both arrows.
void TeamTowerLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::selectGuildMenu(mainMenu_, this);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(TeamTowerLayer::backToTeamBuildingTop));
    }
    show(arrowSpriteL_, false);
    levelBar_ = kiv::convertSpriteToProgressBar(levelBarSprite_);
}

// Leaves through the outro timeline. team_ is handed on so that the buildings page shows the same
// guild again, which may not be the player's own.
void TeamTowerLayer::backToTeamBuildingTop() {
    animationWithCallback(
        [this] {
            auto* buildings =
                dynamic_cast<TeamBuildingTopLayer*>(kiv::createNodeFromCCB(LayoutNames::TeamBuildingTopLayer));
            if (buildings != nullptr) buildings->setTeam(team_);
            kiv::transitionTo(buildings, LayoutNames::TeamBuildingTopLayer);
        },
        kOutroTimeline);
}

// --- Entry and exit ---------------------------------------------------------------------------

void TeamTowerLayer::onEnter() {
    // The base class enters first. The pages are built on the first entry only, while the listener
    // and the invest buttons are renewed on each one, since onExit drops the listener and the
    // player's material may have changed in between.
    QVLayer::onEnter();
    if (team_ == nullptr) team_ = signedInPlayer()->team.get();
    // An existing pager marks the building work as done. Repeating it would add a second pager to
    // the background and stack more particles on the crystals.
    if (pager_ == nullptr) {
        makePages();
        placePager();
        dressCrystals();
        addCrystalParticles();
    }
    addTouchListener();
    setInvestButtonEnabled();
}

void TeamTowerLayer::onExit() {
    // A late answer reaches nobody.
    if (investRequest_ != nullptr) investRequest_->setDelegate(nullptr);
    if (touchListener_ != nullptr) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
    // Forgetting the pointer lets addTouchListener make a new listener on the next entry; its
    // guard would otherwise return early and leave the screen without one.
    touchListener_ = nullptr;
    QVLayer::onExit();
}

// Builds the pages in kElementOrder and gives them to the pager. An element without a record gets
// no page: its slot in pages_ stays null and the later pages move up in the pager, so a pager
// index can differ from an element index. pageOf converts between the two.
void TeamTowerLayer::makePages() {
    engine::Array* pages = engine::Array::create();
    for (std::size_t i = 0; i < kElementOrder.size(); ++i) {
        const Building* building = buildingOf(kElementOrder[i]);
        if (building == nullptr) continue;
        auto* page = dynamic_cast<TeamTowerElementNode*>(kiv::createNodeFromCCB(LayoutNames::TeamTowerElementNode));
        if (page == nullptr) continue;
        page->setElementData(kElementOrder[i], building);
        page->setTowerDelegate(this);
        // Investing is open only in the player's own guild and below the highest level.
        page->setInvestEnabled(isOwnGuild() && !building->isMaxLv);
        pages->add(page);
        pages_[i] = page;
    }
    pager_ = PagingLayer::create();
    if (pager_ == nullptr) return;
    pager_->setName("pager");
    pager_->setLayers(pages);
    pager_->setDelegate(this);
}

// A window exactly 1136 high puts the pager at 30. Other heights use the formula, cut to a whole
// number: 960 gives 1136 - 960 + 90 = 266. The pager becomes a child of the background, so the y
// is measured in the background's space.
void TeamTowerLayer::placePager() {
    if (pager_ == nullptr || background_ == nullptr) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float y = window.height == kTallWindowHeight
                        ? kPagerYOnTallWindow
                        : std::trunc(kTallWindowHeight - window.height + kPagerYAboveShortWindow);
    pager_->setPosition(engine::Vec2(0, y));
    pager_->setContentSize(window);
    pager_->setPagingControlVisible(false);
    background_->addChild(pager_, kPagerZOrder);
}

// Gives each crystal button the picture that fits its building record, and runs again after an
// investment because the record may then call for another one. A crystal without a record or
// picture keeps what the layout gave it.
void TeamTowerLayer::dressCrystals() {
    for (kiv::Element element : kElementOrder) {
        engine::ControlButton* crystal = crystalOf(element);
        const Building* building = buildingOf(element);
        if (crystal == nullptr || building == nullptr) continue;
        engine::SpriteFrame* frame = kiv::createSpriteFrame(TeamTowerElementNode::crystalImageOf(*building));
        if (frame == nullptr) continue;
        // The same frame goes to all three states, so a pressed or disabled crystal does not fall
        // back to the layout's picture.
        for (auto state : {engine::Control::State::NORMAL, engine::Control::State::HIGHLIGHTED,
                           engine::Control::State::DISABLED}) {
            crystal->setBackgroundSpriteFrameForState(frame, state);
        }
    }
}

// Adds two particle systems to each crystal, at the middle of its bottom edge. They are children
// that stay, so this must run once per screen; updateView therefore repeats dressCrystals but not
// this.
void TeamTowerLayer::addCrystalParticles() {
    for (kiv::Element element : kElementOrder) {
        engine::ControlButton* crystal = crystalOf(element);
        if (crystal == nullptr) continue;
        for (const char* variant : {"_a_p.plist", "_b_p.plist"}) {
            engine::ParticleSystem* particles =
                kiv::createParticleFromFile("particles/facility_" + kiv::stringFromElement(element) + variant);
            if (particles == nullptr) continue;
            particles->setPosition(engine::Vec2(crystal->getContentSize().width / 2, 0));
            crystal->addChild(particles);
        }
    }
}

// Measures how far a touch travels sideways, so that onInvestPushed can tell a press from a swipe
// that happened to start on a button. Touches are not swallowed, as the buttons and the pager
// still need them.
void TeamTowerLayer::addTouchListener() {
    if (touchListener_ != nullptr) return;
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(false);
    // Each touch starts again from zero; returning true claims it, which is what makes its moves
    // arrive below.
    touchListener_->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        touchMovement_ = 0;
        return true;
    };
    touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        // Both directions add up, as the absolute value is taken: 12 to the right and 12 back make
        // 24, over the limit of 19, although the finger ends where it began. Vertical movement
        // does not count.
        touchMovement_ = static_cast<int>(touchMovement_ + std::fabs(touch->getDelta().x));
    };
    // Ahead of the buttons and the pager, which take the touches they claim for themselves.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touchListener_, -1);
}

// --- The guild's records ----------------------------------------------------------------------

bool TeamTowerLayer::isOwnGuild() const {
    // The player may have no guild record or belong to no guild, so both are ruled out before the
    // ids are compared. Ids are compared rather than pointers because team_ can be a separate
    // object for the same guild.
    const Team* own = signedInPlayer()->team.get();
    return team_ != nullptr && own != nullptr && own->isBelong() && team_->getTeamId() == own->getTeamId();
}

const Team* TeamTowerLayer::buildingsSource() const { return isOwnGuild() ? signedInPlayer()->team.get() : team_; }

// Looks the record up anew at each call, because an answer replaces the guild's records and a
// pointer kept from before would be out of date. The tower works with the hp building of each
// element; doInvest sends the same type.
const Building* TeamTowerLayer::buildingOf(kiv::Element element) const {
    const Team* source = buildingsSource();
    return source != nullptr ? source->getBuilding(BuildingType::hp, element) : nullptr;
}

engine::ControlButton* TeamTowerLayer::crystalOf(kiv::Element element) const {
    for (std::size_t i = 0; i < kElementOrder.size(); ++i) {
        if (kElementOrder[i] == element) return crystals_[i];
    }
    return nullptr;
}

// Counts the pages that exist before the element. With no water record, fire has index 2 in
// kElementOrder but is page 1, since only plant stands before it.
int TeamTowerLayer::pageOf(kiv::Element element) const {
    int page = 0;
    for (std::size_t i = 0; i < kElementOrder.size(); ++i) {
        if (kElementOrder[i] == element) return pages_[i] != nullptr ? page : -1;
        if (pages_[i] != nullptr) ++page;
    }
    return -1;
}

// The limits are inclusive: 100 material allows the small and medium buttons, 99 only the small
// one, 9 none.
TeamTowerLayer::InvestButtons TeamTowerLayer::investButtonsFor(int material) {
    return {material >= kSmallInvestment, material >= kMediumInvestment, material >= kLargeInvestment};
}

// Reads the material of the signed-in player, not of the guild on show, so it has to run again
// whenever an investment has been paid.
void TeamTowerLayer::setInvestButtonEnabled() {
    const InvestButtons buttons = investButtonsFor(signedInPlayer()->getMaterial());
    enable(investButtonS_, buttons.small);
    enable(investButtonM_, buttons.medium);
    enable(investButtonL_, buttons.large);
}

// --- Paging -----------------------------------------------------------------------------------

void TeamTowerLayer::onScrollTo(int pageIndex) {
    // Without a pager or layers the count is 0, and page 0 then hides both arrows. With five
    // pages, page 0 shows only the right arrow and page 4 only the left.
    const int pages = pager_ != nullptr && pager_->getLayers() != nullptr ? static_cast<int>(pager_->getLayers()->count()) : 0;
    show(arrowSpriteL_, pageIndex > 0);
    show(arrowSpriteR_, pageIndex < pages - 1);
}

// The screen has no use for these two pager events; invest presses come from the pages through
// onInvestPushed.
void TeamTowerLayer::onTouchPagingLayer(int, PagingContentLayer*, int) {}
void TeamTowerLayer::onTouchContent(PagingContentLayer*, int) {}

void TeamTowerLayer::onCristalPushed(engine::Ref* sender, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The sender tells which crystal was pressed. Its index goes through pageOf because the pager
    // skips elements without a record; for such an element only the sound is played.
    for (std::size_t i = 0; i < crystals_.size(); ++i) {
        if (crystals_[i] == nullptr || crystals_[i] != sender) continue;
        const int page = pageOf(kElementOrder[i]);
        if (page >= 0 && pager_ != nullptr) pager_->jumpTo(page);
    }
}

void TeamTowerLayer::onLPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (pager_ != nullptr) pager_->pageTo1Prev();
}

void TeamTowerLayer::onRPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (pager_ != nullptr) pager_->pageTo1Next();
}

// --- The invest popup -------------------------------------------------------------------------

void TeamTowerLayer::onInvestPushed(kiv::Element element) {
    // A movement of 19 still counts as a press, 20 is a swipe. The second check keeps the popup
    // from opening while an investment is unanswered, which would replace the before_ that its
    // result is compared with.
    if (touchMovement_ > kMostMovementOfAPress || isInvesting()) return;
    const Building* building = buildingOf(element);
    if (building == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    setFrame(elementIcon_, kiv::getElementIconSpriteFrame(element));
    setText(popupHeading_, crystalHeading(element));
    setText(materialNum_, std::to_string(signedInPlayer()->getMaterial()));
    // A copy, not a pointer: showResult needs the old level and material after the guild's records
    // have changed.
    before_ = *building;
    setText(levelLabel_, std::to_string(building->lv));
    const TeamTowerElementNode::Progress progress = TeamTowerElementNode::progressOf(*building);
    setText(levelUpLabel_, progress.caption);
    if (levelBar_ != nullptr) levelBar_->setPercentage(progress.percent);
    playAnimation(kPopupIn);
    // The three amount buttons carry no element of their own, so doInvest reads it from here.
    popupElement_ = element;
}

void TeamTowerLayer::onInvestSmallPushed(engine::Ref*, engine::Control::EventType) { doInvest(kSmallInvestment); }
void TeamTowerLayer::onInvestMediumPushed(engine::Ref*, engine::Control::EventType) { doInvest(kMediumInvestment); }
void TeamTowerLayer::onInvestLargePushed(engine::Ref*, engine::Control::EventType) { doInvest(kLargeInvestment); }

// Sends one investment and covers the screen with the indicator until the answer. The element is
// copied to investedElement_, which the steps after the answer read, so that a popup opened later
// for another element does not change which crystal they act on.
void TeamTowerLayer::doInvest(int amount) {
    if (isInvesting() || team_ == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    investedElement_ = popupElement_;
    // Created at the first investment and used again for later ones; the destructor gives it up.
    if (investRequest_ == nullptr) investRequest_ = new HomeApi::TeamInvest(this);
    investRequest_->sendPostTeamInvest(team_->getTeamId(), BuildingType::hp, investedElement_, amount);
    activityIndicator = kiv::createNodeFromCCB(LayoutNames::ActivityIndicator);
    // The number serves as z-order and as tag. isInvesting() searches for the tag, so adding the
    // indicator under another one would let a second request start.
    if (activityIndicator != nullptr) addChild(activityIndicator, kIndicatorTag, kIndicatorTag);
}

void TeamTowerLayer::onPopupClosePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    playAnimation(kPopupOut);
}

void TeamTowerLayer::onResultOKPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    playAnimation(kResultOut);
}

// --- The answer -------------------------------------------------------------------------------

void TeamTowerLayer::requestCompleted(HomeApiAccessor*, int status) {
    // The indicator goes first on success and failure alike, because investing stays blocked for
    // as long as it is a child of this layer.
    removeActivityIndicator(false);
    if (status == kNotEnoughMaterialStatus) {
        addPopupLayerAsChild(kErrorTitle, kNotEnoughMaterial, kPopupTagDefault);
        return;
    }
    // Status 1 is the only success. On both error paths the invest popup stays open, so the player
    // can choose again or close it.
    if (status != 1) {
        addPopupLayerAsChild(kErrorTitle, kErrorBody, kPopupTagDefault);
        return;
    }
    playAnimation(kPopupOut);
    // The guild's records already hold the answer here, so the level can be compared at once; only
    // the display waits, giving the popup time to close and the effect time to show.
    postActivityIfTowerLvUp();
    playLevelUpEffect();
    // The crystals and pages change after half a second, and the result popup follows. The view is
    // updated first so that the popup opens over a screen that already agrees with it.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSecondsBeforeUpdate),
                                       engine::CallFunc::create([this] { updateView(); }),
                                       engine::DelayTime::create(kSecondsBeforeResult),
                                       engine::CallFunc::create([this] { showResult(); })));
}

void TeamTowerLayer::requestFailed(HomeApiAccessor*, int) {
    removeActivityIndicator(false);
    addConnectionErrorPopupAsChild(nullptr, investRequest_);
}

// Posts only when the level differs from the copy taken at the popup: from 3 to 4 is told in the
// chat with the new level 4, while more material within level 3 is not.
void TeamTowerLayer::postActivityIfTowerLvUp() {
    const Building* building = buildingOf(investedElement_);
    if (building == nullptr || !before_ || building->lv == before_->lv) return;
    ChatManager::getInstance()->postTowerLvUPActivity(building->lv, kiv::stringFromElement(investedElement_));
}

// Despite its name, requestCompleted calls this after each successful investment, whether or not
// the level rose. The effect removes itself when finished, so repeated investments do not pile up
// nodes on the crystal.
void TeamTowerLayer::playLevelUpEffect() {
    engine::ControlButton* crystal = crystalOf(investedElement_);
    if (crystal == nullptr) return;
    engine::ParticleSystem* effect = kiv::createParticleFromFile(kLevelUpEffect);
    if (effect == nullptr) return;
    effect->setAutoRemoveOnFinish(true);
    effect->setPosition(engine::Vec2(crystal->getContentSize().width / 2, kLevelUpEffectHeight));
    crystal->addChild(effect, kLevelUpEffectZOrder, kLevelUpEffectTag);
}

// Hands the pages the current records, as those they were built with have been replaced.
void TeamTowerLayer::updateView() {
    for (std::size_t i = 0; i < kElementOrder.size(); ++i) {
        const Building* building = buildingOf(kElementOrder[i]);
        if (pages_[i] == nullptr || building == nullptr) continue;
        pages_[i]->setElementData(kElementOrder[i], building);
        // Only ever switches investing off. Switching it on here would open the pages of another
        // guild's tower, which makePages had closed.
        if (building->isMaxLv) pages_[i]->setInvestEnabled(false);
    }
    dressCrystals();
    setInvestButtonEnabled();
}

// Fills the result popup before its timeline starts, so that no text of an earlier result appears.
// It needs both the current record and the copy in before_.
void TeamTowerLayer::showResult() {
    const Building* building = buildingOf(investedElement_);
    if (building == nullptr || !before_) return;
    setFrame(resultElementIcon_, kiv::getElementIconSpriteFrame(investedElement_));
    setText(resultPopupHeading_, crystalHeading(investedElement_));
    setFrame(resultElementDescriptionIcon_, kiv::createSpriteFrame(descriptionIconOf(investedElement_)));
    char invested[128];
    // The amount is the difference between the two records, not the button that was pressed: mat
    // 120 before and 220 now reads as 100.
    std::snprintf(invested, sizeof invested, "資材を %d 投資しました！", building->mat - before_->mat);
    setText(investedLabel_, invested);
    setText(resultElementDescriptionLabel_, descriptionOf(building->type));
    if (building->lv == before_->lv) {
        showSameLevel(*building, *before_);
    } else {
        showNewLevel(*building, *before_);
    }
    showEffect(*building, *before_);
    playAnimation(kResultIn);
}

// Shows the material still missing for the next level, before and after. With nextMat 500 and mat
// going from 120 to 220, the labels read 380 and 280.
void TeamTowerLayer::showSameLevel(const Building& building, const Building& before) {
    setText(preLvLabel_, std::to_string(building.nextMat - before.mat));
    setText(lvLabel_, std::to_string(building.nextMat - building.mat));
    show(levelUpBreakerBar_, true);
    show(resultLevelUpLabel_, true);
    show(resultLevelUpSprite_, false);
}

// Uses the same two labels for levels instead, such as Lv.3 and Lv.4. Both variants set all three
// visibilities, because the popup is reused and may still be dressed for the other case.
void TeamTowerLayer::showNewLevel(const Building& building, const Building& before) {
    setText(lvLabel_, format("Lv.%d", building.lv));
    setText(preLvLabel_, format("Lv.%d", before.lv));
    show(levelUpBreakerBar_, false);
    show(resultLevelUpLabel_, false);
    show(resultLevelUpSprite_, true);
}

void TeamTowerLayer::showEffect(const Building& building, const Building& before) {
    const int now = building.getEffectPercentage();
    const int earlier = before.getEffectPercentage();
    // The doubled percent sign prints a single one: 12 becomes +12%.
    setText(effectLabel_, format("+%d%%", now));
    if (effectLabel_ == nullptr) return;
    if (now == earlier) {
        // With no change there is nothing to compare, so the single percentage takes the arrow's
        // place.
        if (effectArrow_ != nullptr) effectLabel_->setPositionX(effectArrow_->getPositionX());
        show(effectArrow_, false);
        show(preEffectLabel_, false);
        return;
    }
    setText(preEffectLabel_, format("+%d%%", earlier));
    show(effectArrow_, true);
    show(preEffectLabel_, true);
    // Needed even though the layout has a position of its own, since an earlier result without a
    // change may have moved the label.
    effectLabel_->setPositionX(kEffectLabelXWithArrow);
}

// --- Timelines and outside touches ------------------------------------------------------------

void TeamTowerLayer::playAnimation(const char* name) {
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (manager == nullptr) return;
    const std::string timeline = name;
    // Only the two opening timelines set which node counts as inside, so a touch beside the popup
    // being shown leads to onTouchOutside. The timeline is held as a std::string so that ==
    // compares the text and not the pointers.
    if (swallowLayer_ != nullptr && (timeline == kPopupIn || timeline == kResultIn)) {
        engine::Node* inside = timeline == kPopupIn ? popup_ : resultPopup_;
        swallowLayer_->setTouchOutsideOfNodeCallback(this, inside, this, callfunc_selector(TeamTowerLayer::onTouchOutside));
    }
    // Set before the start, so that the end of the timeline is reported to this screen;
    // completedAnimationSequenceNamed takes it away again.
    manager->setDelegate(this);
    // A layout without the timeline must not leave the screen waiting for it.
    if (!manager->runAnimationsForSequenceNamed(timeline)) completedAnimationSequenceNamed(timeline);
}

// Closes whichever popup is visible. Touches during a timeline are ignored, as a popup still
// moving in or out would otherwise be sent into a second closing animation.
void TeamTowerLayer::onTouchOutside() {
    if (isTimelinePlaying()) return;
    if (popup_ != nullptr && popup_->isVisible()) {
        playAnimation(kPopupOut);
    } else if (resultPopup_ != nullptr && resultPopup_->isVisible()) {
        playAnimation(kResultOut);
    }
}

// An empty running name counts as idle, and so does a screen without an animation manager.
bool TeamTowerLayer::isTimelinePlaying() const {
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    return manager != nullptr && !manager->getRunningSequenceName().empty();
}

// Reached from the manager or, for a missing timeline, straight from playAnimation. The delegate
// is cleared before the base class is told, so a timeline started from there can set it again
// without losing it.
void TeamTowerLayer::completedAnimationSequenceNamed(const std::string& name) {
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
    QVLayer::completedAnimationSequenceNamed(name);
}
