#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/sam/SamListener.h"

namespace engine {
class SamNode;
}

namespace kiv::battle {

// A battle effect that plays a timeline-animation file's "motion_start" once and then removes
// itself from its parent: a node holding the animation, which is the animation's listener. A
// missing file gives an empty animation that never ends, as the game's file function does.
class OneShotAnimation : public engine::Node, public engine::SamListener {
public:
    static constexpr const char* kSection = "motion_start";

    // Autoreleased; null when out of memory.
    static OneShotAnimation* create(const std::string& path);
    bool init(const std::string& path);
    ~OneShotAnimation() override;

    // Starts "motion_start"; false when the file has no such section.
    bool play();
    engine::SamNode* getAnimation() const { return animation; }

    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int id, const std::string& section, int eventId) override;

private:
    engine::SamNode* animation = nullptr;  // a child
};

}  // namespace kiv::battle
