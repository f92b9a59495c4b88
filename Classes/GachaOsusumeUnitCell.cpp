/*
 * Shows one recommended unit as a card that flips between its roulette and its skill names. init()
 * registers the layout's member names, the layout reader then fills the fields through
 * onAssignMember(), and onNodeLoaded() checks them and starts listening for touches. After that
 * setKivData() copies a unit's values into whatever nodes the layout supplied. The fields are null
 * until the layout is read, so the methods test them before use, and data set earlier would not
 * reach the labels.
 */
#include "Classes/GachaOsusumeUnitCell.h"

#include "Classes/Gacha/GachaOsusumeRouletteCell.h"
#include "Classes/Kiv.h"
#include "Classes/KivEnums.h"
#include "Classes/KivImages.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivSound.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/StarNode.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kFallbackPicture = "recommended_0.png";

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

// Borrows the picture of another sprite without adding that sprite to the card. If the source is
// null or has no frame, the target keeps the frame it has.
void takeFrameOf(engine::Sprite* target, engine::Sprite* source) {
    if (target != nullptr && source != nullptr && source->getSpriteFrame() != nullptr) {
        target->setSpriteFrame(source->getSpriteFrame());
    }
}

}  // namespace

GachaOsusumeUnitCell* GachaOsusumeUnitCell::create() { return engine::create<GachaOsusumeUnitCell>(); }

bool GachaOsusumeUnitCell::init() {
    if (!PagingContentLayer::init()) return false;
    // onAssignMember() looks names up in this binder, so they must be registered before the layout
    // is read. Each name has to match the layout's spelling exactly.
    members_.add("boundingRect", boundingRect_)
        .add("nameLabel", nameLabel_)
        .add("elementIcon", elementIcon_)
        .add("costLabel", costLabel_)
        .add("stars", stars_)
        .add("tempImage", tempImage_)
        .add("maxHPLabel", maxHPLabel_)
        .add("maxAttackLabel", maxAttackLabel_)
        .add("maxIntelligenceLabel", maxIntelligenceLabel_)
        .add("typeLabel", typeLabel_)
        .add("typeImage", typeImage_)
        .add("rouletteNode", rouletteNode_)
        .add("skillNode", skillNode_)
        .add("skillNameLabel", skillNameLabel_)
        .add("leaderSkillNameLabel", leaderSkillNameLabel_)
        .add("combinationSkillNameLabel", combinationSkillNameLabel_)
        .add("skillButton", skillButton_);
    for (int cell = 0; cell < kRouletteCells; ++cell) {
        // The layout names the cells roulette0 to roulette5, and the digit is the index into
        // roulette_.
        members_.add("roulette" + std::to_string(cell), roulette_[static_cast<std::size_t>(cell)]);
    }
    return true;
}

GachaOsusumeUnitCell::~GachaOsusumeUnitCell() {
    // The listener's handlers capture this, so they must not outlive the card.
    if (engine::EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->removeEventListenersForTarget(this);
}

bool GachaOsusumeUnitCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Members meant for another owner are refused, even when the name is one the binder knows.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> GachaOsusumeUnitCell::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // Both selectors are bound to this card, so the returned functions must not be called after it
    // is gone. Names or targets that do not match go to the base class.
    if (target == this && name == "skillButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { skillButtonPushed(sender, event); };
    }
    if (target == this && name == "rouletteButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { rouletteButtonPushed(sender, event); };
    }
    return engine::SelectorResolver::onResolveControlSelector(target, name);
}

void GachaOsusumeUnitCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // Runs once the reader has assigned the members, which is the earliest point at which a
    // missing one can be told from one still to come.
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch that does not begin on the skill button is declined here, so the end handler does
    // not see it. The sound therefore needs both the press and the release on the button; sliding
    // off before release stays silent.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return skillButtonHolds(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        if (skillButtonHolds(touch)) kiv::playSoundEffect(SoundNames::SE_YES, false);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool GachaOsusumeUnitCell::skillButtonHolds(engine::Touch* touch) const {
    if (skillButton_ == nullptr || skillButton_->getParent() == nullptr) return false;
    // A bounding box is expressed in the parent's space, so the touch is converted to that space
    // and not to the button's own.
    const engine::Vec2 point = skillButton_->getParent()->convertToNodeSpace(touch->getLocation());
    return skillButton_->getBoundingBox().containsPoint(point);
}

