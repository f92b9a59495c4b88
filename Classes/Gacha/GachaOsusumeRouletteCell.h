#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace kiv {
struct Action;
}

// One action cell of a recommended unit's card (layout "GachaCCB/GachaOsusumeRouletteCell"): the
// action's name, its icon when there is one, and a background by its rank. Main thread only.
class GachaOsusumeRouletteCell : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Gacha/GachaOsusumeRouletteCell";

    static GachaOsusumeRouletteCell* create();

    GachaOsusumeRouletteCell();

    void setAction(const kiv::Action& action);
    // The background image of an action of that rank.
    static std::string backgroundFor(int rank);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    kiv::LayoutMemberBinder members_;
    engine::Label* label_ = nullptr;  // members from the layout
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* bgImage_ = nullptr;
};
