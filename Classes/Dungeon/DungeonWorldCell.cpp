/*
 * Fills one row of the world list with a world's texts. The layout assigns the child nodes first,
 * onNodeLoaded then styles them, and setWorld may be called again whenever the table reuses the
 * row for another world.
 */
#include "Classes/Dungeon/DungeonWorldCell.h"

#include "Classes/DungeonWorld.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

const engine::Size kNameShadowOffset(2.8f, -2.8f);
const engine::Size kDescriptionShadowOffset(1, -1);
// Alpha 81 of 255 makes the shadow about 32 percent opaque.
const engine::Color4B kShadowColor(0, 0, 0, 81);

}  // namespace

DungeonWorldCell* DungeonWorldCell::create() { return engine::create<DungeonWorldCell>(); }

DungeonWorldCell::DungeonWorldCell() {
    members_.add("nameLabel", nameLabel_)
        .add("descLabel", descLabel_)
        .add("clearLabel", clearLabel_)
        .add("newCCBNode", newCCBNode_);
}

// Only names meant for this cell are bound; for another target the answer is false and no pointer
// changes.
bool DungeonWorldCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void DungeonWorldCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (nameLabel_ != nullptr) kiv::setShadow(nameLabel_, kNameShadowOffset, kShadowColor);
    if (descLabel_ != nullptr) kiv::setShadow(descLabel_, kDescriptionShadowOffset, kShadowColor);
    if (newCCBNode_ != nullptr) newCCBNode_->setVisible(false);
}

void DungeonWorldCell::setWorld(const Dungeon::World& world) {
    // Both texts are replaced together, so a reused row keeps nothing of its former world.
    if (nameLabel_ != nullptr) nameLabel_->setString(world.name);
    if (descLabel_ != nullptr) descLabel_->setString(world.description);
}

void DungeonWorldCell::outro() {
    if (newCCBNode_ != nullptr) newCCBNode_->setVisible(false);
}
