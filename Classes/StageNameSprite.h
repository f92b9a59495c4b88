#pragma once

#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Label;
}

// The name plate of a stage: the stage name, the area name and, in hard mode, an icon right of
// the area name. Its members come from its layout.
class StageNameSprite : public engine::Sprite, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    // Space between the area name's right edge and the hard-mode icon's centre.
    static constexpr float kHardModeIconGap = 20;

    static StageNameSprite* create();

    void setStage(const std::string& stageName, const std::string& areaName, bool hard);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Sprite* hardModeIcon_ = nullptr;  // children from the layout
    engine::Label* areaNameLabel_ = nullptr;
    engine::Label* stageNameLabel_ = nullptr;
};
