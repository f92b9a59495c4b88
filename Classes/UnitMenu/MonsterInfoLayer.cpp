/*
 * Fills a unit's detail screen from a layout, and opens and closes it as a scene of its own. The
 * constructor ties layout names to member pointers, the layout reader sets them through
 * onAssignMember, and onNodeLoaded then checks them, picks the first page and starts listening for
 * touches. Only after that can setKiv write the unit's values; setSampleKiv runs setKiv first and
 * then turns the result into a sample card. Opening switches event input off and
 * onEnterTransitionDidFinish switches it on again. touchListener_ doubles as the open flag:
 * closing clears it, so a second close does nothing.
 */
#include "Classes/UnitMenu/MonsterInfoLayer.h"

#include <cstdio>

#include "Classes/Building.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/KivEnums.h"
#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/QVScene.h"
#include "Classes/SoundNames.h"
#include "Classes/StarNode.h"
#include "Classes/UnitMenu/MonsterInfoRouletteCell.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/TransitionFade.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

// The tabs sit one step above the panels, 101 over 100, so a panel does not cover them.
constexpr int kPanelZOrder = 100;
constexpr int kTabZOrder = 101;
// Added in showPicture to the height that the particle file itself gives.
constexpr float kAuraRise = 23;
// Two units to the right and two down, in black at alpha 81 of 255, so about a third opaque.
const engine::Size kShadowOffset(2, -2);
const engine::Color4B kShadowColor(0, 0, 0, 81);

// One particle effect around the monster picture. The letter and the unit's id together select the
// particle file, and zOrder places the effect relative to the picture.
struct AuraLayer {
    const char* letter;
    int zOrder;
};
// Orders below zero draw behind the monster picture and those above zero in front of it, so a and
// b lie behind and c lies in front.
constexpr AuraLayer kAuraLayers[] = {{"a", -2}, {"b", -1}, {"c", 1}};

// The pattern must hold exactly one int conversion: "roulette%d" with 3 gives "roulette3". Text
// beyond 63 bytes is cut off, and snprintf still terminates it.
std::string format(const char* pattern, int value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Like the helpers below that take a node, it skips a null pointer, so a member the layout did not
// supply loses only its own display and the rest is still filled.
void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void setShown(engine::Node* node, bool visible) {
    if (node != nullptr) node->setVisible(visible);
}

void setBarScale(engine::Node* bar, float scale) {
    if (bar != nullptr) bar->setScaleX(scale);
}

void shadow(engine::Label* label) {
    if (label != nullptr) kiv::setShadow(label, kShadowOffset, kShadowColor);
}

// A null frame keeps the picture that the sprite already has.
void showFrame(engine::Sprite* sprite, engine::SpriteFrame* frame) {
    if (sprite != nullptr && frame != nullptr) sprite->setSpriteFrame(frame);
}

// Acts on the director's dispatcher and not on one layer, so input stops for the other screens
// too. Whoever switches it off must make sure that each way out switches it on again.
void setInputEnabled(bool enabled) { engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled); }

}  // namespace

MonsterInfoLayer* MonsterInfoLayer::create() { return engine::create<MonsterInfoLayer>(); }

