#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/sam/SamListener.h"

namespace engine {
class SamNode;
class ScrollView;
class Sprite;
class SpriteFrame;
}  // namespace engine
class BattleKiv;
class BattleRouletteContainer;

// A panel's roulette window: the frame, the skill and combination-skill frames, a scroll view
// that clips the reel (`BattleRouletteContainer`) and the flash played once the reel lands. An
// action slot an enemy blinded shows "ミス". Fellow panels switch it to small mode. Main thread
// only.
class BattleRouletteLayer : public engine::Layer,
                            public engine::MemberAssigner,
                            public engine::NodeLoadedListener,
                            public engine::SamListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleRouletteLayer";
    static constexpr const char* kMissName = "ミス";
    static constexpr engine::Color3B UnselectedColor{76, 76, 76};
    static constexpr int kTopZOrder = 1000;

    static BattleRouletteLayer* create();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int id, const std::string& section, int eventId) override;

    // The unit's eight cells, the reel half a cell down in the view; nothing for null.
    void setKiv(BattleKiv* unit);
    void rollTo(int result, float duration);
    void rollForever();
    void setFrame(engine::SpriteFrame* frame);
    void scaleUpIcon();
    // The bounce: grows and steps left, waits, and comes back; the landed cell's icon grows.
    void scaleUp();
    // Every child of the window and the reel take the colour.
    void setColor(const engine::Color3B& color) override;
    void assignFlashEffect(const std::string& file);
    void runFlashEffect();

    void setSmall(bool value) { small = value; }
    bool isSmall() const { return small; }
    BattleRouletteContainer* getContainer() const { return container; }
    engine::ScrollView* getScroll() const { return scroll; }
    engine::Sprite* getFrame() const { return frame; }
    engine::Sprite* getSkillFrame() const { return skillFrame; }
    engine::Sprite* getCombinationSkillFrame() const { return combinationSkillFrame; }
    engine::SamNode* getFlash() const { return flash; }

private:
    engine::Sprite* frame = nullptr;
    engine::Sprite* skillFrame = nullptr;
    engine::Sprite* combinationSkillFrame = nullptr;
    engine::ScrollView* scroll = nullptr;
    BattleRouletteContainer* container = nullptr;
    engine::SamNode* flash = nullptr;
    bool small = false;
};
