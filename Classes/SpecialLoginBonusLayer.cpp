/*
 * Shows what a login campaign grants and then passes the player on. The layout's nodes are bound
 * and checked first; updateSpecialLoginBonusData then stores the daily bonus, turns the campaign
 * into rows, fits the artwork to their number and places a cell for each. With no campaign or no
 * rows it moves on at once, otherwise the OK button does so after the outro. Both ways meet in
 * transitionToNextLayer, which reads the stored daily bonus to choose the next screen.
 */
#include "Classes/SpecialLoginBonusLayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Home/SpecialLoginBonusCell.h"
#include "Classes/Informations/InfoListLayer.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/LoginBonusLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/QVScene.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Home/SpecialLoginBonusLayer";
constexpr const char* kPageTitle = "特別ログインボーナス";
constexpr const char* kLargeBaseImage = "HomeCCB/specialLoginBonus/special_login_base_3.png";
// Top edge of the first row, measured in the base image; further rows follow 80 lower each. One
// row starts at 260, two at 300 and 220, three at 380, 300 and 220.
constexpr float kOneRowStartY = 260;
constexpr float kTwoRowsStartY = 300;
constexpr float kThreeRowsStartY = 380;
constexpr float kLargeBaseDrop = 40;
constexpr float kLargeTimeRise = 80;
constexpr float kTitleTopMargin = 58;

// Ties a currency's label and icon to the field holding its amount. The member pointer lets one
// loop read all the amounts, and the order of the table below is the order on screen.
struct Currency {
    const char* name;
    int HomeApi::SpecialLoginBonusData::*amount;
    const char* icon;
};

const Currency kCurrencies[] = {
    {"レアストーン", &HomeApi::SpecialLoginBonusData::vc, "images/specialLoginBonus/special_login_icon_rare_stone.png"},
    {"ゴールド", &HomeApi::SpecialLoginBonusData::coin, "images/specialLoginBonus/special_login_icon_coin.png"},
    {"友情ポイント", &HomeApi::SpecialLoginBonusData::friendPoint,
     "images/specialLoginBonus/special_login_icon_friend_point.png"},
    {"資材", &HomeApi::SpecialLoginBonusData::material, "images/specialLoginBonus/special_login_icon_material.png"},
};

// An id without a master record gives an empty name; its row is still made.
std::string unitName(int unitId) {
    const auto found = kiv::KivMasterDataManager::masters.find(unitId);
    return found == kiv::KivMasterDataManager::masters.end() ? std::string() : found->second->name;
}

}  // namespace

SpecialLoginBonusLayer* SpecialLoginBonusLayer::create() { return engine::create<SpecialLoginBonusLayer>(); }

std::string SpecialLoginBonusLayer::getPageTitle() { return kPageTitle; }

bool SpecialLoginBonusLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    // True means the node was taken. The shared frame is asked first, then this screen's own three
    // names; other names are reported as not handled.
    if (target != this) return false;
    if (frame_.assign(memberName, node, titleHeader)) return true;
    if (memberName == "timeLabel") return kiv::assignMember(timeLabel_, node);
    if (memberName == "loginBase") return kiv::assignMember(loginBase_, node);
    if (memberName == "loginTitle") return kiv::assignMember(loginTitle_, node);
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> SpecialLoginBonusLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onOkPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onOkPushed(sender, event); };
}

void SpecialLoginBonusLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    frame_.finishLoading(kSourceFile, titleHeader, getPageTitle());
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, timeLabel_, "timeLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, loginBase_, "loginBase");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, loginTitle_, "loginTitle");
}

// --- Filling ------------------------------------------------------------------------------------

std::vector<LoginRewardProperty> SpecialLoginBonusLayer::rewardRows(const HomeApi::SpecialLoginBonusData& special) {
    // Currencies come first, without those at 0 or below, then each unit once in order of first
    // appearance. With vc 5, material 3, the others 0 and units 7, 9, 7, the rows are レアストーン, 資材,
    // unit 7 and unit 9.
    std::vector<LoginRewardProperty> rows;
    for (const Currency& currency : kCurrencies) {
        const int amount = special.*currency.amount;
        if (amount > 0) rows.push_back({currency.name, amount, currency.icon});
    }
    std::vector<int> seen;
    for (int unitId : special.kivIds) {
        if (std::find(seen.begin(), seen.end(), unitId) != seen.end()) continue;
        seen.push_back(unitId);
        // Amount 0 and an empty icon path mark a unit row: showRows then leaves out the "x" count
        // and hides the icon.
        rows.push_back({unitName(unitId), 0, ""});
    }
    return rows;
}

