/*
 * Runs the home screen: it binds the layout, shows what is already known about the player, and
 * fills in the rest from four requests. onEnter() marks the guild panel busy and sends them; the
 * answers come back through requestCompleted() or requestFailed(), which tell them apart by
 * accessor pointer. The delegates are the switch for all this: they are set before sending and
 * cleared on exit, on outro and in the destructor, so answers reach the layer only while it is in
 * use. Buttons play a sound and run the outro, whose callback opens the next screen.
 */
#include "Classes/Home/HomeLayer.h"

#include <cstdio>

#include "Classes/API/Banners.h"
#include "Classes/API/MissionList.h"
#include "Classes/API/TeamSummary.h"
#include "Classes/API/UserBadge.h"
#include "Classes/BadgeNode.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Home/HomeBannerTableView.h"
#include "Classes/Informations/InfoListLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/ScoutManager.h"
#include "Classes/SoundNames.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Home/HomeLayer";
constexpr const char* kNoGuildFont = "fonts/SkipStd-B.ttf";
constexpr float kNoGuildFontSize = 18;
const engine::Size kTeamNameShadowOffset(2.8f, -2.8f);
const engine::Color4B kTeamNameShadowColor(0, 0, 0, 81);
constexpr int kMenuZOrder = 2;
// The guild summary of a player who belongs to no guild.
constexpr int kNoGuildStatus = -3;
constexpr float kGuideArrowRise = 76;
constexpr int kGuideArrowZOrder = 3;
constexpr float kPopInSeconds = 0.2f;
constexpr float kBlinkSeconds = 1.0f;
const engine::Color3B kBusyFrameColor(128, 128, 128);
const engine::Color3B kIdleFrameColor(255, 255, 255);

Player* signedInPlayer() { return DataManager::sharedDataManager()->getPlayer(); }

}  // namespace

HomeLayer* HomeLayer::create() { return engine::create<HomeLayer>(); }

// The requests are created with new, so the layer owns one reference to each until the destructor
// releases it.
HomeLayer::HomeLayer()
    : banners_(new HomeApi::Banners(this)),
      missionList_(new HomeApi::MissionList(this)),
      teamSummary_(new HomeApi::TeamSummary(this)),
      userBadge_(new HomeApi::UserBadge(this)),
      noGuildLabel_(engine::Label::createWithTTF(kNoGuildText, kNoGuildFont, kNoGuildFontSize)) {
    // The label has no parent until showNoGuildLabel() adds it, so this reference is what keeps it
    // alive after creation.
    noGuildLabel_->retain();
}

HomeLayer::~HomeLayer() {
    // Must come before the releases: a request that something else still holds would otherwise
    // keep a pointer to a destroyed layer.
    setRequestDelegates(nullptr);
    for (HomeApiAccessor* request : std::initializer_list<HomeApiAccessor*>{banners_, missionList_, teamSummary_, userBadge_}) {
        request->release();
    }
    noGuildLabel_->release();
}

// Treats the four requests as one group, so none can be left reporting while the others are
// silent. Null disconnects them.
void HomeLayer::setRequestDelegates(HomeApiAccessorDelegate* delegate) {
    banners_->setDelegate(delegate);
    missionList_->setDelegate(delegate);
    teamSummary_->setDelegate(delegate);
    userBadge_->setDelegate(delegate);
}

// --- Layout binding -----------------------------------------------------------------------------

bool HomeLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Names are only matched for this layer as the target; for other targets, as for unknown
    // names, false tells the caller that nothing was bound here.
    if (target != this) return false;
    if (memberName == "mainMenu") return kiv::assignMember(mainMenu_, node);
    if (memberName == "scoutButton") return kiv::assignMember(scoutButton_, node);
    if (memberName == "scoutBadge") return kiv::assignMember(scoutBadge_, node);
    if (memberName == "presentBadge") return kiv::assignMember(presentBadge_, node);
    if (memberName == "missionBadge") return kiv::assignMember(missionBadge_, node);
    if (memberName == "guerrillaPopup") return kiv::assignMember(guerrillaPopup_, node);
    if (memberName == "eventStagePopup") return kiv::assignMember(eventStagePopup_, node);
    if (memberName == "teamName") return kiv::assignMember(teamName_, node);
    if (memberName == "teamNumber") return kiv::assignMember(teamNumber_, node);
    if (memberName == "teamMyRank") return kiv::assignMember(teamMyRank_, node);
    if (memberName == "teamInfoFrame") return kiv::assignMember(teamInfoFrame_, node);
    if (memberName == "bannerScrollView") return kiv::assignMember(bannerScrollView_, node);
    if (memberName == "battleButton") return kiv::assignMember(battleButton_, node);
    return false;
}

