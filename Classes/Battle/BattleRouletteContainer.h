#pragma once

#include <array>
#include <string>

#include "engine/core/LayerColor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace kiv {
struct Action;
struct CombinationSkill;
struct Skill;
}  // namespace kiv
class BattleRouletteCell;

// The reel inside a roulette's scroll view: eight cells, the unit's six actions (cells 0-5), its
// skill (6) and its combination skill (7). Spinning moves the reel down; every move wraps the
// cells that fell more than three cell heights below the view up by eight, so the reel never
// ends. Its colour cascades to the cells. Main thread only.
class BattleRouletteContainer : public engine::LayerColor,
                                public engine::MemberAssigner,
                                public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleRouletteContainer";
    static constexpr int kCells = 8;
    static constexpr int kSkillCell = 6;
    static constexpr int kCombinationSkillCell = 7;
    static constexpr float kForeverSeconds = 99.5f;
    static constexpr int kForeverCells = 1797;

    static BattleRouletteContainer* create();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // Every move rearranges the cells.
    void setPosition(float x, float y) override;
    using engine::Node::setPosition;

    void setAction(const kiv::Action& action, int index);
    void setAction(const kiv::Skill& skill);
    void setAction(const kiv::CombinationSkill& skill);
    engine::Size getCellSize() const;
    // Stops the reel, puts it at y 0 and cell i at i cell heights.
    void reset();
    // Spins for duration - 0.5 s, settles with a 3-point overshoot in 0.4 s and springs back in
    // 0.1 s, landing duration seconds from now with cell result mod 8 centred in the view.
    void rotate(int result, float duration);
    void rollForever();
    void rearrange();
    // Enlarges the landed cell's icon, for cells 1 to 7 only.
    void scaleUpCell();

    void setSmall(bool value) { small = value; }
    bool isSmall() const { return small; }
    // -1 before any landing.
    int getStoppedCellIndex() const { return landedCell; }
    BattleRouletteCell* getCell(int index) const;

private:
    void setCellAction(int index, const std::string& name, int icon, int rank);
    float viewHeight() const;

    bool small = false;
    int landedCell = -1;
    std::array<BattleRouletteCell*, kCells> cells{};
};