// The strings are the names onAssignMember receives from the layout, so they must match it letter
// for letter. A new layout member needs a field, an entry here and a node of that name.
MonsterInfoLayer::MonsterInfoLayer() {
    members_.add("monsterSprite", monsterSprite_)
        .add("shadowSprite", shadowSprite_)
        .add("monsterInfoUpperNode", monsterInfoUpperNode_)
        .add("maxBigSprite", maxBigSprite_)
        .add("maxSmallSprite", maxSmallSprite_)
        .add("nameLabel", nameLabel_)
        .add("typeLabel", typeLabel_)
        .add("elementLabel", elementLabel_)
        .add("typeIcon", typeIcon_)
        .add("elementIcon", elementIcon_)
        .add("expBar", expBar_)
        .add("slotTab", slotTab_)
        .add("skillTab", skillTab_)
        .add("slotNode", slotNode_)
        .add("skillNode", skillNode_)
        .add("lvLabel", lvLabel_)
        .add("maxLvLabel", maxLvLabel_)
        .add("exToNextLvLabel", exToNextLvLabel_)
        .add("skillTurnLabel", skillTurnLabel_)
        .add("skillTurnMaxLabel", skillTurnMaxLabel_)
        .add("skillTurnTurnLabel", skillTurnTurnLabel_)
        .add("costLabel", costLabel_)
        .add("hpLabel", hpLabel_)
        .add("attackLabel", attackLabel_)
        .add("intelLabel", intelLabel_)
        .add("pHpLabel", pHpLabel_)
        .add("pAtkLabel", pAtkLabel_)
        .add("pIntLabel", pIntLabel_)
        .add("natureLabel", natureLabel_)
        .add("skillLabel", skillLabel_)
        .add("skillDescriptionLabel", skillDescriptionLabel_)
        .add("leaderSkillLabel", leaderSkillLabel_)
        .add("leaderSkillContentLabel", leaderSkillContentLabel_)
        .add("combinationSkillLabel", combinationSkillLabel_)
        .add("combinationSkillContentLabel", combinationSkillContentLabel_)
        .add("faceIconSample", faceIconSample_)
        .add("faceIconStatus", faceIconStatus_)
        .add("skillNodeBack", skillNodeBack_)
        .add("slotNodeBack", slotNodeBack_)
        .add("slotNodeBack2", slotNodeBack2_)
        .add("actionNode", actionNode_)
        .add("actionExpGage", actionExpGage_)
        .add("actionMaxBigSprite", actionMaxBigSprite_)
        .add("actionLvLabel", actionLvLabel_)
        .add("actiomMaxLvLabel", actiomMaxLvLabel_)
        .add("actionXpToNextLvLabel", actionXpToNextLvLabel_)
        .add("statusNode", statusNode_)
        .add("sampleStatusNode", sampleStatusNode_)
        .add("sampleHpLabel", sampleHpLabel_)
        .add("sampleAtkLabel", sampleAtkLabel_)
        .add("sampleIntLabel", sampleIntLabel_)
        .add("sampleActionMaxLabel", sampleActionMaxLabel_)
        .add("stars", stars_);
    // Adds roulette0 to roulette5, one name for each slot of the array.
    for (int i = 0; i < kRouletteCells; ++i) members_.add(format("roulette%d", i), roulette_[i]);
}

// --- Opening and closing ------------------------------------------------------------------------

MonsterInfoLayer* MonsterInfoLayer::showMonsterInfoWithKiv(kiv::Kiv* unit) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // Comes before the layout is read, so that further taps cannot open a second screen while this
    // one is made and faded in.
    setInputEnabled(false);
    // Each step runs only if the one before it succeeded, so the single test of fade covers a
    // layout that cannot be read, a root node of another type, and a scene or transition that was
    // not made.
    auto* layer = dynamic_cast<MonsterInfoLayer*>(kiv::createNodeFromCCB(LayoutNames::MonsterInfoLayer));
    QVScene* scene = layer != nullptr ? QVScene::create() : nullptr;
    engine::Scene* fade = scene != nullptr ? engine::TransitionFade::create(kFadeSeconds, scene) : nullptr;
    if (fade == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d the unit detail screen could not be made", __PRETTY_FUNCTION__,
                      __LINE__);
        // No scene will enter on this path, so onEnterTransitionDidFinish cannot give input back.
        setInputEnabled(true);
        return nullptr;
    }
    // The layout has been read by now, so the members are set. A null unit changes nothing, and
    // the screen then opens with the layout's own contents.
    layer->setKiv(unit);
    scene->addChild(layer);
    engine::Director::getInstance()->pushScene(fade);
    return layer;
}

MonsterInfoLayer* MonsterInfoLayer::showMonsterInfoFromBox(int boxIndex) {
    const std::vector<kiv::Kiv*> units = DataManager::sharedDataManager()->getPlayer()->getKivs();
    // With 5 units the positions 0 to 4 pass. The size is cast to int so that the comparison stays
    // signed. A refused position returns before input is switched off, so there is nothing to
    // undo.
    if (boxIndex < 0 || boxIndex >= static_cast<int>(units.size()) || units[boxIndex] == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no unit at %d", __PRETTY_FUNCTION__, __LINE__, boxIndex);
        return nullptr;
    }
    return showMonsterInfoWithKiv(units[boxIndex]);
}

