#pragma once

#include <string>

#include "Classes/FaqInfo.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One row of the help topic list (layout "OthersCCB/FaqCell"): the topic's number, or the
// beginner mark for index 0, beside its title on a frame. Main thread only.
class FaqCell : public engine::TableViewCell, public engine::NodeLoadedListener, public engine::MemberAssigner {
public:
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 88;
    static constexpr const char* kBeginnerMark = "🔰";

    static FaqCell* create();

    void updateCell(const FaqInfo& info);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Label* indexLabel_ = nullptr;  // members from the layout
    engine::Label* titleLabel_ = nullptr;
    engine::Sprite* frame_ = nullptr;
};
