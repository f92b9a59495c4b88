#pragma once

#include <string>

#include "Classes/KivEnums.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine
class BattleEnemyInfoStatusEffect;

// An enemy's hit-point bar in the image of its size and element, with its element icon and the
// status icons under it. The bar sprite becomes a progress bar the first time it gets an image.
// Main thread only.
class BattleEnemyInfoBar : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleEnemyInfoBar";

    static BattleEnemyInfoBar* create();
    // "Battle/images/enemyHPBar_<S|M|L>_<Fire|Water|Plant|Light|Dark>.png"; element none reads Fire.
    static std::string barImageOf(kiv::Element element, kiv::MonsterSize size);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void setElementAndSize(kiv::Element element, kiv::MonsterSize size);
    void setHpPercentage(float percent);
    void progressHpPercentageFromTo(float duration, float from, float to);
    void setStun(bool on);
    void setPoison(bool on);
    void setBlind(int turns);
    void setCooldown(int turns);
    void clearStatusIcon();
    void setEnemyGuard(const std::string& type, int turns);

    engine::ProgressTimer* getProgressBar() const { return progressBar; }
    const std::string& getBarImage() const { return barImage; }
    engine::Sprite* getElementIcon() const { return elementIcon; }
    BattleEnemyInfoStatusEffect* getStatusEffect() const { return enemyInfoStatusEffect; }

private:
    engine::Sprite* hpBar = nullptr;
    engine::Sprite* hpBarFrame = nullptr;
    engine::Sprite* elementIcon = nullptr;
    BattleEnemyInfoStatusEffect* enemyInfoStatusEffect = nullptr;
    engine::ProgressTimer* progressBar = nullptr;
    std::string barImage;
};
