/*
 * Keeps the deck's units as a ring of cells with one in the centre, and turns the ring by arrow,
 * drag, flick or timer. Once the layout has filled the members, onNodeLoaded builds the cells and
 * starts the touch listener and the timer. The ways to swap meet in swapMonster, which sets
 * moving_, starts both slides and fades the panel out; finishMovingCell then clears moving_ and
 * fills the panel for the new unit. While moving_ is set, arrows, timer and touches do nothing, so
 * every slide must end in finishMovingCell.
 */
#include "Classes/Home/HomeMonsterView.h"

#include <algorithm>
#include <cmath>

#include "Classes/DataManager.h"
#include "Classes/Home/HomeMonsterViewCell.h"
#include "Classes/Kiv.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/Player.h"
#include "Classes/StarNode.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/platform/Clock.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Home/HomeMonsterView";
constexpr const char* kAutoSwapKey = "checkAutoSwap";
const engine::Size kNameShadowOffset(1, -1);
const engine::Color4B kNameShadowColor(0, 0, 0, 81);

// Clamps before the cast, because converting a float outside the target's range is undefined. A
// lone unit can be dragged beyond the side point, where updateStatusAlpha passes a negative alpha;
// that gives 0. An alpha of 0.5 gives 127.
std::uint8_t opacityOf(float alpha) {
    const float value = alpha * 255;
    if (value < 1) return 0;
    if (value > 254) return 255;
    return static_cast<std::uint8_t>(value);
}

}  // namespace

HomeMonsterView* HomeMonsterView::create() { return engine::create<HomeMonsterView>(); }

// Both stamps start at the present time, so the idle period is counted from construction and not
// from zero.
HomeMonsterView::HomeMonsterView()
    : lastTouchBegan_(nowMicros()), lastMoveFinished_(nowMicros()) {
    // With a width of 640 the centre is x 320, the side points are 864 and -224 (each 544 from the
    // centre, off the screen) and the swap distance is 128.
    windowWidth_ = engine::Director::getInstance()->getWinSize().width;
    centre_ = engine::Vec2(0.5f * windowWidth_, 0);
    rightPoint_ = engine::Vec2(1.35f * windowWidth_, kSideY);
    leftPoint_ = engine::Vec2(-0.35f * windowWidth_, kSideY);
    swapDistance_ = 0.2f * windowWidth_;
}

HomeMonsterView::~HomeMonsterView() {
    // Gives back the reference taken in buildCells; the one held by the node tree is separate.
    for (HomeMonsterViewCell* cell : cells_) cell->release();
    // The listener's callbacks capture this, so they must not outlive the view. Asking only for an
    // existing director avoids creating a new one during shutdown.
    if (engine::Director* director = engine::Director::getInstanceIfCreated()) {
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

// Scaled to microseconds to match kIdleMicros and kFlickMicros, though the clock only advances in
// whole milliseconds.
std::int64_t HomeMonsterView::nowMicros() { return engine::clock::nowUnixMs() * 1000; }

// --- Layout binding -----------------------------------------------------------------------------

bool HomeMonsterView::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "statusFrame") return kiv::assignMember(statusFrame_, node);
    if (memberName == "collider") return kiv::assignMember(collider_, node);
    if (memberName == "lvLabel") return kiv::assignMember(lvLabel_, node);
    if (memberName == "attackLabel") return kiv::assignMember(attackLabel_, node);
    if (memberName == "hpLabel") return kiv::assignMember(hpLabel_, node);
    if (memberName == "intelligenceLabel") return kiv::assignMember(intelligenceLabel_, node);
    if (memberName == "monsterNameLabel") return kiv::assignMember(monsterNameLabel_, node);
    if (memberName == "leaderIcon") return kiv::assignMember(leaderIcon_, node);
    if (memberName == "arrowButtonL") return kiv::assignMember(arrowButtonL_, node);
    if (memberName == "arrowButtonR") return kiv::assignMember(arrowButtonR_, node);
    if (memberName == "stars") return kiv::assignMember(stars_, node);
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> HomeMonsterView::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function means that the name has no handler here.
    if (target != this) return {};
    if (name == "onLPushed") return [this](engine::Ref* sender, engine::Control::EventType e) { onLPushed(sender, e); };
    if (name == "onRPushed") return [this](engine::Ref* sender, engine::Control::EventType e) { onRPushed(sender, e); };
    return {};
}

