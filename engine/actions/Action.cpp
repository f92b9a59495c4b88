/*
 * Default action behaviour: steps do nothing and isDone is true, so it ends in its first tick.
 */
#include "engine/actions/Action.h"

namespace engine {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::step(float) {}

void Action::update(float) {}

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

}  // namespace engine
