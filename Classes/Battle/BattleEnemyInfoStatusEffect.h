#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The icons under an enemy's hit-point bar: its attack countdown (blinking red at one turn or
// less), and two lists shown in turn, two seconds each with a short fade: its bad statuses and
// its guards, each with the turns left (no number for a negative count). Main thread only.
class BattleEnemyInfoStatusEffect : public engine::Node,
                                    public engine::MemberAssigner,
                                    public engine::NodeLoadedListener {
public:
    enum BadStatus { Poison = 0, Stun = 1, Blind = 2 };
    enum Buff { Guard = 0, FireGuard = 1, WaterGuard = 2, PlantGuard = 3, DarkGuard = 4, LightGuard = 5 };
    // (kind, turns): a negative count shows no number.
    using Entries = std::vector<std::pair<int, int>>;
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleEnemyInfoStatusEffect";
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kBlinkSeconds = 0.15f;
    static constexpr float kFastBlinkSeconds = 0.05f;

    static BattleEnemyInfoStatusEffect* create();
    static std::string badStatusIconOf(int kind);
    static std::string buffIconOf(int kind);
    // The buff of a guard type text; -1 for another text.
    static int buffOfGuardType(const std::string& type);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void setCooldown(int turns);
    // A non-zero count sets or appends the entry of that kind; 0 removes it, keeping the order.
    void setBadStatus(int kind, int count);
    void setBuff(int kind, int count);
    // A type outside the guard table is ignored.
    void setEnemyGuard(const std::string& type, int count);
    void clearStatus();
    void updateIcon();
    void update(float dt) override;

    // The kind whose icon shows; -1 while the list is empty.
    int getShownBadStatus() const { return badStatuses.empty() ? -1 : badStatuses[shownBadStatus % badStatuses.size()].first; }
    int getShownBuff() const { return buffs.empty() ? -1 : buffs[shownBuff % buffs.size()].first; }
    const Entries& getBadStatuses() const { return badStatuses; }
    const Entries& getBuffs() const { return buffs; }
    engine::Sprite* getCooldownIcon() const { return cooldownIcon; }
    engine::Label* getCooldownLabel() const { return cooldownLabel; }
    engine::Sprite* getBuffIcon() const { return buffIcon; }
    engine::Label* getBuffTurnLabel() const { return buffTurnLabel; }
    engine::Sprite* getBadStatusIcon() const { return badStatusIcon; }
    engine::Label* getBadStatusTurnLabel() const { return badStatusTurnLabel; }

private:
    static void setEntry(Entries& entries, int kind, int count);
    static void showEntry(const Entries& entries, std::size_t& shown, engine::Sprite* icon, engine::Label* label,
                          std::string (*iconOf)(int));
    void fadeIcons(float opacity);

    engine::Sprite* cooldownIcon = nullptr;
    engine::Label* cooldownLabel = nullptr;
    engine::Sprite* buffIcon = nullptr;
    engine::Label* buffTurnLabel = nullptr;
    engine::Sprite* badStatusIcon = nullptr;
    engine::Label* badStatusTurnLabel = nullptr;
    Entries badStatuses;
    Entries buffs;
    std::size_t shownBadStatus = 0;
    std::size_t shownBuff = 0;
    float clock = 0;
};
