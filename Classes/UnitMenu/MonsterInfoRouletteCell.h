#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace kiv {
struct Action;
}

// One row of a unit's action roulette: the action's name and description, its icon and a
// background that shows the action's rank. The unit detail screen shows it with the unit-menu
// images, the power-up result and the battle's unit popup with the battle images. Main thread
// only.
class MonsterInfoRouletteCell : public engine::Layer,
                                public engine::MemberAssigner,
                                public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterInfoRouletteCell";

    static MonsterInfoRouletteCell* create();

    // The background of a rank in the unit-menu or the battle image set.
    static const char* backgroundImageName(int rank, bool battleImages);

    // Hides the icon when the action's icon has no frame.
    void setAction(const kiv::Action& action, bool battleImages);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    // Fading the row fades its texts and images with it.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Label* skillName_ = nullptr;  // members from the layout
    engine::Label* skillDescription_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* bgImage_ = nullptr;
};
