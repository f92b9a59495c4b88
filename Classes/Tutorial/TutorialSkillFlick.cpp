/*
 * Guides the player through flicking a skill on a battle panel. An endless upward motion shows the
 * gesture until a touch begins; the touch is then forwarded to the panel while the holder follows
 * the finger, and its end or cancellation restarts the motion. The layer is also the panel's
 * delegate and passes skill uses on to selectCallback.
 */
#include "Classes/Tutorial/TutorialSkillFlick.h"

#include <algorithm>

#include "Classes/Battle/BattlePlayerLayer.h"
#include "Classes/KivUtils.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr float kCircleLift = 55;
constexpr float kArrowsAbove = 220;
constexpr float kArrowSpriteShift = 40;
constexpr float kArrowSpriteHeightDivisor = 1.15f;

}  // namespace

TutorialSkillFlick::TutorialSkillFlick(BattlePlayerLayer* guided) : panel(guided) {
    engine::Layer::init();
    // Without a panel nothing is built, so holder stays null, and the other methods test for that.
    if (panel == nullptr) return;
    // Keeps the panel alive for the forwarded touches; the destructor gives this reference back.
    panel->retain();
    const float width = panel->getContentSize().width;
    holder = engine::Node::create();
    holder->setPosition(0, panel->getPositionY());
    holder->setContentSize(engine::Size(width, kHolderHeight));
    const engine::Size holderSize = holder->getContentSize();
    if (engine::SamNode* circle = kiv::createSuperAnimNodeFromFile(kCircle, 0)) {
        // Half the lift counts, so the circle sits 27.5 above the holder's middle.
        circle->setPosition(holderSize.width * 0.5f, (holderSize.height + kCircleLift) * 0.5f);
        holder->addChild(circle, 1);
        circle->playSection("motion_start", true);
    }
    arrows = kiv::createSuperAnimNodeFromFile(kArrows, 0);
    if (arrows != nullptr) {
        arrows->setPosition(width * 0.5f, holder->getPositionY() + kArrowsAbove);
        addChild(arrows, 2);
        arrows->playSection("motion_start", true);
    }
    addChild(holder, 0);
    arrowSprite = kiv::createSprite(kArrowImage);
    // An empty sprite stands in when the image cannot be loaded, so later code uses arrowSprite
    // without a null test once holder exists.
    if (arrowSprite == nullptr) arrowSprite = engine::Sprite::create();
    arrowSprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    arrowSprite->setRotation(180);
    // For a panel 640 wide, x is 320 + 40 = 360; y lies at about 87% of the holder's height.
    arrowStart = engine::Vec2(holderSize.width * 0.5f + kArrowSpriteShift, holderSize.height / kArrowSpriteHeightDivisor);
    arrowSprite->setPosition(arrowStart);
    addChild(arrowSprite, 3);
    // The resting height and the upper limit of a drag, one holder height apart.
    baseY = holder->getPositionY();
    maxY = baseY + kHolderHeight;

    touchListener = engine::EventListenerTouchOneByOne::create();
    // Touches taken here do not go on to listeners behind, so the panel gets them through the
    // forwarding below.
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    touchListener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    panel->setDelegate(this);
    animate();
}

TutorialSkillFlick::~TutorialSkillFlick() {
    // The listener's lambdas hold a bare this and must not outlive the layer.
    if (touchListener != nullptr) getEventDispatcher()->removeEventListener(touchListener);
    if (panel != nullptr) panel->release();
}

// Adds actions without stopping running ones, so endAnimate has to come before each restart;
// onTouchBegan sees to that.
void TutorialSkillFlick::animate() {
    if (holder == nullptr) return;
    // The holder rises by kMoveUp, jumps back to baseY and starts over.
    holder->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(kMoveSeconds, engine::Vec2(holder->getPositionX(), baseY + kMoveUp)),
        engine::Place::create(engine::Vec2(holder->getPositionX(), baseY)))));
    arrowSprite->setVisible(true);
    // MoveBy is relative, so the jump back to arrowStart keeps the sprite from climbing further
    // with each round.
    arrowSprite->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(kMoveSeconds, engine::Vec2(0, kMoveUp)), engine::Place::create(arrowStart))));
}

void TutorialSkillFlick::endAnimate() {
    if (holder == nullptr) return;
    holder->stopAllActions();
    // Stopping can leave the holder halfway up, so it is put back before a drag starts from there.
    holder->setPositionY(baseY);
    arrowSprite->stopAllActions();
    arrowSprite->setPosition(arrowStart);
    arrowSprite->setVisible(false);
}

void TutorialSkillFlick::selectHand(int handSlot, bool useSkill) {
    // A selection without a skill is dropped, and so is one made while no callback is set.
    if (useSkill && selectCallback) selectCallback(handSlot, true);
}

bool TutorialSkillFlick::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The motion must stop first, or its actions would keep overwriting the position that the drag
    // sets.
    endAnimate();
    if (arrows != nullptr) arrows->setVisible(false);
    if (panel != nullptr) panel->onTouchBegan(touch, event);
    // Claims the touch, so its moves and its end arrive here as well.
    return true;
}

void TutorialSkillFlick::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (panel == nullptr) return;
    panel->onTouchMoved(touch, event);
    // The panel handles the move first, since that may be what switches its skill mode on; until
    // then the holder stays still.
    if (holder == nullptr || !panel->isSkillInvokeMode()) return;
    const float dy = touch->getLocation().y - touch->getPreviousLocation().y;
    // Follows the finger vertically within the limits: with baseY 100, a holder at 105 moved by
    // -20 would reach 85 and stops at 100.
    holder->setPositionY(std::clamp(holder->getPositionY() + dy, baseY, maxY));
}

void TutorialSkillFlick::backToRest() {
    if (arrows != nullptr) arrows->setVisible(true);
    if (holder != nullptr) holder->setPositionY(baseY);
    animate();
}

void TutorialSkillFlick::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // The guide is back at rest before the panel handles the release, so a callback run from there
    // finds it reset.
    backToRest();
    if (panel != nullptr) panel->onTouchEnded(touch, event);
}

void TutorialSkillFlick::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // A cancelled touch resets the guide like a finished one, but the panel is told of the
    // cancellation.
    backToRest();
    if (panel != nullptr) panel->onTouchCancelled(touch, event);
}
