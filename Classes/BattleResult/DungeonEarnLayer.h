#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Classes/BattleResult.h"
#include "Classes/BattleResult/DungeonLevelUpInfoLayerDelegate.h"
#include "Classes/Fellow.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/LevelInfo.h"
#include "Classes/QVLayer.h"
#include "engine/sam/SamListener.h"

namespace engine {
class ControlButton;
class Label;
class LayerColor;
class ProgressTimer;
class Sprite;
}  // namespace engine
namespace HomeApi {
class BattleResult;
}
namespace kiv {
class Kiv;
}

class DungeonLevelUpInfoLayer;
class MainStatusBar;

// What a battle earned (layout "DungeonResult/DungeonEarnLayer"): gold, experience and material,
// the experience bar running one segment per level gained (each level-up with its jingle, its
// animation and the popup of what the new level brings, the status bar following), then the
// obtained units, first as rarity icons, then revealed half a second apart; a unit never seen
// on this device first opens its detail screen. The next button leads to the fellows when there
// are any, else through the result exit rule. The tutorial's variant overrides its load, entry
// and popup steps. Main thread only.
class DungeonEarnLayer : public QVLayer, public DungeonLevelUpInfoLayerDelegate, public engine::SamListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/BattleResult/DungeonEarnLayer";
    static constexpr const char* kLevelUpAnimation = "sam/sac_insert_levelUp/insert_levelUp.sam";
    static constexpr int kLevelUpAnimationId = 10;
    static constexpr int kLevelUpAnimationTag = 10;
    static constexpr int kLevelUpAnimationZ = 101;
    static constexpr int kPopupZ = 102;
    static constexpr int kUnitButtons = 8;
    static constexpr int kFirstUnitButtonTag = 10;
    static constexpr float kBarSeconds = 0.5f;
    static constexpr float kRevealInterval = 0.5f;
    static constexpr const char* kFadeOutTimeline = "FadeOut";
    static constexpr const char* kFadeInTimeline = "FadeIn";

    // Reads the layout and hands it the request; null when the layout cannot be read.
    static DungeonEarnLayer* create(HomeApi::BattleResult* request);
    static DungeonEarnLayer* create();

    DungeonEarnLayer();
    ~DungeonEarnLayer() override;

    // Copies what the request holds and starts the count.
    void setBattleResult(HomeApi::BattleResult* request);
    std::string getPageTitle() override;
    void onEnter() override;

    void onSectionEnd(int animationId, const std::string& section) override;
    void onTimeEvent(int animationId, const std::string& section, int eventId) override;
    void onOkPushed(DungeonLevelUpInfoLayer* popup) override;
    virtual void onNextPushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onMonsterButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    // The share of the level (before level + level-ups shown) at which the bar starts and ends.
    virtual void setExpPercent(double& from, double& to);
    virtual void setStaminaBarFull(int levelUpCount);
    virtual void showLevelUpInfo();

    void startExpAnimation();
    void onAnimationFinished();
    void levelUpAnimation();
    void openMonsterBox();
    void showMonster();
    void showObtainedKivsRarity();
    void transitionTofirstGetMonsterInfo();
    void gotoNext();
    void completedAnimationSequenceNamed(const std::string& name) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // The level table's record of (before level + k), or none.
    virtual const LevelInfo* getLevelInfo(int k) const;
    const kiv::battle::Result& getResult() const { return result_; }
    const std::vector<kiv::Fellow>& getFellows() const { return fellows_; }
    int getLevelUpCounter() const { return levelUpCounter_; }
    int getRevealIndex() const { return revealIndex_; }
    engine::ProgressTimer* getExpBar() const { return expProgress_; }

protected:
    kiv::LayoutMemberBinder members_;
    MainStatusBar* mainStatusBar_ = nullptr;  // members from the layout
    engine::Node* resultNode_ = nullptr;
    engine::Node* expBarNode_ = nullptr;
    DungeonLevelUpInfoLayer* levelUpInfo_ = nullptr;
    engine::ControlButton* nextButton_ = nullptr;
    engine::Label* areaNameLabel_ = nullptr;
    engine::Label* stageNameLabel_ = nullptr;
    engine::Label* coinLabel_ = nullptr;
    engine::Label* expLabel_ = nullptr;
    engine::Label* materialLabel_ = nullptr;
    engine::Sprite* expBar_ = nullptr;
    std::array<engine::ControlButton*, kUnitButtons> unitButtons_{};
    engine::LayerColor* animBack_ = nullptr;
    engine::Sprite* hardSprite_ = nullptr;
    engine::Node* getUnitNode_ = nullptr;

    // What the screen counts: the result, the level table by level and the level-ups shown.
    kiv::battle::Result result_;
    std::map<int, LevelInfo> levelTable_;
    int levelUpCounter_ = 0;

    // The jingle of the last level-up, when it may still play.
    void stopLevelUpSound();

private:
    void stopExpSound();
    void setNextVisible(bool visible);
    kiv::Kiv* obtainedUnitAt(int index) const;
    // False when the detail screen could not be opened.
    bool openDetailOf(int index);

    engine::ProgressTimer* expProgress_ = nullptr;  // owned by the node tree
    std::vector<kiv::Fellow> fellows_;
    std::vector<kiv::Kiv*> obtainedUnits_;  // retained
    int revealIndex_ = 0;
    std::optional<unsigned> expSound_;
    std::optional<unsigned> levelUpSound_;
    bool returning_ = false;
    bool countPending_ = false;  // the result came before the screen entered
    bool leaving_ = false;
};