// Meant to run once per screen, after the layout is loaded: the rows are added to the base and the
// shifts below are relative to the current positions, so a second call would add to the first.
void SpecialLoginBonusLayer::updateSpecialLoginBonusData(const HomeApi::SpecialLoginBonusData& special,
                                                         const HomeApi::LoginBonusData& daily) {
    // Stored before anything else, because the early exits below go straight to
    // transitionToNextLayer, which depends on it.
    daily_ = daily;
    if (!special.present) {
        transitionToNextLayer();
        return;
    }
    if (timeLabel_ != nullptr) timeLabel_->setString(special.period);
    if (titleHeader != nullptr) titleHeader->setTitle(special.title);

    std::vector<LoginRewardProperty> rows = rewardRows(special);
    if (rows.empty()) {
        transitionToNextLayer();
        return;
    }
    float startY = rows.size() == 1 ? kOneRowStartY : kTwoRowsStartY;
    // Three or more rows use the large artwork, cut to the first three. Since units come last,
    // they are the first to drop out: with two currencies and four units, one unit remains.
    if (rows.size() >= kShownRows) {
        rows.resize(kShownRows);
        startY = kThreeRowsStartY;
        // The large layout has a built-in image to fall back on; the small one below keeps the
        // layout's own picture when the campaign names none.
        setBaseImage(special.largeBaseImagePath.empty() ? kLargeBaseImage : special.largeBaseImagePath);
        if (loginBase_ != nullptr) loginBase_->setPositionY(loginBase_->getPositionY() - kLargeBaseDrop);
        if (timeLabel_ != nullptr) timeLabel_->setPositionY(timeLabel_->getPositionY() + kLargeTimeRise);
    } else if (!special.smallBaseImagePath.empty()) {
        setBaseImage(special.smallBaseImagePath);
    }
    showRows(rows, startY);

    if (loginTitle_ == nullptr || loginBase_ == nullptr) return;
    if (!special.titleImagePath.empty()) {
        if (engine::Sprite* title = kiv::createSprite(special.titleImagePath)) {
            loginTitle_->setSpriteFrame(title->getSpriteFrame());
        }
    }
    // Worked out after setBaseImage, as a new image can change the base's height. With a base 400
    // high and a title 51 high, top is 342 and the title goes to 342 + 25.5, cut to 367 so that it
    // sits on a whole unit.
    const int top = static_cast<int>(loginBase_->getContentSize().height - kTitleTopMargin);
    loginTitle_->setPositionY(static_cast<float>(static_cast<int>(top + loginTitle_->getContentSize().height * 0.5f)));
}

void SpecialLoginBonusLayer::setBaseImage(const std::string& path) {
    if (loginBase_ == nullptr) return;
    engine::Sprite* image = kiv::createSprite(path);
    if (image == nullptr) return;
    loginBase_->setTexture(image->getTexture());
    // The rectangle must follow the texture, because the old one described a part of the previous
    // image.
    loginBase_->setTextureRect(image->getTextureRect());
}

void SpecialLoginBonusLayer::showRows(const std::vector<LoginRewardProperty>& rows, float startY) {
    if (loginBase_ == nullptr) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LoginRewardProperty& row = rows[i];
        auto* cell = dynamic_cast<SpecialLoginBonusCell*>(kiv::createNodeFromCCB(LayoutNames::SpecialLoginBonusCell));
        // The cast also gives null when the layout's root is of another type. The rows after it
        // are then given up, while those already added stay.
        if (cell == nullptr) {
            QVLogger::log(QVLogger::Debug, "%s:%d no reward row", __PRETTY_FUNCTION__, __LINE__);
            return;
        }
        if (!row.iconPath.empty()) cell->setIcon(kiv::createSprite(row.iconPath));
        cell->setVisibleToIcon(!row.iconPath.empty());
        std::string description = row.name;
        if (row.amount > 0) {
            // Room enough for any int: "x", at most 11 characters and the terminator. An amount of
            // 500 turns ゴールド into ゴールドx500.
            char amount[24];
            std::snprintf(amount, sizeof amount, "x%d", row.amount);
            description += amount;
        }
        cell->setDescription(description);
        // Anchored at the top centre, so startY is the upper edge of the cell and rows hang down
        // from it whatever their height.
        cell->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        cell->setPosition(loginBase_->getContentSize().width / 2, startY - kRowSpacing * static_cast<float>(i));
        loginBase_->addChild(cell);
    }
}

// --- Moving on ----------------------------------------------------------------------------------

void SpecialLoginBonusLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The change of screen is handed over as the outro's callback instead of being called here, so
    // the closing animation comes first.
    outroWithCallback(this, callfunc_selector(SpecialLoginBonusLayer::transitionToNextLayer));
}

void SpecialLoginBonusLayer::transitionToNextLayer() {
    if (!daily_.present) {
        kiv::transitionTo(InfoListLayer::createInfoListLayer(LayoutNames::HomeLayer, true), LayoutNames::InfoListLayer);
        return;
    }
    // The daily screen is built and given its amounts before the transition, so it is already
    // filled when it appears.
    auto* daily = dynamic_cast<LoginBonusLayer*>(kiv::createNodeFromCCB(LayoutNames::LoginBonusLayer));
    if (daily != nullptr) daily->updateLoginBonusDataWithCoinAndFriendPoint(daily_.coin, daily_.friendPoint);
    kiv::transitionTo(daily, LayoutNames::LoginBonusLayer);
}