std::function<void(engine::Ref*)> HomeLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                            const std::string& name) {
    // An empty function means that this layer has no handler for the name.
    if (target != this) return {};
    if (name == "onInfoButtonPushed") return [this](engine::Ref* sender) { onInfoPushed(sender); };
    if (name == "onPresentButtonPushed") return [this](engine::Ref* sender) { onPresentPushed(sender); };
    if (name == "onMissionButtonPushed") return [this](engine::Ref* sender) { onMissionPushed(sender); };
    if (name == "onScoutButtonPushed") return [this](engine::Ref* sender) { onScoutButtonPushed(sender); };
    return {};
}

std::function<void(engine::Ref*, engine::Control::EventType)> HomeLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onTeamMenuPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onTeamMenuPushed(sender, event); };
    }
    if (name == "onDungeonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onDungeonPushed(sender, event); };
    }
    return {};
}

void HomeLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // These checks come first, but the code below still tests most members for null, so an
    // incomplete layout loses only the parts concerned.
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, scoutButton_, "scoutButton");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, scoutBadge_, "scoutBadge");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, presentBadge_, "presentBadge");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, missionBadge_, "missionBadge");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, guerrillaPopup_, "guerrillaPopup");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, eventStagePopup_, "eventStagePopup");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, teamName_, "teamName");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, teamNumber_, "teamNumber");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, teamMyRank_, "teamMyRank");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, teamInfoFrame_, "teamInfoFrame");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, bannerScrollView_, "bannerScrollView");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, battleButton_, "battleButton");

    kiv::setShadow(teamName_, kTeamNameShadowOffset, kTeamNameShadowColor);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Home);
        mainMenu_->setOutroDoer(this);
        mainMenu_->setLocalZOrder(kMenuZOrder);
    }
    // The badges start from zero and get their numbers when the mission and user badge requests
    // answer.
    for (BadgeNode* badge : {presentBadge_, missionBadge_}) {
        if (badge != nullptr) badge->setBadgeNumber(0);
    }
    // Shows the guild data the player object already holds, so the panel has content while the
    // summary request is under way.
    updateTeamData(signedInPlayer()->team.get());
    if (bannerScrollView_ != nullptr) {
        // Stays hidden until setBanners() has cells to show and makes it visible itself.
        bannerScrollView_->setVisible(false);
        bannerScrollView_->setOutroDoer(this);
    }
    if (guerrillaPopup_ != nullptr) guerrillaPopup_->setVisible(false);

    const int scouts = ScoutManager::getInstance()->getScoutsNumber();
    const bool scouted = scouts >= 1;
    if (scoutButton_ != nullptr) scoutButton_->setVisible(scouted);
    if (scoutBadge_ != nullptr) scoutBadge_->setVisible(scouted);
    if (scouted) {
        QVLogger::log(QVLogger::Debug, "%s:%d scouted %d", __PRETTY_FUNCTION__, __LINE__, scouts);
        if (scoutBadge_ != nullptr) {
            // Ends an earlier blink before starting one, so that two never fight over the opacity.
            // One full blink takes two seconds, one in and one out.
            scoutBadge_->stopAllActions();
            scoutBadge_->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds))));
        }
    }
}

// --- Entering and leaving -----------------------------------------------------------------------

void HomeLayer::onEnter() {
    QVLayer::onEnter();
    // Goes before the requests, since the team summary's answer is what takes the indicator away
    // again.
    showIndicator(true);
    showDungeonInfoPopup();
    showGuideToBattlePopupOnce();
    sendRequests();
}

void HomeLayer::sendRequests() {
    // Needed on every entry, because an earlier onExit() or outro has cleared the delegates;
    // without it the answers would go unheard and the panel would stay grey.
    setRequestDelegates(this);
    teamSummary_->postTeamSummary(signedInPlayer()->team->getTeamId());
    banners_->sendRequest(nullptr, true, true);
    missionList_->sendRequest(nullptr, true, true);
    userBadge_->sendRequest(nullptr, true, true);
}

void HomeLayer::onExit() {
    setRequestDelegates(nullptr);
    QVLayer::onExit();
}

void HomeLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    // From here on answers are ignored, so nothing changes the badges, panel or banners while the
    // screen animates out. The carousel and main menu come through here too, having received this
    // layer as their outro doer.
    setRequestDelegates(nullptr);
    QVLayer::outroWithCallback(target, selector);
}