// Goes to the named layout or pops the scene, then disables the listener and clears the pointer. A
// touch and the back key can both arrive here; without the cleared pointer the second call would
// leave another screen as well.
void MonsterInfoLayer::returnToPreviousScreen() {
    if (touchListener_ == nullptr) return;  // closed already
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, returnPoint_.c_str());
    if (!returnPoint_.empty()) {
        kiv::transitionTo(returnPoint_);
    } else {
        engine::Director::getInstance()->popScene();
    }
    // The dispatcher holds the listener, so it is only disabled here and the pointer dropped, not
    // deleted.
    touchListener_->setEnabled(false);
    touchListener_ = nullptr;
}

// Needs the layer to be inside a scene already, which is why onEnter calls it and not the
// constructor. In a scene that is not a QVScene no back key listener is registered.
void MonsterInfoLayer::registerBackKeyListener() {
    auto* scene = dynamic_cast<QVScene*>(getScene());
    if (scene == nullptr) return;
    // The this passed after the callback is the key by which onExit removes the listener again.
    scene->pushBackKeyListener(
        [this] {
            kiv::playSoundEffect(SoundNames::SE_NO, false);
            returnToPreviousScreen();
        },
        this);
}

void MonsterInfoLayer::onEnter() {
    engine::Layer::onEnter();
    registerBackKeyListener();
}

// Undoes the registration of onEnter, so that leaving and entering again does not pile up
// listeners and the scene keeps no callback into a layer that has left.
void MonsterInfoLayer::onExit() {
    if (auto* scene = dynamic_cast<QVScene*>(getScene())) scene->popBackKeyListener(this);
    engine::Layer::onExit();
}

void MonsterInfoLayer::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Ends the pause begun in showMonsterInfoWithKiv. It waits for the end of the fade, so no
    // touch can close the screen halfway through.
    setInputEnabled(true);
}

bool MonsterInfoLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // Claiming the touch is what makes onTouchEnded arrive for it.
    return true;
}

void MonsterInfoLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    // A sample card belongs to the layout around it, so a touch must not pop that scene.
    if (sample_) return;
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    returnToPreviousScreen();
}

// --- Pages and status -----------------------------------------------------------------------------

void MonsterInfoLayer::setActiveTabIndex(int index) {
    if (index != kSkillPage && index != kRoulettePage) return;
    // Just one page shows at a time, along with the tab that leads to the other one. For
    // kSkillPage that means skillNode_ and slotTab_ are shown, while slotNode_ and skillTab_ are
    // hidden.
    const bool skillPage = index == kSkillPage;
    setShown(skillNode_, skillPage);
    setShown(slotNode_, !skillPage);
    if (skillTab_ != nullptr) {
        // The hidden tab is disabled as well, so it cannot react to touches while it is out of
        // sight.
        skillTab_->setEnabled(!skillPage);
        skillTab_->setVisible(!skillPage);
    }
    if (slotTab_ != nullptr) {
        slotTab_->setEnabled(skillPage);
        slotTab_->setVisible(skillPage);
    }
}

void MonsterInfoLayer::onSkillTabTapped(engine::Ref*, engine::Control::EventType) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    setActiveTabIndex(kSkillPage);
}

void MonsterInfoLayer::onSlotTabTapped(engine::Ref*, engine::Control::EventType) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    setActiveTabIndex(kRoulettePage);
}

void MonsterInfoLayer::setPlusStatusVisible(bool visible) {
    for (engine::Label* bonus : {pHpLabel_, pAtkLabel_, pIntLabel_}) setShown(bonus, visible);
    // Worked out from the recorded base and not from the current position, so repeated calls do
    // not add up. With a base of 100 the values stand at 100 beside their bonuses and at 160
    // without them.
    const float x = visible ? statusBaseX_ : statusBaseX_ + kHiddenBonusShift;
    for (engine::Label* value : {hpLabel_, attackLabel_, intelLabel_}) {
        if (value != nullptr) value->setPositionX(x);
    }
}