void HomeMonsterView::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, statusFrame_, "statusFrame");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, collider_, "collider");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, lvLabel_, "lvLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, attackLabel_, "attackLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, hpLabel_, "hpLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, intelligenceLabel_, "intelligenceLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, monsterNameLabel_, "monsterNameLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, leaderIcon_, "leaderIcon");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, arrowButtonL_, "arrowButtonL");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, arrowButtonR_, "arrowButtonR");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, stars_, "stars");

    // The cells must exist before the status and the aura are set, as both read cells_. With an
    // empty deck, updateStatus and createParticle return without doing anything.
    buildCells();
    if (!cells_.empty()) {
        cells_[0]->setPosition(centre_);
        cells_[0]->setVisible(true);
    }
    kiv::setShadow(monsterNameLabel_, kNameShadowOffset, kNameShadowColor);
    updateStatus(0);
    createParticle();

    listener_ = engine::EventListenerTouchOneByOne::create();
    listener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);

    // Right alignment keeps the last digit in place when the numbers differ in length.
    for (engine::Label* label : {intelligenceLabel_, hpLabel_, attackLabel_}) {
        if (label != nullptr) label->setHorizontalAlignment(engine::TextHAlignment::RIGHT);
    }
    // The first check comes after 5 s, then one every 0.5 s. The timer only polls; checkAutoSwap
    // decides, so a swap can come up to about half a second after the idle period has passed.
    schedule([this](float elapsed) { checkAutoSwap(elapsed); }, kAutoSwapInterval, engine::kRepeatForever,
             kAutoSwapDelay, kAutoSwapKey);
}

void HomeMonsterView::buildCells() {
    const Player* player = DataManager::sharedDataManager()->getPlayer();
    const int deck = player->getCurrentDeckIndex();
    const Player::Deck slots = player->getDeckAtIndex(deck);
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        // A slot without a unit, or whose cell can't be made, is skipped. Cell index and deck slot
        // can therefore differ, and slots_ maps one to the other.
        kiv::Kiv* unit = player->getKivAtIndexFromDeck(static_cast<int>(slot), deck);
        HomeMonsterViewCell* cell = unit != nullptr ? HomeMonsterViewCell::createWithKiv(unit) : nullptr;
        if (cell == nullptr) continue;
        cell->retain();
        cell->setVisible(false);
        // The negative order draws the figures behind children of order 0 or more.
        addChild(cell, -1);
        cells_.push_back(cell);
        slots_.push_back(static_cast<int>(slot));
    }
    // The leader stays first; the others run from the last slot down, so that the next unit in
    // from the right is the next slot up.
    if (cells_.size() > 2) {
        // Both lists must be reversed alike, or a cell would show another unit's status. With
        // slots 0, 1 and 3 filled the order becomes 0, 3, 1; step -1 from index 0 wraps to index
        // 2, which is slot 1.
        std::reverse(cells_.begin() + 1, cells_.end());
        std::reverse(slots_.begin() + 1, slots_.end());
    }
}

HomeMonsterViewCell* HomeMonsterView::currentCell() const {
    return cells_.empty() ? nullptr : cells_[static_cast<std::size_t>(currentIndex_)];
}

// --- Status -------------------------------------------------------------------------------------

std::vector<engine::Node*> HomeMonsterView::statusNodes() const {
    // The nodes that fade together. Entries can be null, so callers test each one; the leader icon
    // and the frame are left out and keep their opacity.
    return {lvLabel_, monsterNameLabel_, attackLabel_, hpLabel_, intelligenceLabel_, stars_};
}

