#pragma once

#include <string>

#include "engine/core/LayerColor.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
class SpriteFrame;
}  // namespace engine

// One cell of a roulette reel: an action's name, its icon and the background of its rank. Its
// name setter writes the name label. The colour it is given is passed on by hand to its label,
// icon and images; it does not cascade it. Small cells (fellow panels) show smaller icons and
// backgrounds. Main thread only.
class BattleRouletteCell : public engine::LayerColor, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleRouletteCell";
    static constexpr int kTopRank = 10;
    static constexpr int kMiddleRank = 5;

    static BattleRouletteCell* create();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // The name label's text.
    void setName(const std::string& name) override;
    void updateDisplayedColor(const engine::Color3B& parentColor) override;

    // Null hides the icon.
    void setIcon(engine::SpriteFrame* frame);
    void scaleUpIcon();
    // 10 and more the first background, 5 to 9 the second, below 5 none.
    void setRank(int rank);
    void setSmall(bool value) { small = value; }
    bool isSmall() const { return small; }

    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Sprite* getIcon() const { return icon; }
    engine::Sprite* getBgImage() const { return bgImage; }
    // The background image file shown, empty when none.
    const std::string& getBgImageFile() const { return bgImageFile; }

private:
    engine::Label* nameLabel = nullptr;
    engine::Sprite* icon = nullptr;
    engine::LayerColor* bg = nullptr;
    engine::Sprite* bgImage = nullptr;
    engine::Node* information = nullptr;
    bool small = false;
    std::string bgImageFile;
};
