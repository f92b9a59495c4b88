#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {
class Layer;
class Node;
}  // namespace engine

// The full-width cut-ins of a unit's skill and of a combination skill shared by two to four
// units, played on the battle screen's cut-in layer. That layer holds, by tag, the picture
// container (10000), the title (10020) and the frames for two, three and four units (20020,
// 20030, 20040), and its layout the timeline "cutin". Main thread only.
class BattleSkillCutinController {
public:
    static constexpr int kContainerTag = 10000;
    static constexpr int kPictureTag = 10010;
    static constexpr int kTitleTag = 10020;
    static constexpr int kPictureGlowTag = 10030;
    static constexpr int kFrameTags[] = {20020, 20030, 20040};
    static constexpr float kShowSeconds = 1.0f;
    static constexpr const char* kSingleLayout = "Battle/SkillCutinSingle";
    static constexpr const char* kDownLayout = "Battle/SkillCutinDown";
    static constexpr const char* kUpLayout = "Battle/SkillCutinUp";
    static constexpr const char* kSplitterAtlas = "Battle/cutin_splitter.plist";

    // The skill's cut-in with the unit's picture and the skill's title.
    static void play(engine::Layer* layer, int unitId, int skillId);
    // One clipped strip per unit for two to four units; other counts show no strips.
    static void play(engine::Layer* layer, const std::vector<int>& unitIds, int combinationSkillId);
    static void play2(engine::Node* parent, const std::vector<int>& unitIds);
    static void play3(engine::Node* parent, const std::vector<int>& unitIds);
    static void play4(engine::Node* parent, const std::vector<int>& unitIds);
    // A clipping node of the stencil frame holding the layout at z 1 at the position, showing
    // the unit's combination picture (its skill picture when it has none).
    static void addClippedAnimation(engine::Node* parent, const std::string& stencilFrame, const std::string& layout,
                                    int unitId, const engine::Vec2& position);
    // The title sprite shows the image; nothing changes when it does not exist.
    static void setTitle(engine::Layer* layer, const std::string& image);

private:
    static void showFrameOnly(engine::Layer* layer, int frameTag);
    static void runCutin(engine::Layer* layer);
};
