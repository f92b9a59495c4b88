#pragma once

#include "engine/core/Node.h"

namespace kiv {
class Kiv;
}

// The large figure of one unit on the home screen: its shadow, its body and three holders for
// its aura particles (two behind the body, one in front). Main thread only.
class HomeMonsterViewCell : public engine::Node {
public:
    static HomeMonsterViewCell* createWithKiv(kiv::Kiv* unit);
    using engine::Node::init;
    bool init(kiv::Kiv* unit);

    ~HomeMonsterViewCell() override;

    // The aura particles of the unit whose files exist, after removing the old ones.
    void addParticle(kiv::Kiv* unit);
    void removeParticle();

    kiv::Kiv* getKiv() const { return unit_; }
    engine::Node* getAuraHolder(char letter) const;

private:
    kiv::Kiv* unit_ = nullptr;  // retained
    engine::Node* holders_[3] = {nullptr, nullptr, nullptr};  // "a", "b", "c"; owned by the node tree
};
