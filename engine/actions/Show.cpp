/*
 * Makes the target visible on update, whatever the ratio, and does nothing without a target.
 */
#include "engine/actions/Show.h"

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

Show* Show::create() { return engine::create<Show>(); }

void Show::update(float) {
    if (Node* target = getTarget()) target->setVisible(true);
}

}  // namespace engine
