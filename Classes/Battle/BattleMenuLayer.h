#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Classes/DungeonStage.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine
class BattleRetireConfirmLayer;
class StageNameSprite;

// The battle's menu page, kept hidden over the battle screen and shown by the menu button or the
// back key: the wave, what the battle earned so far (experience, gold, material and up to eight
// dropped units), the party room number and the stage plate, and retiring through the retire
// confirmation. While it is shown no touch reaches the battle below it.
class BattleMenuLayer : public QVLayer {
public:
    static constexpr int kDropIcons = 8;
    static constexpr int kLowestRarity = 1;
    static constexpr int kHighestRarity = 7;
    static constexpr float kNoRoomContainerY = 25;
    static constexpr float kNoRoomLabelContainerY = 50;

    static BattleMenuLayer* create();
    // The drop icon image of a rarity 1 to 7; empty for any other.
    static std::string dropIconFileOf(int rarity);

    virtual bool getEnabled() const { return enabled; }
    virtual void setEnabled(bool value) { enabled = value; }

    // Each number is written as "-" when it is negative.
    void setWaveNumber(int current, int total);
    void setExp(int amount);
    void setCoin(int amount);
    void setMaterial(int amount);
    // Rarities outside 1 to 7 are ignored; the first eight drops show an icon.
    void addDrop(int rarity);
    void resetDropIcon();
    // Below 1 hides the plate and lowers the containers; otherwise shows the number in six digits.
    void setRoomNumber(int number);
    void setStageName(const std::string& stageName, const std::string& areaName, bool hard);
    void setStageInfo(const Dungeon::Stage& stage);
    void setRetireCallback(std::function<void()> callback);

    const std::vector<int>& getDrops() const { return drops; }
    engine::Sprite* getDropIcon(int number) const;

    void onRetireButtonPush(engine::Ref* sender, engine::Control::EventType event);
    void onBackButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void registerBackKeyListener() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    std::string getPageTitle() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    bool assignDropIcon(const std::string& memberName, engine::Node* node);
    void setAmount(engine::Label* label, int amount);

    engine::Label* waveCountLabel = nullptr;
    engine::ControlButton* retireButton = nullptr;
    engine::ControlButton* backButton = nullptr;
    engine::Label* expLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* materialLabel = nullptr;
    BattleRetireConfirmLayer* retireConfirmLayer = nullptr;
    engine::Label* roomNumberLabel = nullptr;
    engine::Sprite* roomNumberBack = nullptr;
    engine::Node* container = nullptr;
    engine::Node* labelContainer = nullptr;
    StageNameSprite* stageNameSprite = nullptr;
    std::array<engine::Sprite*, kDropIcons> dropIcons{};
    bool enabled = false;
    std::vector<int> drops;
};