void HomeLayer::showDungeonInfoPopup() {
    DataManager* data = DataManager::sharedDataManager();
    if (data->needTutorialGuideToBattle() && mainMenu_ != nullptr) {
        if (MainMenuItem* adventure = mainMenu_->getMenuItem(MainMenuLayer::Dungeon)) {
            const engine::Size size = adventure->getContentSize();
            // The point lies above the middle of the menu item, in world coordinates: an item 100
            // by 80 gives the local point (50, 40 + 76), that is (50, 116).
            const engine::Vec2 point = adventure->convertToWorldSpace(
                engine::Vec2(size.width / 2, size.height / 2 + kGuideArrowRise));
            setGuideArrow(point, GuideArrowNode::GuideDirection::Down, kGuideArrowZOrder);
        }
    }
    // Both popups are reset first, as this runs on each entry and the stage situation may have
    // changed since the last one.
    for (engine::Sprite* popup : {guerrillaPopup_, eventStagePopup_}) {
        if (popup == nullptr) continue;
        popup->stopAllActions();
        popup->setVisible(false);
    }
    // One popup is always chosen: the guerrilla one while such a stage is open, otherwise the
    // event stage one.
    engine::Sprite* shown = data->isGuerrilaStageOpen() ? guerrillaPopup_ : eventStagePopup_;
    if (shown == nullptr) return;
    // Starts from nothing and grows to full size with a slight overshoot.
    shown->setScale(0);
    shown->setVisible(true);
    shown->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopInSeconds, 1)));
}

void HomeLayer::showGuideToBattlePopupOnce() {
    DataManager* data = DataManager::sharedDataManager();
    if (!data->isShowTutorialGuideToBattle()) return;
    if (PopupLayer* popup = PopupLayer::create(nullptr, "", kFirstBattleGuide)) {
        popup->setTextAlignment(engine::TextHAlignment::CENTER);
        popup->setTag(kPopupTagDefault);
        addChild(popup, kTopmostZOrder);
    }
    // Cleared even when no popup could be created, so the guide is tried once and not on every
    // entry.
    data->setShowTutorialGuideToBattle(false);
}

// --- The guild panel ----------------------------------------------------------------------------

void HomeLayer::updateTeamData(Team* team) {
    // Without a team the panel keeps its present texts.
    if (team == nullptr) return;
    if (teamName_ != nullptr) teamName_->setString(team->name);
    if (teamNumber_ != nullptr) {
        char members[32];
        // Numbers below ten are padded with a space to keep the width steady: 7 of 30 gives "
        // 7/30".
        std::snprintf(members, sizeof members, "%2d/%2d", team->getMemberCount(), team->getMaxMemberCount());
        teamNumber_->setString(members);
    }
    if (teamMyRank_ != nullptr) teamMyRank_->setString(std::to_string(team->getTeamRank()));
}

void HomeLayer::showIndicator(bool on) {
    if (on) {
        if (teamInfoFrame_ != nullptr) {
            const engine::Size size = teamInfoFrame_->getContentSize();
            addSmallActivityIndicator(teamInfoFrame_, engine::Vec2(size.width / 2, size.height / 2));
        }
    } else {
        removeSmallActivityIndicator();
    }
    // The colour multiplies the frame's picture: 128 of 255 darkens it to about half, and white
    // restores it.
    if (teamInfoFrame_ != nullptr) teamInfoFrame_->setColor(on ? kBusyFrameColor : kIdleFrameColor);
}

void HomeLayer::showNoGuildLabel() {
    // Once the label has a parent it is in place, so a repeated answer does not add it a second
    // time, which a node with a parent does not allow.
    if (teamName_ == nullptr || noGuildLabel_->getParent() != nullptr) return;
    noGuildLabel_->setAnchorPoint(teamName_->getAnchorPoint());
    // Anchor, position, parent and order are all taken from the team name, so the label appears
    // exactly where the hidden name was.
    noGuildLabel_->setPosition(teamName_->getPosition());
    noGuildLabel_->setVisible(true);
    teamName_->getParent()->addChild(noGuildLabel_, teamName_->getLocalZOrder());
    teamName_->setVisible(false);
    if (teamNumber_ != nullptr) teamNumber_->setString("");
    if (teamMyRank_ != nullptr) teamMyRank_->setString("");
}

// --- Answers ------------------------------------------------------------------------------------

void HomeLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d %s %d", __PRETTY_FUNCTION__, __LINE__, accessor->getPath().c_str(), status);
    if (accessor == banners_) {
        // The status is not looked at: whatever banners the accessor holds go to the carousel, and
        // an empty list leaves it without cells.
        if (bannerScrollView_ != nullptr) bannerScrollView_->setBanners(banners_->getBannerProperties());
    } else if (accessor == missionList_) {
        // The count is read from the player and not from the request, and only for status 1; with
        // other statuses the badge shows zero.
        if (missionBadge_ != nullptr) missionBadge_->setBadgeNumber(status == 1 ? signedInPlayer()->getUnreceivedMissionNum() : 0);
    } else if (accessor == teamSummary_) {
        // A status that is neither 1 nor kNoGuildStatus leaves the panel as it was, but the
        // indicator goes in every case.
        if (status == 1) updateTeamData(&teamSummary_->team);
        if (status == kNoGuildStatus) showNoGuildLabel();
        showIndicator(false);
    } else if (accessor == userBadge_) {
        if (presentBadge_ != nullptr) presentBadge_->setBadgeNumber(userBadge_->getCouponUnreceived());
    }
}

// A failed user badge request has no branch here, so the present badge keeps its last number. A
// failed team summary keeps the earlier guild data and only ends the busy look.
void HomeLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d %s %d", __PRETTY_FUNCTION__, __LINE__, accessor->getPath().c_str(), code);
    if (accessor == banners_) {
        if (bannerScrollView_ != nullptr) bannerScrollView_->setVisible(false);
    } else if (accessor == missionList_) {
        if (missionBadge_ != nullptr) missionBadge_->setBadgeNumber(0);
    } else if (accessor == teamSummary_) {
        showIndicator(false);
    }
}

// --- Moving on ----------------------------------------------------------------------------------

void HomeLayer::leaveFor(engine::SEL_CallFunc move) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The move runs as the outro's callback, not at once. The info button, for example, goes
    // through onInfoPushed() and the outro to transitionToInfo().
    outroWithCallback(this, move);
}

void HomeLayer::onInfoPushed(engine::Ref*) { leaveFor(callfunc_selector(HomeLayer::transitionToInfo)); }

void HomeLayer::onPresentPushed(engine::Ref*) { leaveFor(callfunc_selector(HomeLayer::transitionToPresent)); }

void HomeLayer::onScoutButtonPushed(engine::Ref*) { leaveFor(callfunc_selector(HomeLayer::transitionToScout)); }

void HomeLayer::onMissionPushed(engine::Ref*) { leaveFor(callfunc_selector(HomeLayer::transitionToMission)); }

// The event type is ignored, so whichever control events the layout binds to this name lead to the
// same move.
void HomeLayer::onTeamMenuPushed(engine::Ref*, engine::Control::EventType) {
    leaveFor(callfunc_selector(HomeLayer::transitionToTeamMenu));
}

void HomeLayer::onDungeonPushed(engine::Ref*, engine::Control::EventType) {
    leaveFor(callfunc_selector(HomeLayer::transitionToDungeon));
}

void HomeLayer::onBannerPushed(engine::Ref*) { leaveFor(callfunc_selector(HomeLayer::transitionToGacha)); }

void HomeLayer::transitionToInfo() {
    kiv::transitionTo(InfoListLayer::createInfoListLayer(LayoutNames::HomeLayer, false), LayoutNames::InfoListLayer);
}

void HomeLayer::transitionToPresent() { kiv::transitionTo(LayoutNames::UnreceivedPresentLayer); }

void HomeLayer::transitionToScout() { kiv::transitionTo(LayoutNames::ScoutAcceptLayer); }

void HomeLayer::transitionToMission() { kiv::transitionTo(LayoutNames::MissionSelectLayer); }

void HomeLayer::transitionToTeamMenu() { kiv::transitionTo(LayoutNames::TeamHomeLayer); }

void HomeLayer::transitionToDungeon() {
    // The box is checked when the outro has ended, not at the push, so the choice reflects its
    // state at the moment of the move.
    kiv::transitionTo(DataManager::sharedDataManager()->isKivBoxOverSize() ? LayoutNames::DungeonBoxIsFullLayer
                                                                           : LayoutNames::DungeonSpecialAreaSelectLayer);
}

void HomeLayer::transitionToGacha() { kiv::transitionTo(LayoutNames::GachaMenuLayer); }

void HomeLayer::transitionToRanking() { kiv::transitionTo(LayoutNames::RankingLayer); }
