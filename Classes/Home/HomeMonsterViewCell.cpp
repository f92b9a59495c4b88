/*
 * Stacks a unit's figure from child nodes in a fixed drawing order. The stack is built once in
 * init; addParticle and removeParticle then only fill and empty the aura holders, so an aura can
 * come and go without touching shadow or body.
 */
#include "Classes/Home/HomeMonsterViewCell.h"

#include <string>

#include "Classes/Kiv.h"
#include "Classes/KivEnums.h"
#include "Classes/KivImages.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"

namespace {

const char kAuraLetters[] = {'a', 'b', 'c'};
// One index links letter, order and holder, so the two tables and holders_ must keep the same
// length. The body's order 3 falls between 2 and 4.
const int kAuraZOrders[] = {1, 2, 4};
const engine::Vec2 kAuraPosition(0, 45);
const engine::Vec2 kShadowPosition(0, 55);
constexpr float kBodyY = 22;
constexpr int kBodyZOrder = 3;

}  // namespace

HomeMonsterViewCell* HomeMonsterViewCell::createWithKiv(kiv::Kiv* unit) {
    return engine::create<HomeMonsterViewCell>(unit);
}

HomeMonsterViewCell::~HomeMonsterViewCell() {
    if (unit_ != nullptr) unit_->release();
}

bool HomeMonsterViewCell::init(kiv::Kiv* unit) {
    // Fails before anything is retained, so the destructor finds unit_ null and releases nothing.
    if (!Node::init() || unit == nullptr) return false;
    unit->retain();
    unit_ = unit;
    if (engine::SpriteFrame* frame = kiv::getHomeShadowSpriteFrame(unit->masterData->size)) {
        engine::Sprite* shadow = engine::Sprite::createWithSpriteFrame(frame);
        shadow->setAnchorPoint(engine::Vec2(0.5f, 0));
        shadow->setPosition(kShadowPosition);
        addChild(shadow, 0);
    }
    for (std::size_t i = 0; i < std::size(holders_); ++i) {
        holders_[i] = engine::Node::create();
        holders_[i]->setPosition(kAuraPosition);
        addChild(holders_[i], kAuraZOrders[i]);
    }
    // Shadow and body are both optional: without a body, init still succeeds but the content size
    // isn't set.
    if (engine::Sprite* body = unit->createBodySpriteForHome()) {
        body->setAnchorPoint(engine::Vec2(0.5f, 0));
        body->setPositionY(kBodyY);
        addChild(body, kBodyZOrder);
        setContentSize(body->getContentSize());
    }
    return true;
}

engine::Node* HomeMonsterViewCell::getAuraHolder(char letter) const {
    for (std::size_t i = 0; i < std::size(holders_); ++i) {
        if (kAuraLetters[i] == letter) return holders_[i];
    }
    return nullptr;
}

void HomeMonsterViewCell::addParticle(kiv::Kiv* unit) {
    removeParticle();
    if (unit == nullptr) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (std::size_t i = 0; i < std::size(holders_); ++i) {
        const std::string path = kiv::auraParticlePath(unit->getId(), std::string(1, kAuraLetters[i]));
        // A letter without a file leaves its holder empty, so a unit can show fewer than three
        // particles.
        if (!path.empty() && files->isFileExist(path)) holders_[i]->addChild(kiv::createParticleFromFile(path));
    }
}

void HomeMonsterViewCell::removeParticle() {
    // Only the children go; the holders stay for the next addParticle.
    for (engine::Node* holder : holders_) holder->removeAllChildren();
}
