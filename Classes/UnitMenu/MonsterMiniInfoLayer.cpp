/*
 * Fills a small popup with one unit's figures and turns touches on it into delegate calls.
 * setKivIndex looks the unit up in the player's box and passes it to setKiv, which writes the
 * labels and leaves the skill part to showSkill. A touch outside the body plays the outro and then
 * reports back, while holding the face icon asks for details. The hold depends on longPressing_,
 * which the touch handlers and the timer callback share. The popup stays visible until someone
 * else hides it.
 */
#include "Classes/UnitMenu/MonsterMiniInfoLayer.h"

#include <cstdio>

#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/StarNode.h"
#include "Classes/UnitMenu/MonsterMiniInfoLayerDelegate.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerTouchListener.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

const engine::Size kShadowOffset(2, -2);
const engine::Color4B kShadowColor(0, 0, 0, 81);

// The pattern must take exactly one int. The result is cut at 63 bytes, well above what the
// patterns used here produce.
std::string format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Accepts a null label, so a layout may leave labels out without a check at each call.
void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void setShown(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

}  // namespace

MonsterMiniInfoLayer* MonsterMiniInfoLayer::create() { return engine::create<MonsterMiniInfoLayer>(); }

MonsterMiniInfoLayer::MonsterMiniInfoLayer() {
    members_.add("nameLabel", nameLabel_)
        .add("lvLabel", lvLabel_)
        .add("maxLvLabel", maxLvLabel_)
        .add("costLabel", costLabel_)
        .add("hpLabel", hpLabel_)
        .add("attackLabel", attackLabel_)
        .add("intelLabel", intelLabel_)
        .add("skillLabel", skillLabel_)
        .add("skillTurnLabel", skillTurnLabel_)
        .add("skillTurnMaxLabel", skillTurnMaxLabel_)
        .add("skillDescriptionLabel", skillDescriptionLabel_)
        .add("spLabel", spLabel_)
        .add("maxSmallSprite", maxSmallSprite_)
        .add("maxBigSprite", maxBigSprite_)
        .add("leaderSkillNameLabel", leaderSkillNameLabel_)
        .add("leaderSkillDescriptionLabel", leaderSkillDescriptionLabel_)
        .add("okButton", okButton_)
        .add("backButton", backButton_)
        .add("faceIcon", faceIcon_)
        .add("baseNode", baseNode_)
        .add("stars", stars_);
}

void MonsterMiniInfoLayer::setKivIndex(int boxIndex) {
    const std::vector<kiv::Kiv*> units = DataManager::sharedDataManager()->getPlayer()->getKivs();
    // A bad index leaves the unit shown before, and kivIndex_, as they were.
    if (boxIndex < 0 || boxIndex >= static_cast<int>(units.size())) {
        QVLogger::log(QVLogger::Debug, "%s:%d no unit at %d", __PRETTY_FUNCTION__, __LINE__, boxIndex);
        return;
    }
    // Set here and not in setKiv, which gets a unit without its place in the box; a direct setKiv
    // call changes kivId_ alone.
    kivIndex_ = boxIndex;
    setKiv(units[static_cast<std::size_t>(boxIndex)]);
}

void MonsterMiniInfoLayer::setKiv(const kiv::Kiv* unit) {
    if (unit == nullptr) return;
    kivId_ = unit->getId();
    if (faceIcon_ != nullptr) {
        // The popup is reused for one unit after another, so the old face goes first or the
        // sprites would pile up.
        faceIcon_->removeAllChildren();
        if (engine::SpriteFrame* frame = unit->createSquareIconSpriteFrame()) {
            engine::Sprite* face = engine::Sprite::createWithSpriteFrame(frame);
            // Half of each side puts the face in the middle of its holder, given the sprite's
            // usual centre anchor.
            face->setPosition(faceIcon_->getContentSize().width / 2, faceIcon_->getContentSize().height / 2);
            faceIcon_->addChild(face);
        }
    }
    setText(nameLabel_, unit->getName());
    // The number and the big max sprite exclude each other: level 40 of 50 shows the number, 50 of
    // 50 the sprite.
    const bool atMaxLevel = unit->lv >= unit->getMaxLv();
    // At the maximum the label keeps its old text, which does no harm as the next line hides it.
    if (!atMaxLevel) setText(lvLabel_, unit->getLvStringWithOutLv());
    setShown(lvLabel_, !atMaxLevel);
    setShown(maxBigSprite_, atMaxLevel);
    setText(maxLvLabel_, format("(最大Lv.%d)", unit->getMaxLv()));
    setText(costLabel_, std::to_string(unit->getCost()));
    setText(hpLabel_, std::to_string(unit->hp));
    setText(attackLabel_, std::to_string(unit->attack));
    setText(intelLabel_, std::to_string(unit->intelligence));
    showSkill(*unit);
    setText(leaderSkillNameLabel_, unit->getLeaderSkillNameOrNothing());
    setText(leaderSkillDescriptionLabel_, unit->getLeaderSkill().description);
    if (stars_ != nullptr) {
        stars_->setCurrent(unit->getRarity());
        stars_->setMax(unit->getMaxRarity());
    }
    QVLogger::log(QVLogger::Debug, "%s:%d rarity:%d maxRank:%d skill:%s description:%s", __PRETTY_FUNCTION__,
                  __LINE__, unit->getRarity(), unit->getMaxRarity(), unit->getLeaderSkill().name.c_str(),
                  unit->getLeaderSkill().description.c_str());
}

