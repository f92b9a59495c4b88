#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/sam/SamListener.h"

namespace engine {
class SamNode;
class Sprite;
}  // namespace engine

namespace kiv {
class Kiv;
}

// The draw animation: a sky, a background, a door that waits for a tap, the summoning and the
// appearance of each drawn unit with its rarity text and jingle, built in code from the
// downloaded timeline parts. A missing part is left out. At the end one unit opens its detail
// screen and several open the result grid, each keeping the return point. The units are retained
// for the layer's life. Main thread only.
class GachaAnimation : public engine::Layer, public engine::SamListener {
public:
    enum Kind { kFriend = 0, kRare = 1, kSuperRare = 2 };
    enum Phase { kNone = 0, kStart, kWaitTap, kSummon, kFirstAppear, kNextAppear, kEnd };
    enum PartId { kBackgroundId = 1, kSkyId = 2, kDoorId = 3, kForegroundId = 4, kSecondDoorId = 5, kAppearId = 6 };

    static constexpr const char* kSource = "jni/../../Classes/Gacha/GachaAnimation";
    static constexpr const char* kMultiAppearName = "z_2";
    static constexpr float kSingleTextDelay = 2.0f;
    static constexpr float kMultiFirstTextDelay = 0.4f;
    static constexpr float kNextTextDelay = 0.1f;
    static constexpr float kTextRise = 280;
    static constexpr float kResultFadeSeconds = 0.3f;

    // Null for an empty list: there is nothing to show.
    static GachaAnimation* create(int kind, const std::vector<kiv::Kiv*>& units);
    // The highest rarity among the units, 0 for none.
    static int maxRarityForKivs(const std::vector<kiv::Kiv*>& units);
    // The rarity text's file for one or several units; "" for a rarity that has none.
    static std::string rarityTextPath(int rarity, bool severalUnits);
    static const char* jingleForRarity(int rarity);
    // The slot (1 to 11) of the 1-based unit among n in the multi-draw appearance.
    static int slotOfUnit(int unitNumber, int unitCount);

    ~GachaAnimation() override;

    void setReturnPoint(const std::string& layoutName) { returnPoint_ = layoutName; }
    const std::string& getReturnPoint() const { return returnPoint_; }
    void skipAnimation();

    void onEnter() override;
    void update(float dt) override;
    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int, const std::string&, int) override {}

    // For tests and the host: the parts as they stand (null when missing or removed).
    engine::SamNode* getPart(int id) const;
    engine::SamNode* getRarityText() const { return rarityText_; }
    engine::Sprite* getSkipSprite() const { return skip_; }
    engine::Sprite* getMultiBackground() const { return multiBackground_; }
    int getUnitIndex() const { return index_; }
    int getKind() const { return kind_; }
    bool isCompleted() const { return completed_; }

private:
    bool initWithUnits(int kind, const std::vector<kiv::Kiv*>& units);
    engine::SamNode* load(const std::string& name, int id, int z);
    void dressAppearance();
    void addSkipButton();
    void removePart(engine::SamNode*& part);
    void requestPhase(int phase);

    void startAnimation();
    void startTapWaitingPhase();
    void onTapped();
    void startUnitSummonPhase();
    void startUnitAppearPhase();
    void startUnitAppearMultiPhase();
    void onAppearSectionEnd(const std::string& section);
    void startRarityTextAnimation(int rarity, float delay);
    void onAnimationCompleted();
    engine::Node* resultScreen();
    bool severalUnits() const { return units_.size() != 1; }

    std::vector<kiv::Kiv*> units_;
    int kind_ = kFriend;
    std::string returnPoint_;
    int index_ = 0;
    int phase_ = kNone;
    bool completed_ = false;
    engine::Vec2 centre_;

    engine::SamNode* sky_ = nullptr;
    engine::SamNode* background_ = nullptr;
    engine::SamNode* door_ = nullptr;
    engine::SamNode* secondDoor_ = nullptr;
    engine::SamNode* foreground_ = nullptr;
    engine::SamNode* appear_ = nullptr;
    engine::SamNode* rarityText_ = nullptr;
    engine::Sprite* multiBackground_ = nullptr;
    engine::Sprite* skip_ = nullptr;
};
