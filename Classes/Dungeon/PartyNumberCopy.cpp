/*
 * Turns a label into a copy button: the listener made here claims touches on the visible label and
 * acts when they end.
 */
#include "Classes/Dungeon/PartyNumberCopy.h"

#include "Classes/AppPlatform.h"
#include "Classes/KivUtils.h"
#include "Classes/QVLayer.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"

namespace {

// Climbs to the root, since a label with its own flag set is still unseen under a hidden parent.
bool shown(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

}  // namespace

void PartyNumberCopy::attach(QVLayer& screen, engine::Node* label, std::function<std::string()> text) {
    if (label == nullptr) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return;
    listener->onTouchBegan = [label](engine::Touch* touch, engine::Event*) {
        return shown(label) && kiv::isTouchInside(label, touch);
    };
    QVLayer* owner = &screen;
    // Tests the position again because the finger may have slid off; text() runs only now, so the
    // copy reflects the state at release.
    listener->onTouchEnded = [owner, label, text = std::move(text)](engine::Touch* touch, engine::Event*) {
        if (!kiv::isTouchInside(label, touch)) return;
        AppPlatform::copyToClipboard(text());
        owner->addPopupLayerAsChild("", kCopiedBody, QVLayer::kPopupTagDefault);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, label);
}
