#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class SamNode;
class Sprite;
}  // namespace engine

// The icons under a panel's name: the yell rank of the points received, the poison turns and the
// blind turns, shown one at a time in turn every 1.5 s. The icons are made on first use.
class BattleStatusIconHolder : public engine::Node, public engine::NodeLoadedListener {
public:
    static constexpr float kSwitchSeconds = 1.5f;
    static constexpr int kPointsPerYellRank = 15;
    static constexpr const char* kPoisonIconFile = "Battle/images/icon_poison.png";
    static constexpr const char* kBlindIconFile = "Battle/images/icon_blind.png";
    static constexpr const char* kCountFont = "fonts/battle_icon_num.fnt";

    static BattleStatusIconHolder* create();

    void onEnter() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // Below 1 takes the icon out of the rotation; otherwise it joins it.
    void setYell(int points);
    void setPoison(int turns);
    void setBlind(int turns);

    // What each icon last showed; 0 when it is out of the rotation.
    int getYellPoints() const { return yellPoints; }
    int getPoisonTurns() const { return poisonTurns; }
    int getBlindTurns() const { return blindTurns; }
    const std::vector<engine::Node*>& getActiveIcons() const { return activeIcons; }
    engine::Node* getShownIcon() const;

    void addIcon(engine::Node* icon);
    void removeIcon(engine::Node* icon);
    void iconChange(float);

private:
    struct CountIcon {
        engine::Sprite* icon = nullptr;   // a child
        engine::Label* count = nullptr;   // the icon's child; null without the font
    };

    void setCount(CountIcon& target, const char* imageFile, int turns);

    std::vector<engine::Node*> activeIcons;
    std::size_t shownIndex = 0;
    engine::SamNode* yellIcon = nullptr;  // a child
    CountIcon poisonIcon;
    CountIcon blindIcon;
    int yellPoints = 0;
    int poisonTurns = 0;
    int blindTurns = 0;
};