// --- Filling ---------------------------------------------------------------------------------------

void MonsterInfoLayer::setKiv(kiv::Kiv* unit) {
    if (unit == nullptr) return;
    setText(nameLabel_, unit->getName());
    // At the maximum level the big marker takes the place of the level number. A level above the
    // maximum counts as the maximum too.
    const bool atMaxLevel = unit->lv >= unit->getMaxLv();
    setText(lvLabel_, unit->getLvStringWithOutLv());
    setShown(maxBigSprite_, atMaxLevel);
    setShown(lvLabel_, !atMaxLevel);
    sample_ = false;
    setShown(statusNode_, true);
    // These parts belong to the sample card alone; setSampleKiv brings them back after this method
    // has run.
    for (engine::Node* sampleOnly : {sampleStatusNode_, slotNodeBack2_, sampleActionMaxLabel_}) {
        setShown(sampleOnly, false);
    }
    showParameters(*unit);
    showPicture(*unit);
    showExperience(*unit);
    showActionLevel(*unit);
    for (int i = 0; i < kRouletteCells; ++i) {
        // The false selects the unit-menu backgrounds instead of the battle ones.
        if (roulette_[i] != nullptr) roulette_[i]->setAction(unit->getAction(i), false);
    }
    showSkills(*unit);
    if (stars_ != nullptr) {
        stars_->setCurrent(unit->getRarity());
        stars_->setMax(unit->getMaxRarity());
    }
    showTypeAndElement(*unit);
    QVLogger::log(QVLogger::Debug, "%s:%d leaderSkill:%s description:%s rarity:%d maxRarity:%d", __PRETTY_FUNCTION__,
                  __LINE__, unit->getLeaderSkill().name.c_str(), unit->getLeaderSkill().description.c_str(),
                  unit->getRarity(), unit->getMaxRarity());
}

void MonsterInfoLayer::showParameters(const kiv::Kiv& unit) {
    const Building::Table buildings = DataManager::sharedDataManager()->getPlayer()->team->getBuildingMap();
    // An empty table gives the value without any building. The bonus is the difference between the
    // two results: 1100 with the buildings and 1000 without them shows as (+100).
    const Building::Table none;
    setText(maxLvLabel_, format("(最大Lv.%d)", unit.getMaxLv()));
    setText(costLabel_, std::to_string(unit.getCost()));
    setText(hpLabel_, std::to_string(unit.hp));
    setText(attackLabel_, std::to_string(unit.attack));
    setText(intelLabel_, std::to_string(unit.intelligence));
    setText(natureLabel_, unit.getNatureName());
    setText(pHpLabel_, format("(+%d)", unit.getRevisedHP(buildings) - unit.getRevisedHP(none)));
    setText(pAtkLabel_, format("(+%d)", unit.getRevisedAttackValue(buildings) - unit.getRevisedAttackValue(none)));
    setText(pIntLabel_, format("(+%d)", unit.getRevisedIntelligence(buildings) - unit.getRevisedIntelligence(none)));
}

void MonsterInfoLayer::showPicture(const kiv::Kiv& unit) {
    // One frame serves both face icons, the one of the sample card and the one of the full status.
    engine::SpriteFrame* face = unit.createSquareIconSpriteFrame();
    showFrame(faceIconSample_, face);
    showFrame(faceIconStatus_, face);
    showFrame(shadowSprite_, kiv::getHomeShadowSpriteFrame(unit.getSize()));
    if (monsterSprite_ == nullptr) return;
    showFrame(monsterSprite_, kiv::getSpriteFrameForHome(unit.getId()));
    // Clears earlier auras, and with them any other child of the sprite, before the new ones are
    // added.
    monsterSprite_->removeAllChildren();
    for (const AuraLayer& layer : kAuraLayers) {
        engine::ParticleSystem* aura = kiv::createParticleFromFile(kiv::auraParticlePath(unit.getId(), layer.letter));
        // Centred on the picture's width, while the height keeps the particle file's own value
        // plus kAuraRise.
        aura->setPosition(monsterSprite_->getContentSize().width / 2, aura->getPosition().y + kAuraRise);
        monsterSprite_->addChild(aura, layer.zOrder);
    }
}