void HomeMonsterView::updateStatus(int cellIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(cells_.size())) return;
    const Player* player = DataManager::sharedDataManager()->getPlayer();
    const int slot = slots_[static_cast<std::size_t>(cellIndex)];
    // Looked up afresh in the player's current deck, not taken from the cell. If the slot is empty
    // by now, the panel keeps its old text.
    const kiv::Kiv* unit = player->getKivAtIndexFromDeck(slot, player->getCurrentDeckIndex());
    if (unit == nullptr) return;
    if (leaderIcon_ != nullptr) leaderIcon_->setVisible(slot == 0);
    if (lvLabel_ != nullptr) lvLabel_->setString(unit->getLvStringWithOutLv());
    if (monsterNameLabel_ != nullptr) monsterNameLabel_->setString(unit->getName());
    if (stars_ != nullptr) {
        stars_->setMax(unit->getMaxRarity());
        stars_->setCurrent(unit->getRarity());
    }
    if (attackLabel_ != nullptr) attackLabel_->setString(std::to_string(unit->attack));
    if (hpLabel_ != nullptr) hpLabel_->setString(std::to_string(unit->hp));
    if (intelligenceLabel_ != nullptr) intelligenceLabel_->setString(std::to_string(unit->intelligence));
}

void HomeMonsterView::updateStatusAlpha(float alpha) {
    for (engine::Node* node : statusNodes()) {
        if (node != nullptr) node->setOpacity(opacityOf(alpha));
    }
}

void HomeMonsterView::fadeStatus(float alpha) {
    for (engine::Node* node : statusNodes()) {
        if (node == nullptr) continue;
        // Ends a fade that is still running, so that fading out and fading in don't both set the
        // opacity.
        node->stopAllActions();
        node->runAction(engine::FadeTo::create(kMoveSeconds, opacityOf(alpha)));
    }
}

void HomeMonsterView::createParticle() {
    if (HomeMonsterViewCell* cell = currentCell()) cell->addParticle(cell->getKiv());
}

void HomeMonsterView::fadeParticle() {
    if (HomeMonsterViewCell* cell = currentCell()) cell->removeParticle();
}

// --- Swapping -----------------------------------------------------------------------------------

void HomeMonsterView::moveCell(HomeMonsterViewCell* cell, const engine::Vec2& to, float scale,
                               engine::FiniteTimeAction* then) {
    // Move and scale run side by side for the same time, and the last action starts only when both
    // are done. The time is fixed, so a longer way means a faster slide.
    cell->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::EaseSineOut::create(engine::MoveTo::create(kMoveSeconds, to)),
                              engine::EaseSineOut::create(engine::ScaleTo::create(kMoveSeconds, scale))),
        then));
}

// Doesn't test moving_ itself: the callers do so first, and a new caller must too. A false return
// leaves everything as it was.
bool HomeMonsterView::swapMonster(int step) {
    const int count = static_cast<int>(cells_.size());
    if (step == 0 || count < 2) return false;
    HomeMonsterViewCell* old = currentCell();
    moving_ = true;
    // The remainder of a negative number is negative in C++, hence the added count: with 4 cells,
    // index 0 and step -1 give -1, then 3.
    currentIndex_ = ((currentIndex_ + step) % count + count) % count;
    HomeMonsterViewCell* incoming = currentCell();
    const bool next = step < 0;

    // With two cells the incoming one is the cell that left last; a leftover Hide would make it
    // vanish in the centre.
    incoming->stopAllActions();
    incoming->setScale(kSideScale);
    incoming->setPosition(next ? rightPoint_ : leftPoint_);
    incoming->setVisible(true);
    moveCell(incoming, centre_, 1, engine::CallFunc::create([this] { finishMovingCell(); }));

    // The old cell slides on from wherever a drag has left it, to the side opposite the newcomer,
    // and is hidden on arrival.
    old->stopAllActions();
    moveCell(old, next ? leftPoint_ : rightPoint_, kSideScale, engine::Hide::create());
    fadeStatus(0);
    return true;
}

