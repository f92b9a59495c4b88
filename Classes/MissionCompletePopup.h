#pragma once

#include <string>

#include "Classes/QVLayer.h"

// The popup that celebrates a completed mission with its text animation.
class MissionCompletePopup : public QVLayer {
public:
    static MissionCompletePopup* create();

    // It binds no members of its own yet.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}

    const std::string& getAnimationFile() const { return animationFile_; }

private:
    std::string animationFile_ = "sam/mission_text/mission_text.sam";
};