void MonsterInfoLayer::showExperience(const kiv::Kiv& unit) {
    // Returning here means that experience is never asked for a level beyond the maximum.
    if (unit.lv >= unit.getMaxLv()) {
        setText(exToNextLvLabel_, "0");
        setBarScale(expBar_, 1.0f);
        return;
    }
    // Both are totals counted from the start, like unit.exp. If the current level begins at 100,
    // the next at 300 and the unit has 150, the label shows 150 still to go and the bar is scaled
    // to 50 / 200 = 0.25.
    const int next = unit.lvToExp(unit.lv + 1);
    const int current = unit.lvToExp(unit.lv);
    setText(exToNextLvLabel_, std::to_string(next - unit.exp));
    // A growth curve without steps leaves the bar empty rather than dividing by zero.
    const float span = static_cast<float>(next - current);
    setBarScale(expBar_, span > 0 ? static_cast<float>(unit.exp - current) / span : 0.0f);
}

void MonsterInfoLayer::showActionLevel(const kiv::Kiv& unit) {
    const int maxActionLv = unit.getMaxActionLv();
    // Without action levels there is nothing to count: a dash, no maximum, no marker and an empty
    // gauge.
    if (maxActionLv <= 0) {
        setText(actionLvLabel_, "-");
        setText(actiomMaxLvLabel_, "");
        setShown(actionMaxBigSprite_, false);
        setBarScale(actionExpGage_, 0.0f);
        return;
    }
    setText(actiomMaxLvLabel_, format("(最大Lv.%d)", maxActionLv));
    setText(actionLvLabel_, format("%d", unit.actionLv));
    // At level 2 of 3 the number shows, with the remaining experience and a partial gauge. At 3 of
    // 3 the marker replaces the number, the remainder reads 0 and the gauge is full.
    const bool belowMax = unit.actionLv < maxActionLv;
    setShown(actionLvLabel_, belowMax);
    setShown(actionMaxBigSprite_, !belowMax);
    setText(actionXpToNextLvLabel_, belowMax ? format("%d", unit.calcActionXpForNextLv()) : "0");
    setBarScale(actionExpGage_, belowMax ? unit.calcActionXpPerNextLv() : 1.0f);
}

void MonsterInfoLayer::showSkills(const kiv::Kiv& unit) {
    // These defaults stay for a unit whose skill has a cooldown of 0: dashes for level and turns,
    // and no maximum.
    std::string level = " -";
    std::string maximum;
    std::string turns = " -";
    if (unit.getSkill().cooldown != 0) {
        level = unit.getSkillStringWithOutLv();
        turns = format("%d", unit.getSkillCooldownTurn());
        maximum = format("（最大Lv.%d）", unit.getMaxSkillLv());
        const bool atMax = unit.getSkillLv() >= unit.getMaxSkillLv();
        // The small marker and the level label exclude each other: at level 5 of 5 the marker
        // shows and the label is hidden, although it still receives its text below.
        setShown(maxSmallSprite_, atMax);
        setShown(skillTurnLabel_, !atMax);
    } else if (unit.getMaxSkillLv() == 0) {
        setShown(maxSmallSprite_, false);
        setShown(skillTurnLabel_, true);
    }
    setText(skillLabel_, unit.getSkillNameOrNothing());
    setText(skillTurnLabel_, level);
    setText(skillTurnMaxLabel_, maximum);
    setText(skillTurnTurnLabel_, turns);
    setText(skillDescriptionLabel_, unit.getSkill().description);
    setText(leaderSkillLabel_, unit.getLeaderSkillNameOrNothing());
    setText(leaderSkillContentLabel_, unit.getLeaderSkill().description);
    setText(combinationSkillLabel_, unit.getCombinationSkill().name);
    setText(combinationSkillContentLabel_, unit.getCombinationSkill().description);
}

