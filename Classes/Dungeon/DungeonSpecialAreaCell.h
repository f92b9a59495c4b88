#pragma once

#include <string>

#include "Classes/DungeonArea.h"
#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One row of the special-area carousel (layout "DungeonCCB/DungeonSpecialAreaCell"): the area's
// name and description, the time it stays open, its difficulty, its clear and new marks and its
// normal bonus. Its plate is the child with tag 1, which the carousel scales and greys.
// Main thread only.
class DungeonSpecialAreaCell : public engine::TableViewCell, public engine::NodeLoadedListener, public engine::MemberAssigner {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonSpecialAreaCell";
    static constexpr const char* kOutroTimeline = "Outro";
    static constexpr float kRateGap = 4;

    static DungeonSpecialAreaCell* create();

    DungeonSpecialAreaCell();

    void setArea(const Dungeon::Area& area);
    // Undoes what an outro left on a row taken for reuse.
    void cleanupIntroAnimation();
    void outro();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void showTimeLeft(const Dungeon::Area& area);
    void showRate(const RateStruct& rate);

    kiv::LayoutMemberBinder members_;
    engine::Label* timeLimitLabel_ = nullptr;  // members from the layout
    engine::Label* nameLabel_ = nullptr;
    engine::Label* descLabel_ = nullptr;
    engine::Sprite* clearLabel_ = nullptr;
    engine::Node* newCCBNode_ = nullptr;
    engine::Label* difficultyLabel_ = nullptr;
    engine::Label* difficultyTagLabel_ = nullptr;
    engine::Sprite* cellBack_ = nullptr;
    engine::Label* rateNameLabel_ = nullptr;
    engine::Label* rateNumberLabel_ = nullptr;
};
