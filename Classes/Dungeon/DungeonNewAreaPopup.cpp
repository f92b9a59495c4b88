/*
 * Announces a newly opened world or area in a modal panel and removes itself when dismissed. Once
 * the layout is loaded it starts to catch touches; the caller then fills it through setWorldImage
 * or setAreaImage, which build the picture path and sentence and hand them to show. The OK button
 * and a touch outside the panel both end in closePopup, where closing_ lets the first of them
 * through and drops the rest. The popup leaves its parent when the outro calls back.
 */
#include "Classes/Dungeon/DungeonNewAreaPopup.h"

#include "Classes/DungeonArea.h"
#include "Classes/DungeonWorld.h"
#include "Classes/KivUtils.h"
#include "Classes/SelectorBinding.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

DungeonNewAreaPopup* DungeonNewAreaPopup::create() { return engine::create<DungeonNewAreaPopup>(); }

DungeonNewAreaPopup::DungeonNewAreaPopup() {
    members_.add("popup", popup_)
        .add("bodyLabel", bodyLabel_)
        .add("areaNameLabel", areaNameLabel_)
        .add("areaImage", areaImage_);
}

bool DungeonNewAreaPopup::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonNewAreaPopup::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<DungeonNewAreaPopup>(this, name, {{"onOkButtonPushed", &DungeonNewAreaPopup::onOkButtonPushed}});
}

void DungeonNewAreaPopup::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    addTouchListener();
}

void DungeonNewAreaPopup::addTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Without the panel node there is no outside to test, and the OK button is then the way to
        // close the popup.
        if (popup_ != nullptr && !kiv::isTouchInside(popup_, touch)) closePopup();
        // Claims touches inside the panel too; together with swallowing, this keeps them from the
        // screen below.
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void DungeonNewAreaPopup::setWorldImage(const Dungeon::World& world) {
    // World 3 gives "worlds/icon_world_3.png"; the area version differs in the file prefix and the
    // sentence.
    show("worlds/icon_world_" + std::to_string(world.id) + ".png",
         "新しいワールド「 " + world.name + " 」に行けるようになりました。", world.name);
}

void DungeonNewAreaPopup::setAreaImage(const Dungeon::Area& area) {
    show("worlds/icon_area_" + std::to_string(area.id) + ".png",
         "新しいエリア「 " + area.name + " 」に行けるようになりました。", area.name);
}

void DungeonNewAreaPopup::show(const std::string& iconFile, const std::string& body, const std::string& name) {
    // A missing picture file leaves the layout's own image in place, and the texts are still set.
    if (areaImage_ != nullptr && engine::FileUtils::getInstance()->isFileExist(iconFile)) {
        if (engine::SpriteFrame* frame = kiv::createSpriteFrame(iconFile)) areaImage_->setSpriteFrame(frame);
    }
    if (bodyLabel_ != nullptr) bodyLabel_->setString(body);
    if (areaNameLabel_ != nullptr) areaNameLabel_->setString(name);
}

void DungeonNewAreaPopup::onOkButtonPushed(engine::Ref*, engine::Control::EventType) { closePopup(); }

void DungeonNewAreaPopup::closePopup() {
    // A second touch or a push of OK during the outro must not start the outro and the removal
    // again.
    if (closing_) return;
    closing_ = true;
    // The flag extends the removal to the children, so the OK button stops reacting as well.
    dispatcher()->removeEventListenersForTarget(this, true);
    animationWithCallback(
        [this] {
            retain();  // the timeline that calls back belongs to this popup
            removeFromParent();
            // Balances the retain above, but later, when the autorelease pool is drained, so the
            // popup outlives this callback.
            autorelease();
        },
        kOutroTimeline);
}