// Adds the icons as new children without removing earlier ones, so filling the same layer twice
// would stack them. This is a reason for setKiv to run once per layer.
void MonsterInfoLayer::showTypeAndElement(const kiv::Kiv& unit) {
    setText(typeLabel_, unit.getTypeString());
    if (engine::Sprite* icon = kiv::getTypeIcon(unit.getType()); icon != nullptr && typeIcon_ != nullptr) {
        typeIcon_->addChild(icon);
    }
    setText(elementLabel_, unit.getElementString());
    if (engine::Sprite* icon = kiv::getElementIcon(unit.getElement()); icon != nullptr && elementIcon_ != nullptr) {
        // Centres the icon on the point where it is placed in elementIcon_.
        icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        elementIcon_->addChild(icon);
    }
}

void MonsterInfoLayer::setSampleKiv(kiv::Kiv* unit) {
    if (unit == nullptr) return;
    // Must come first: setKiv clears sample_ and sets the visibility of several nodes that are
    // changed below.
    setKiv(unit);
    sample_ = true;
    setShown(sampleStatusNode_, true);
    for (engine::Node* hidden : {statusNode_, skillNodeBack_, actionNode_, slotNodeBack_}) setShown(hidden, false);
    // showSkills may just have shown this label, so it is hidden after the filling.
    setShown(skillTurnLabel_, false);
    setShown(slotNodeBack2_, true);
    const int maxActionLv = unit->getMaxActionLv();
    // The test for at least 1 keeps the marker away from units without action levels, where 0 >= 0
    // would otherwise pass. Level 3 of 3 shows it, 2 of 3 does not.
    setShown(sampleActionMaxLabel_, maxActionLv >= 1 && unit->actionLv >= maxActionLv);
    setText(sampleHpLabel_, std::to_string(unit->hp));
    setText(sampleAtkLabel_, std::to_string(unit->attack));
    setText(sampleIntLabel_, std::to_string(unit->intelligence));
    for (engine::ControlButton* tab : {slotTab_, skillTab_}) {
        if (tab != nullptr) tab->setPositionY(kSampleTabY);
    }
}

// --- Layout binding ----------------------------------------------------------------------------------

bool MonsterInfoLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Names meant for another target are refused before the binder sees them.
    return target == this && members_.assign(memberName, node);
}

// Turns a selector name of the layout into a call on this layer. An unknown name or another target
// gives an empty function. The callbacks hold a bare this, so they are valid only as long as the
// layer lives.
std::function<void(engine::Ref*, engine::Control::EventType)> MonsterInfoLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onSlotTabTapped") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onSlotTabTapped(sender, event); };
    }
    if (name == "onSkillTabTapped") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onSkillTabTapped(sender, event); };
    }
    return {};
}

void MonsterInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // The checks come after the reader has assigned the members. The code below still tests each
    // pointer, so it copes with members that are null.
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    for (engine::Label* label : {hpLabel_, attackLabel_, intelLabel_, sampleHpLabel_, sampleAtkLabel_, sampleIntLabel_}) {
        shadow(label);
    }
    for (engine::Node* panel : {monsterInfoUpperNode_, skillNode_, slotNode_}) {
        if (panel != nullptr) panel->setLocalZOrder(kPanelZOrder);
    }
    for (engine::Node* tab : {static_cast<engine::Node*>(skillTab_), static_cast<engine::Node*>(slotTab_)}) {
        if (tab != nullptr) tab->setLocalZOrder(kTabZOrder);
    }
    // Sets a defined start, whatever visibility the layout gave to the pages and tabs.
    setActiveTabIndex(kSkillPage);
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    // Without swallowing, a touch claimed by this layer still reaches the listeners that come
    // after it.
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // Scene graph priority ties the listener to this layer's place in the drawing order and lets
    // the dispatcher hold it, so touchListener_ is a plain pointer.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    // Recorded before setPlusStatusVisible can move the labels. That method gives all three values
    // this one x, so the layout should place them in one column.
    if (hpLabel_ != nullptr) statusBaseX_ = hpLabel_->getPositionX();
}