engine::Rect GachaOsusumeUnitCell::getBoundingRect() const {
    // Without the layout's node the box is empty, with zero size at the origin.
    return boundingRect_ != nullptr ? boundingRect_->getBoundingBox() : engine::Rect();
}

void GachaOsusumeUnitCell::rouletteButtonPushed(engine::Ref*, engine::Control::EventType) {
    // This and skillButtonPushed() set both nodes outright instead of toggling them, so pressing
    // the same button twice leaves the same side showing.
    if (skillNode_ != nullptr) skillNode_->setVisible(false);
    if (rouletteNode_ != nullptr) rouletteNode_->setVisible(true);
}

void GachaOsusumeUnitCell::skillButtonPushed(engine::Ref*, engine::Control::EventType) {
    if (rouletteNode_ != nullptr) rouletteNode_->setVisible(false);
    if (skillNode_ != nullptr) skillNode_->setVisible(true);
}

// --- Filling the card -------------------------------------------------------------------------

void GachaOsusumeUnitCell::setStars(const kiv::Kiv* unit) {
    if (stars_ == nullptr || unit == nullptr) return;
    // A unit at rarity 4 that can reach 6 is passed on as a maximum of 6 with 4 current.
    stars_->setMax(unit->getMaxRarity());
    stars_->setCurrent(unit->getRarity());
}

void GachaOsusumeUnitCell::setKivData(const kiv::Kiv* unit) {
    // A null unit leaves the card showing what it showed before.
    if (unit == nullptr) return;
    setText(nameLabel_, unit->getName().str());
    setStars(unit);
    // The maximum parameters and the cost are looked up in the master data by the unit's id; the
    // name, type, element and skills come from the unit itself.
    const kiv::KivMasterData master = kiv::KivMasterDataManager::recordOf(unit->getId());
    setText(maxHPLabel_, std::to_string(master.maxHp));
    setText(maxAttackLabel_, std::to_string(master.maxAtk));
    setText(maxIntelligenceLabel_, std::to_string(master.maxInt));
    setText(costLabel_, std::to_string(master.cost));
    setText(typeLabel_, unit->getTypeString());
    takeFrameOf(typeImage_, kiv::getTypeIcon(unit->getType()));
    if (elementIcon_ != nullptr) {
        // When no frame is found for the element, the icon keeps its present one.
        if (engine::SpriteFrame* frame = kiv::getElementIconSpriteFrame(unit->getElement())) elementIcon_->setSpriteFrame(frame);
    }
    for (int cell = 0; cell < kRouletteCells; ++cell) {
        // Cell and action share an index, so cell 0 shows action 0 and cell 5 shows action 5.
        if (GachaOsusumeRouletteCell* shown = roulette_[static_cast<std::size_t>(cell)]) shown->setAction(unit->getAction(cell));
    }
    setText(skillNameLabel_, unit->getSkill().name.str());
    setText(leaderSkillNameLabel_, unit->getLeaderSkill().name.str());
    setText(combinationSkillNameLabel_, unit->getCombinationSkill().name.str());
    showPicture(unit->getId());
}

void GachaOsusumeUnitCell::showPicture(int masterId) {
    // Getting the fallback's name back means that the unit has no picture of its own. The image
    // node is then left as it is, and the name that was looked for is logged: for id 123,
    // recommended/recommended_123.png.
    if (kiv::getRecommendedImageName(masterId) != kFallbackPicture) {
        if (tempImage_ != nullptr) {
            if (engine::SpriteFrame* frame = kiv::getRecommendedSpriteFrame(masterId)) tempImage_->setSpriteFrame(frame);
        }
        return;
    }
    const std::string own = "recommended/recommended_" + std::to_string(masterId) + ".png";
    QVLogger::log(QVLogger::Debug, "%s is not in writable path.", own.c_str());
}
