/*
 * Puts the target at the stored position on update. The ratio is ignored, so a repeated update
 * sets the same position again.
 */
#include "engine/actions/Place.h"

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) { return engine::create<Place>(position); }

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

void Place::update(float) {
    if (Node* target = getTarget()) target->setPosition(position_.x, position_.y);
}

}  // namespace engine
