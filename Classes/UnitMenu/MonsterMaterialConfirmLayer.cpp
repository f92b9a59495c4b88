/*
 * Shows a set of units as face icons with their total price and passes the player's yes or no to a
 * delegate. Loading binds the nodes by name, records the frame size of the layout and starts
 * listening for touches; setMaterials relies on that recorded size each time it picks the one-row
 * or two-row form. Both buttons, and a touch released outside the body, end in a single delegate
 * call. The layer does not hide itself afterwards.
 */
#include "Classes/UnitMenu/MonsterMaterialConfirmLayer.h"

#include <algorithm>

#include "Classes/Kiv.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/UnitMenu/MonsterMaterialConfirmDelegate.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr int kFacesPerFullRow = 5;

}  // namespace

MonsterMaterialConfirmLayer* MonsterMaterialConfirmLayer::create() {
    return engine::create<MonsterMaterialConfirmLayer>();
}

MonsterMaterialConfirmLayer::MonsterMaterialConfirmLayer() {
    members_.add("header", header_)
        .add("frameSprite", frameSprite_)
        .add("titleLabel", titleLabel_)
        .add("bodyLabel", bodyLabel_)
        .add("PopUp", popUp_)
        .add("okButton", okButton_)
        .add("cancelButton", cancelButton_);
    // The layout has to name the icons faceIcon0 to faceIcon9; the number is the index into
    // faces_.
    for (int i = 0; i < kMaxFaces; ++i) members_.add("faceIcon" + std::to_string(i), faces_[static_cast<std::size_t>(i)]);
}

MonsterMaterialConfirmLayer::~MonsterMaterialConfirmLayer() {
    // The touch callbacks capture this, so the listener must not outlive the layer.
    if (engine::EventDispatcher* dispatcher = getEventDispatcher()) dispatcher->removeEventListenersForTarget(this);
}

void MonsterMaterialConfirmLayer::resizeFrame(const engine::Size& size) {
    if (frameSprite_ == nullptr) return;
    frameSprite_->setContentSize(size);
    // The parent gets the same size because laidOutFrameSize_ was measured on it, not on the
    // sprite.
    if (engine::Node* parent = frameSprite_->getParent()) parent->setContentSize(size);
}

void MonsterMaterialConfirmLayer::setMaterials(const std::vector<kiv::Kiv*>& units) {
    const int count = std::min(static_cast<int>(units.size()), kMaxFaces);
    // Starts from the recorded size, so that a second call with few units does not shrink an
    // already shrunken frame.
    resizeFrame(laidOutFrameSize_);
    for (int i = 0; i < kMaxFaces; ++i) {
        engine::Sprite* face = faces_[static_cast<std::size_t>(i)];
        if (face == nullptr) continue;
        // Icons beyond the count are hidden, which also clears away faces left from a longer
        // earlier list.
        face->setVisible(i < count);
        if (i >= count || units[static_cast<std::size_t>(i)] == nullptr) continue;
        if (engine::SpriteFrame* frame = units[static_cast<std::size_t>(i)]->createSquareIconSpriteFrame()) {
            face->setSpriteFrame(frame);
        }
    }
    if (count > kFacesPerFullRow) {
        // The upper row takes the odd one: 7 units give (7 + 1) / 2 = 4, so icons 0 to 3 go up and
        // 4 to 6 stay below.
        const int firstRowCount = (count + 1) / 2;
        alignMaterialIcons(0, firstRowCount - 1, kRowHeight);
        alignMaterialIcons(firstRowCount, count - 1, 0);
        if (header_ != nullptr) header_->setPositionY(0);
    } else {
        // With no units last is -1 and the loop in alignMaterialIcons does not run.
        alignMaterialIcons(0, count - 1, 0);
        resizeFrame(engine::Size(laidOutFrameSize_.width, laidOutFrameSize_.height - kRowHeight));
        // The header sinks by the same 100 that the frame loses, and the two-row branch puts it
        // back to 0.
        if (header_ != nullptr) header_->setPositionY(-kRowHeight);
    }
    if (coinLabel_ != nullptr) {
        // Sums the units that are shown: of twelve, the last two add nothing, and null entries are
        // skipped.
        int price = 0;
        for (int i = 0; i < count; ++i) {
            if (units[static_cast<std::size_t>(i)] != nullptr) price += units[static_cast<std::size_t>(i)]->getPrice();
        }
        coinLabel_->setString(std::to_string(price));
    }
}

void MonsterMaterialConfirmLayer::alignMaterialIcons(int first, int last, float y) {
    // Half the row's width to the left of zero. Icons 4 to 6 give (4 - 6) * 100 * 0.5 = -100 and
    // stand at -100, 0 and 100; icons 0 to 3 start at -150.
    const float base = static_cast<float>(first - last) * kFaceSpacing * 0.5f;
    for (int a = std::max(first, 0); a <= last && a < kMaxFaces; ++a) {
        engine::Sprite* face = faces_[static_cast<std::size_t>(a)];
        if (face != nullptr) face->setPosition(base + static_cast<float>(a - first) * kFaceSpacing, y);
    }
}

void MonsterMaterialConfirmLayer::setTitleLabel(const std::string& text) {
    if (titleLabel_ != nullptr) titleLabel_->setString(text);
}

void MonsterMaterialConfirmLayer::setBodyLabel(const std::string& text) {
    if (bodyLabel_ != nullptr) bodyLabel_->setString(text);
}

void MonsterMaterialConfirmLayer::onOKButtonPushed(engine::Ref*, engine::Control::EventType) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The delegate call comes last, after which no member is used.
    if (delegate_ != nullptr) delegate_->onMaterialConfirmed(this, true);
}

void MonsterMaterialConfirmLayer::onCancelButtonPushed(engine::Ref*, engine::Control::EventType) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    if (delegate_ != nullptr) delegate_->onMaterialConfirmed(this, false);
}

// Claims a touch wherever it lands while the layer is visible; as the listener swallows claimed
// touches, the screen beneath does not react.
bool MonsterMaterialConfirmLayer::onTouchBegan(engine::Touch*, engine::Event*) { return isVisibleInTree(); }

void MonsterMaterialConfirmLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // A release on the body is no answer. Without a bound popUp_ any release counts as outside.
    if (popUp_ != nullptr && kiv::isTouchInside(popUp_, touch)) return;
    // Visibility is asked again because the host may have hidden the layer between press and
    // release, and a hidden layer must not cancel.
    if (isVisibleInTree()) onCancelButtonPushed(nullptr, engine::Control::EventType::TOUCH_UP_OUTSIDE);
}

bool MonsterMaterialConfirmLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    if (target != this) return false;
    // Kept out of members_ because a layout may lack it, so checkAll does not cover it.
    if (memberName == "coinLabel") return (coinLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    return members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterMaterialConfirmLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onOKButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onOKButtonPushed(sender, event); };
    }
    if (name == "onCancelButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onCancelButtonPushed(sender, event); };
    }
    // An empty function tells the caller that the name is not handled here.
    return {};
}

void MonsterMaterialConfirmLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (frameSprite_ != nullptr && frameSprite_->getParent() != nullptr) {
        // Measured at load, before setMaterials has resized anything; a later reading could return
        // the shrunken height.
        laidOutFrameSize_ = frameSprite_->getParent()->getContentSize();
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
