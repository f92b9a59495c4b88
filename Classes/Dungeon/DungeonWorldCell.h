#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace Dungeon {
class World;
}  // namespace Dungeon

// One world's row of the world carousel (layout "DungeonCCB/DungeonWorldCell"): its name and
// description over a plate picture (the child tagged 1) that the carousel scales and tints.
// Main thread only.
class DungeonWorldCell : public engine::TableViewCell, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonWorldCell";
    static constexpr int kPlateTag = 1;

    static DungeonWorldCell* create();

    DungeonWorldCell();

    void setWorld(const Dungeon::World& world);
    void outro();
    // The plate picture; null when the layout has none.
    engine::Node* getPlate() const { return getChildByTag(kPlateTag); }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    kiv::LayoutMemberBinder members_;
    engine::Label* nameLabel_ = nullptr;  // members from the layout
    engine::Label* descLabel_ = nullptr;
    engine::Sprite* clearLabel_ = nullptr;
    engine::Node* newCCBNode_ = nullptr;
};
