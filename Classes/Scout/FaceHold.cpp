/*
 * Tracks a press on a face with one flag: begin sets it by a hit test, and a move off the face,
 * the end or the expiry clears it.
 */
#include "Classes/Scout/FaceHold.h"

#include "Classes/KivUtils.h"
#include "Classes/TouchDelegate.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"

void FaceHold::takeOver(engine::Node* card, kiv::TouchDelegate* delegate, engine::Node* face, bool swallow) {
    if (face != nullptr) engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(face);
    kiv::listenForTouches(card, delegate, swallow);
}

bool FaceHold::begin(engine::Node* face, engine::Touch* touch) {
    pressed_ = face != nullptr && kiv::isTouchInside(face, touch);
    return pressed_;
}

// Sliding back onto the face does not renew the hold, since only begin sets the flag.
void FaceHold::move(engine::Node* face, engine::Touch* touch) {
    if (face == nullptr || !kiv::isTouchInside(face, touch)) pressed_ = false;
}

bool FaceHold::expire() {
    const bool held = pressed_;
    pressed_ = false;
    return held;
}