void MonsterMiniInfoLayer::showSkill(const kiv::Kiv& unit) {
    // A cooldown below 1 stands for having no skill. The texts are emptied because the previous
    // unit's would otherwise remain.
    if (unit.getSkill().cooldown < 1) {
        setShown(maxSmallSprite_, false);
        // Shown explicitly because the previous unit may have had its skill at the maximum, which
        // hides this label.
        setShown(skillTurnLabel_, true);
        setText(skillTurnLabel_, " -");
        setText(skillLabel_, "なし");
        setText(skillTurnMaxLabel_, "");
        setText(skillDescriptionLabel_, "");
        return;
    }
    setText(skillLabel_, unit.getSkill().name);
    setText(skillTurnLabel_, format("%d", unit.getSkillLv()));
    setText(skillTurnMaxLabel_, format("（最大Lv.%d）", unit.getMaxSkillLv()));
    setText(skillDescriptionLabel_, unit.getSkill().description);
    // Same rule as for the level: skill level 3 of 5 shows the number, 5 of 5 the small max
    // sprite. Both nodes are set each time, so nothing carries over from the last unit.
    const bool atMax = unit.getSkillLv() >= unit.getMaxSkillLv();
    setShown(skillTurnLabel_, !atMax);
    setShown(maxSmallSprite_, atMax);
}

void MonsterMiniInfoLayer::setEnableOkButton(bool enabled) {
    if (okButton_ != nullptr) okButton_->setEnabled(enabled);
}

void MonsterMiniInfoLayer::setVisible(bool visible) {
    // Passes on real changes alone, so a repeated call with the same value does not reach QVLayer.
    if (visible != isVisible()) QVLayer::setVisible(visible);
}

// --- Buttons and touches ---------------------------------------------------------------------

void MonsterMiniInfoLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    if (delegate_ != nullptr) delegate_->onOkPushed(this);
}

void MonsterMiniInfoLayer::onBackPushed(engine::Ref*, engine::Control::EventType) {
    if (delegate_ != nullptr) delegate_->onBackPushed(this);
}

void MonsterMiniInfoLayer::onDetailPushed(engine::Ref*, engine::Control::EventType) {
    if (delegate_ != nullptr) delegate_->onDetailPushed(this);
}

void MonsterMiniInfoLayer::closeInfoLayer() {
    // Reported as a press of the back button, so the delegate needs no separate case for closing
    // by an outside touch.
    if (delegate_ != nullptr) delegate_->onBackPushed(this);
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // Back to full size after the outro, so that the next opening starts from scale 1.
    if (baseNode_ != nullptr) baseNode_->setScale(1.0f);
}

bool MonsterMiniInfoLayer::isOnFace(engine::Touch* touch) const {
    return faceIcon_ != nullptr && kiv::isTouchInside(faceIcon_, touch);
}

bool MonsterMiniInfoLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A hidden popup claims nothing and leaves the touch to others.
    if (!isVisibleInTree()) return false;
    if (baseNode_ != nullptr && !kiv::isTouchInside(baseNode_, touch)) {
        // closeInfoLayer waits for the outro, so the delegate hears of the closing after the
        // animation. longPressing_ is not set on this path, so moving or releasing this touch has
        // no effect.
        animationWithCallback([this] { closeInfoLayer(); }, kOutroTimeline);
        return true;
    }
    // A touch on the body but off the face is not claimed.
    if (!isOnFace(touch)) return false;
    QVLogger::log(QVLogger::Debug, "%s:%d contains", __PRETTY_FUNCTION__, __LINE__);
    // The flag, not the timer, decides whether the hold counts. Releasing or leaving the face
    // clears it, and the timer, which is not unscheduled, then finds it false.
    longPressing_ = true;
    scheduleOnce(schedule_selector(MonsterMiniInfoLayer::longTouch), kLongPressSeconds);
    return true;
}

void MonsterMiniInfoLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // Leaving the face ends the hold for this touch; sliding back on does not revive it, as only
    // onTouchBegan sets the flag.
    if (!longPressing_ || isOnFace(touch)) return;
    QVLogger::log(QVLogger::Debug, "%s:%d move out", __PRETTY_FUNCTION__, __LINE__);
    longPressing_ = false;
}

void MonsterMiniInfoLayer::onTouchEnded(engine::Touch*, engine::Event*) { longPressing_ = false; }

// A touch taken away by the system ends the hold just as a release does.
void MonsterMiniInfoLayer::onTouchCancelled(engine::Touch*, engine::Event*) { longPressing_ = false; }

void MonsterMiniInfoLayer::longTouch(float) {
    // Reaches the same delegate call as the detail button.
    if (longPressing_ && delegate_ != nullptr) delegate_->onDetailPushed(this);
    // One hold gives one report, even if the finger stays down.
    longPressing_ = false;
}

// --- Layout binding ----------------------------------------------------------------------------

bool MonsterMiniInfoLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    // The binder is asked only about this layer's own members.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterMiniInfoLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function, here or at the end, means that this layer has no handler for the name.
    if (target != this) return {};
    if (name == "onOkPushed") return [this](engine::Ref* s, engine::Control::EventType e) { onOkPushed(s, e); };
    if (name == "onBackPushed") return [this](engine::Ref* s, engine::Control::EventType e) { onBackPushed(s, e); };
    if (name == "onDetailPushed") {
        return [this](engine::Ref* s, engine::Control::EventType e) { onDetailPushed(s, e); };
    }
    return {};
}

void MonsterMiniInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // Runs after the members were assigned, so it can tell which of the registered names are still
    // unbound.
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    for (engine::Label* label : {hpLabel_, attackLabel_, intelLabel_}) {
        // The three figures get the shadow once at load; setKiv later changes their text and does
        // not set it again.
        if (label != nullptr) kiv::setShadow(label, kShadowOffset, kShadowColor);
    }
    buttonType_ = kButtonTypeDefault;
    engine::addLayerTouchListener(this);
}
