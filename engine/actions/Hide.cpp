/*
 * Makes the target invisible on update, whatever the ratio, and does nothing without a target.
 */
#include "engine/actions/Hide.h"

#include "engine/base/Create.h"
#include "engine/core/Node.h"

namespace engine {

Hide* Hide::create() { return engine::create<Hide>(); }

void Hide::update(float) {
    if (Node* target = getTarget()) target->setVisible(false);
}

}  // namespace engine
