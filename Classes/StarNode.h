#pragma once

#include <array>
#include <string>

#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Sprite;
}

// A star rating of up to seven stars over a backdrop sized for the maximum. Its members,
// "base1" to "base7" and "star1" to "star7", come from its layout.
class StarNode : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr int kMaxStars = 7;

    static StarNode* create();

    // Shows only the backdrop for n stars, n limited to 1..7.
    void setMax(int n);
    // Shows stars 1..n, n limited to 1..7.
    void setCurrent(int n);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    // Turns cascading of opacity on, so fading the rating fades every star.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    using SpriteRow = std::array<engine::Sprite*, kMaxStars>;

    static bool assignNumbered(SpriteRow& row, const std::string& prefix, const std::string& memberName,
                               engine::Node* node);

    SpriteRow bases_{};  // children from the layout
    SpriteRow stars_{};
};