// Ends swaps and returns to the centre alike. The idle period restarts at the end of the slide,
// and the text is changed before the panel fades back in.
void HomeMonsterView::finishMovingCell() {
    moving_ = false;
    lastMoveFinished_ = nowMicros();
    updateStatus(currentIndex_);
    fadeStatus(1);
    createParticle();
}

void HomeMonsterView::onLPushed(engine::Ref*, engine::Control::EventType) {
    if (!moving_) swapMonster(-1);
}

void HomeMonsterView::onRPushed(engine::Ref*, engine::Control::EventType) {
    if (!moving_) swapMonster(+1);
}

void HomeMonsterView::checkAutoSwap(float) {
    const std::int64_t now = nowMicros();
    // The later of the two stamps decides: a slide that ended at 10 s and a touch at 12 s hold the
    // next swap back until 17 s.
    if (moving_ || now - lastMoveFinished_ < kIdleMicros || now - lastTouchBegan_ < kIdleMicros) return;
    swapMonster(-1);
}

bool HomeMonsterView::checkMove() {
    HomeMonsterViewCell* cell = currentCell();
    if (cell == nullptr) return false;
    // Judged by the cell's place, not the finger's. At a width of 640, x 127 brings the next unit
    // and 513 the previous; from 128 to 512 nothing swaps.
    if (cell->getPositionX() < swapDistance_) return swapMonster(-1);
    if (cell->getPositionX() > windowWidth_ - swapDistance_) return swapMonster(+1);
    return false;
}

void HomeMonsterView::backToCenter() {
    HomeMonsterViewCell* cell = currentCell();
    if (cell == nullptr) return;
    // Blocks touches during the return; finishMovingCell lifts the block and restores the panel
    // and the aura that the drag had faded.
    moving_ = true;
    moveCell(cell, centre_, 1, engine::CallFunc::create([this] { finishMovingCell(); }));
}

// --- Touches ------------------------------------------------------------------------------------

bool HomeMonsterView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (moving_) return false;
    // Stamped before the collider is tested, so a touch outside it also puts off the automatic
    // swap. Returning false means that the rest of this touch isn't delivered here.
    lastTouchBegan_ = nowMicros();
    return collider_ != nullptr && kiv::isTouchInside(collider_, touch);
}

void HomeMonsterView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    HomeMonsterViewCell* cell = currentCell();
    if (moving_ || cell == nullptr) return;
    cell->setPositionX(cell->getPositionX() + touch->getDelta().x);
    // The ratio is 0 in the centre and 1 at a side point; its square keeps the path flat near the
    // centre. At a width of 640, x 456 is 136 of 544 away: ratio 0.25, square 0.0625, height 5,
    // scale 0.99375 and panel alpha 0.75.
    const float ratio = std::fabs(centre_.x - cell->getPositionX()) / std::fabs(centre_.x - leftPoint_.x);
    const float square = ratio * ratio;
    cell->setPositionY(square * kSideY + (1 - square) * centre_.y);
    cell->setScale(square * kSideScale + (1 - square));
    updateStatusAlpha(1 - ratio);
    fadeParticle();
    // Must follow the move, as it reads the new position. A swap can thus start before the finger
    // is lifted, and moving_ then makes further moves of this touch do nothing until the slide
    // ends.
    checkMove();
}

void HomeMonsterView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    HomeMonsterViewCell* cell = currentCell();
    if (moving_ || cell == nullptr) return;
    if (nowMicros() - lastTouchBegan_ < kFlickMicros) {
        // Start minus end, so a flick to the left is positive: from x 300 to 270 gives 30, above
        // 18, and brings the next unit even if the cell has hardly moved.
        const float dx = touch->getStartLocation().x - touch->getLocation().x;
        if (dx > kFlickDistance && swapMonster(-1)) return;
        if (dx < -kFlickDistance && swapMonster(+1)) return;
    }
    cell->setPositionX(cell->getPositionX() + touch->getDelta().x);
    // With a single unit the swap is refused even past the edge, so the cell slides back.
    if (!checkMove()) backToCenter();
}
