#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One reward row of the campaign login bonus screen: an optional icon and a description, which
// moves left when there is no icon. Main thread only.
class SpecialLoginBonusCell : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr float kLabelXWithIcon = 84;
    static constexpr float kLabelXWithoutIcon = 40;

    static SpecialLoginBonusCell* create();

    // The icon takes the sprite's texture; nothing for none.
    void setIcon(engine::Sprite* sprite);
    void setDescription(const std::string& text);
    void setVisibleToIcon(bool visible);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Sprite* icon_ = nullptr;  // members from the layout
    engine::Label* label_ = nullptr;
};
