/*
 * Turns reward data into lines built from a layout node: one per reward of a group, or a single
 * one for a received item. Both ways set the content size first, then fit the background to it,
 * then place the lines around the origin. They share updateRowLabelAndIcon, which picks text and
 * icon by kind. A label or icon missing from the layout is skipped.
 */
#include "Classes/Raid/RaidRewardCell.h"

#include <string>

#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "Classes/Raid/RaidText.h"
#include "engine/base/Create.h"
#include "engine/core/LayerColor.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kHeaderFormat = "%d回クリア：";
constexpr const char* kReceivedHeader = "報酬獲得：";
const engine::Color4B kBackgroundColor(255, 255, 255, 128);
const engine::Color4B kBlackText(0, 0, 0, 255);
const engine::Color4B kGreyText(128, 128, 128, 255);
const engine::Color3B kGreyTint(128, 128, 128);

// For a unit the value is the id of a master data record, whose name is shown; for the other kinds
// it is the amount.
std::string textOf(int kind, int value) {
    switch (kind) {
        case RaidRewardCell::Gold: return Raid::withNumber("%dゴールド", value);
        case RaidRewardCell::FriendPoint: return Raid::withNumber("%d友情ポイント", value);
        case RaidRewardCell::RareStone: return Raid::withNumber("レアストーン%d個", value);
        case RaidRewardCell::GuildMaterial: return Raid::withNumber("%dギルド資材", value);
        case RaidRewardCell::Unit: return kiv::KivMasterDataManager::recordOf(value).name.str();
        default: return "";
    }
}

// Null when the tag is missing or the child is no Label; setText, colourText and showNode accept
// that. The node itself must not be null.
engine::Label* labelOf(engine::Node* node, int tag) { return dynamic_cast<engine::Label*>(node->getChildByTag(tag)); }

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void colourText(engine::Label* label, const engine::Color4B& color) {
    if (label != nullptr) label->setTextColor(color);
}

void showNode(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

RaidRewardCell* RaidRewardCell::create(const std::vector<kiv::RaidReward>& rewards) {
    auto* cell = engine::create<RaidRewardCell>();
    if (cell != nullptr) cell->setRewards(rewards);
    return cell;
}

RaidRewardCell* RaidRewardCell::create(int kind, int value) {
    auto* cell = engine::create<RaidRewardCell>();
    if (cell != nullptr) cell->setReceived(kind, value);
    return cell;
}

engine::Node* RaidRewardCell::loadRewardNode() {
    engine::Node* node = kiv::createNodeFromCCB(LayoutNames::RaidRewardCell);
    if (node == nullptr) QVLogger::log(QVLogger::Debug, "%s:%d no reward node", __PRETTY_FUNCTION__, __LINE__);
    return node;
}

void RaidRewardCell::setRewards(const std::vector<kiv::RaidReward>& rewards) {
    rewards_ = rewards;
    const float height = kLineHeight * static_cast<float>(rewards.size());
    setContentSize(engine::Size(kWidth, height));
    updateBackground();
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        engine::Node* node = createRaidRewardNode(rewards[i], i == 0);
        // Lines added so far stay, and the size still counts all the rewards.
        if (node == nullptr) return;
        // Lines run downwards from the top edge, each placed by its middle. Three rewards give a
        // height of 132 and the positions 44, 0 and -44.
        node->setPosition(0, height / 2 - kLineHeight * static_cast<float>(i) - kLineHeight / 2);
        addChild(node);
    }
}

void RaidRewardCell::setReceived(int kind, int value) {
    setContentSize(engine::Size(kWidth, kLineHeight));
    updateBackground();
    engine::Node* node = loadRewardNode();
    if (node == nullptr) return;
    updateRowLabelAndIcon(node, kind, value);
    engine::Label* header = labelOf(node, kHeaderTag);
    setText(header, kReceivedHeader);
    showNode(header, true);
    showNode(node->getChildByTag(kReceivedMarkTag), true);
    node->setPosition(0, 0);
    addChild(node);
}

void RaidRewardCell::updateBackground() {
    // Made once and then only resized; the z-order of -1 keeps it behind the lines.
    if (background_ == nullptr) {
        background_ = engine::LayerColor::create(kBackgroundColor);
        if (background_ == nullptr) return;
        addChild(background_, -1);
    }
    const engine::Size size = getContentSize();
    background_->setContentSize(size);
    // Shifted by half the size to lie around the cell's origin: a 640 by 132 cell puts it at
    // (-320, -66).
    background_->setPosition(-size.width / 2, -size.height / 2);
}

engine::Node* RaidRewardCell::createRaidRewardNode(const kiv::RaidReward& reward, bool firstRow) {
    engine::Node* node = loadRewardNode();
    if (node == nullptr) return nullptr;
    engine::Label* header = labelOf(node, kHeaderTag);
    // The rewards of a group share one header, so the clear count and the received mark are taken
    // from the first reward alone.
    showNode(header, firstRow);
    showNode(node->getChildByTag(kReceivedMarkTag), firstRow && reward.state == kiv::RaidReward::kReceivedState);
    if (firstRow) setText(header, Raid::withNumber(kHeaderFormat, reward.clearCount));
    const bool unreached = reward.state == 0;
    const engine::Color4B& text = unreached ? kGreyText : kBlackText;
    colourText(labelOf(node, kTextTag), text);
    colourText(header, text);
    // The tint reaches the icons through the colour cascade that updateRowLabelAndIcon turns on
    // for the group.
    if (engine::Node* icons = node->getChildByTag(kIconGroupTag)) icons->setColor(unreached ? kGreyTint : engine::Color3B::WHITE);
    updateRowLabelAndIcon(node, kindOf(reward), reward.value);
    return node;
}

void RaidRewardCell::updateRowLabelAndIcon(engine::Node* node, int kind, int value) {
    if (node == nullptr) return;
    if (engine::Node* icons = node->getChildByTag(kIconGroupTag)) {
        icons->setCascadeColorEnabled(true);
        // The icons' tags equal the kinds 1 to 5, so kind 3 shows the child with tag 3 and hides
        // the other four. A kind outside the range hides them all.
        for (int shown = Gold; shown <= Unit; ++shown) showNode(icons->getChildByTag(shown), shown == kind);
    }
    setText(labelOf(node, kTextTag), textOf(kind, value));
}
