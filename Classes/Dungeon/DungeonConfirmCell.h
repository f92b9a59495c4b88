#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
namespace kiv {
class Kiv;
}

// One player of a battle in the member confirmation (layout "DungeonCCB/DungeonConfirmCell"):
// name, level, attack, the faces of the first deck units, the leader unit's leader skill and
// the guild mark when the player belongs to the signed-in player's guild. Main thread only.
class DungeonConfirmCell : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonConfirmCell";
    static constexpr int kUnitIcons = 3;

    struct Shown {
        int userId = 0;
        std::string name;
        int lv = 0;
        int attack = 0;
        std::vector<kiv::Kiv*> deck;  // the leader first; not retained
    };

    static DungeonConfirmCell* create();

    DungeonConfirmCell();

    void setMember(const Shown& member);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    kiv::LayoutMemberBinder members_;
    engine::Label* userNameLabel_ = nullptr;  // members from the layout
    engine::Label* lvLabel_ = nullptr;
    engine::Label* attackLabel_ = nullptr;
    engine::Sprite* teamIcon_ = nullptr;
    std::array<engine::Sprite*, kUnitIcons> unitIcons_{};
    engine::Label* leaderSkillNameLabel_ = nullptr;
    engine::Label* leaderSkillDescriptionLabel_ = nullptr;
};
