/*
 * Turns each playVorl() call into a label of its own that crosses the layer and then removes
 * itself. No list of labels is kept: the running action sequence alone decides how long each one
 * stays, so calls do not affect one another.
 */
#include "Classes/Battle/BattleVorlPlayLayer.h"

#include <algorithm>

#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

namespace {

constexpr int kLowest = 0;
constexpr int kHighest = 100;
constexpr engine::Color4B kShadow{0, 0, 0, 81};

}  // namespace

BattleVorlPlayLayer* BattleVorlPlayLayer::create() { return engine::create<BattleVorlPlayLayer>(); }

void BattleVorlPlayLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

void BattleVorlPlayLayer::playVorl(const std::string& text, std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                   int height) {
    const int width = static_cast<int>(getContentSize().width);
    const int layerHeight = static_cast<int>(getContentSize().height);
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    if (label == nullptr) return;
    label->setTextColor(engine::Color4B{red, green, blue, 255});
    label->enableShadow(kShadow, engine::Size(4, -4), 0);
    const float clamped = static_cast<float>(std::clamp(height, kLowest, kHighest));
    // The 18 is half the font size and keeps the text inside the layer: with a height of 636,
    // values 0, 50 and 100 give y = 18, 318 and 618.
    const float y = static_cast<float>(static_cast<int>((static_cast<float>(layerHeight) - kFontSize) / 100.0f * clamped + 18));
    const float halfWidth = label->getContentSize().width / 2;
    // On a layer 960 wide a text 200 wide flies from x = 1060 to -100. The time is fixed, so
    // longer texts move faster.
    label->setPosition(static_cast<float>(static_cast<int>(static_cast<float>(width) + halfWidth)), y);
    addChild(label);
    label->runAction(engine::Sequence::create(
        engine::MoveTo::create(kFlySeconds, engine::Vec2(static_cast<float>(static_cast<int>(-halfWidth)), y)),
        engine::RemoveSelf::create()));
}
