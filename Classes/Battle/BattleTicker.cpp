/*
 * Keeps the hints in a rotating queue and shows them one at a time as a label inside a clipping
 * node. onEnter() builds the clipping node and starts a repeating schedule; each nextMessage()
 * call moves the queue on and gives a new label a sequence that enters, holds, leaves and removes
 * itself. setMessages() swaps the queue and, through rescheduleTickerLabel(), shortens the hold
 * and moves the schedule forward to match. Label actions and schedule are timed separately, so a
 * change to one needs the same change to the other.
 */
#include "Classes/Battle/BattleTicker.h"

#include <cstring>

#include "Classes/KivUtils.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Random.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Label.h"

namespace {

// 0.5 + 3 + 0.5 = 4 s, just the length of one label's sequence.
constexpr float kPeriod = BattleTicker::kEnterTime + BattleTicker::kShowTime + BattleTicker::kExitTime;
constexpr float kAlphaThreshold = 0.01f;

}  // namespace

BattleTicker* BattleTicker::create() { return engine::create<BattleTicker>(); }

bool BattleTicker::init() { return engine::Sprite::init(); }

std::uint32_t BattleTicker::hashOf(const std::string& text) {
    constexpr std::uint32_t m = 0x5bd1e995;
    constexpr int r = 24;
    const auto length = static_cast<std::uint32_t>(text.size());
    const std::uint32_t seed = length;
    // Seed and length are equal, so h starts at 0 and an empty text hashes to 0.
    std::uint32_t h = seed ^ length;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t left = text.size();
    while (left >= 4) {
        std::uint32_t k = 0;
        std::memcpy(&k, data, 4);
        k *= m;
        k ^= k >> r;
        k *= m;
        h *= m;
        h ^= k;
        data += 4;
        left -= 4;
    }
    // The one to three bytes left over fall through to a single multiplication; with none left, h
    // stays as it is.
    switch (left) {
        case 3: h ^= static_cast<std::uint32_t>(data[2]) << 16; [[fallthrough]];
        case 2: h ^= static_cast<std::uint32_t>(data[1]) << 8; [[fallthrough]];
        case 1:
            h ^= data[0];
            h *= m;
    }
    h ^= h >> 13;
    h *= m;
    h ^= h >> 15;
    return h;
}

void BattleTicker::onEnter() {
    engine::Sprite::onEnter();
    // Built once and kept when the ticker enters again. The content size is read here, so it must
    // be set before the first onEnter().
    if (clippingNode == nullptr) {
        engine::Sprite* stencil = kiv::createSprite(kStencil);
        clippingNode = engine::ClippingNode::create(stencil != nullptr ? stencil : engine::Sprite::create());
        const engine::Size size = getContentSize();
        clippingNode->setPosition(size.width / 2, size.height / 2);
        clippingNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        clippingNode->setAlphaThreshold(kAlphaThreshold);
        addChild(clippingNode);
    }
    unscheduleAllCallbacks();
    scheduleNext(0);
}

void BattleTicker::onExit() {
    unscheduleAllCallbacks();
    engine::Sprite::onExit();
}

// Every period from then on, the first call after firstDelay (at once for 0).
void BattleTicker::scheduleNext(float firstDelay) {
    if (firstDelay <= 0) {
        // This call serves the first period, so the schedule's own first call must wait a full
        // one.
        nextMessage(0);
        firstDelay = kPeriod;
    }
    schedule([this](float dt) { nextMessage(dt); }, kPeriod, engine::kRepeatForever, firstDelay, kNextKey);
}

engine::Label* BattleTicker::getShownLabel() const {
    return clippingNode != nullptr ? dynamic_cast<engine::Label*>(clippingNode->getChildByTag(kLabelTag)) : nullptr;
}

engine::Vec2 BattleTicker::getStartPosition(engine::Label* label) const {
    // Just past the right edge, measured from the middle: a ticker 200 wide and a label 100 wide
    // give x = 150, hence a velocity of 300 per second.
    return engine::Vec2(getContentSize().width / 2 + label->getContentSize().width / 2, 0);
}

float BattleTicker::getVelocity(engine::Label* label) const { return getStartPosition(label).x / kEnterTime; }

void BattleTicker::nextMessage(float) {
    if (queue.empty() || clippingNode == nullptr) return;
    // The back moves to the front and is shown: A, B, C plays as C, B, A and then starts over.
    queue.push_front(queue.back());
    queue.pop_back();
    engine::Label* label = engine::Label::createWithTTF(queue.front(), kFont, kFontSize);
    if (label == nullptr) return;
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setColor(engine::Color3B(0, 0, 0));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Only one child may carry kLabelTag, or getShownLabel() could find the old label.
    if (engine::Label* previous = getShownLabel()) previous->removeFromParent();
    clippingNode->addChild(label, 1, kLabelTag);
    label->setPosition(getStartPosition(label));
    startLabelAction(label, kShowTime);
}

void BattleTicker::startLabelAction(engine::Label* label, float hold) {
    const float x = label->getPositionX();
    const float velocity = getVelocity(label);
    // A label stopped halfway, at x = 75 of 150, needs only 0.25 s more, which keeps its speed
    // unchanged.
    const float enter = x > 0 && velocity > 0 ? x / velocity : 0;
    label->runAction(engine::Sequence::create(engine::MoveTo::create(enter, engine::Vec2(0, 0)), engine::DelayTime::create(hold),
                                              engine::MoveTo::create(kExitTime, engine::Vec2(-getStartPosition(label).x, 0)),
                                              engine::RemoveSelf::create()));
}

void BattleTicker::rescheduleTickerLabel() {
    engine::Label* label = getShownLabel();
    // A label left of the middle is already leaving, so its actions and the schedule stand.
    if (label == nullptr || label->getPositionX() < 0) return;
    const float velocity = getVelocity(label);
    const float t = label->getPositionX() > 0 && velocity > 0 ? label->getPositionX() / velocity : 0;
    unscheduleAllCallbacks();
    // From x = 75 of 150 the next hint is due after 0.25 + 0.2 + 0.5 = 0.95 s, when this label has
    // left.
    scheduleNext(t + kShortPause + kExitTime);
    // Without this the old sequence would go on moving the label against the new one.
    label->stopAllActions();
    startLabelAction(label, kShortPause);
}

void BattleTicker::setMessages(const std::vector<std::string>& messages) {
    if (!messages.empty()) {
        std::uint32_t sum = 0;
        for (const std::string& message : messages) sum += hashOf(message);
        // The sum does not depend on order, so a reordered list with the same first hint also
        // counts as unchanged.
        if (sum == listHash && messages.front() == firstMessage) return;
        listHash = sum;
        firstMessage = messages.front();
    }
    rescheduleTickerLabel();
    std::vector<std::string> shuffled = messages;
    engine::random::shuffle(shuffled);
    queue.assign(shuffled.begin(), shuffled.end());
}
