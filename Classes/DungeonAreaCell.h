#pragma once

#include <string>

#include "Classes/DungeonArea.h"
#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/MenuItem.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One area's plate on the world map (layout "DungeonCCB/DungeonAreaCell"), standing at the
// area's map position: its name, difficulty, clear and new marks and its bonus with the time
// the bonus has left, for the mode saved for the area's world. It keeps a copy of its area.
// Main thread only.
class DungeonAreaCell : public engine::MenuItem, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/DungeonAreaCell";
    static constexpr float kSelectedScale = 1.1f;

    static DungeonAreaCell* create();

    DungeonAreaCell();

    void setArea(const Dungeon::Area& area);
    const Dungeon::Area& getArea() const { return area_; }

    void selected() override;
    void unselected() override;
    // The plate's "Outro" timeline.
    void outro();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void showMarks(bool hard);
    void showBonus(const RateStruct& rate);
    void placeArrow();

    Dungeon::Area area_;

    kiv::LayoutMemberBinder members_;
    engine::Label* nameLabel_ = nullptr;  // members from the layout
    engine::Sprite* clearLabel_ = nullptr;
    engine::Node* newCCBNode_ = nullptr;
    engine::Sprite* arrow_ = nullptr;
    engine::Label* difficultyTagLabel_ = nullptr;
    engine::Label* difficultyLabel_ = nullptr;
    engine::Label* timeLimitLabel_ = nullptr;
    engine::Sprite* rateShade_ = nullptr;
    engine::Label* rateNameLabel_ = nullptr;
    engine::Label* rateNumberLabel_ = nullptr;
};
