#pragma once

#include <array>
#include <string>

#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

// One of the three starters of the tutorial's starter choice (layout
// "tutorial/TutorialMonsterSelectCell"): the cell holds the pictures of all three, "monster1" to
// "monster3" on their back plates "monsterBack1" to "monsterBack3", and shows the one of its
// index; "arrowIcon" marks the chosen cell. Main thread only.
class TutorialMonsterSelectCell : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr int kStarterCount = 3;
    static constexpr const char* kSource = "jni/../../Classes/Tutorial/TutorialMonsterSelectCell";

    static TutorialMonsterSelectCell* create();

    // The index becomes n mod 3; only that starter and its back plate are shown.
    void setMonsterIndex(int n);
    int getMonsterIndex() const { return index_; }
    // Whether the touch lies on the back plate of the cell's starter.
    bool isTouchCellInside(engine::Touch* touch) const;
    // The chosen cell shows its arrow and its starter in full colour; the others are dimmed.
    void setIsSelected(bool selected);
    // Hides the arrow.
    void reset();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    using SpriteRow = std::array<engine::Sprite*, kStarterCount>;

    static bool assignNumbered(SpriteRow& row, const std::string& prefix, const std::string& memberName,
                               engine::Node* node);

    SpriteRow monsters_{};  // children from the layout
    SpriteRow backs_{};
    engine::Sprite* arrowIcon_ = nullptr;
    int index_ = 0;
};
