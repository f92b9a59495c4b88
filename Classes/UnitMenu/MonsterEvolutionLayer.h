#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

namespace HomeApi {
class Evolve;
}

namespace kiv {
class Kiv;
}

class MainMenuLayer;

// The evolution screen: the unit chosen on the select screen beside its evolved form, the ten
// material slots filled from the box (units outside every deck, each used once) and the price.
// The evolve button checks the level, the materials and the gold, then that every deck holding
// the unit stays within its cost capacity once it has evolved, and sends the evolution; a
// success plays the evolution animation, which returns to the select screen. A refused evolution
// leaves the button off until the screen is entered again. Main thread only.
class MonsterEvolutionLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterEvolutionLayer";
    static constexpr int kMaterialSlots = 10;
    static constexpr int kPricePerRarityAndLevel = 500;
    static constexpr int kMaterialInDeckStatus = -2;
    static constexpr int kPopupZOrder = 10000;
    static constexpr int kPopupTag = 10;

    enum PopupType { kCostOver = 0, kMaterialInDeck = 1 };

    // One material slot: the master id it needs (-1 for none) and the box position of the owned
    // unit chosen for it (-1 when none was found).
    struct MaterialSlot {
        int masterId = -1;
        int boxIndex = -1;
    };

    static MonsterEvolutionLayer* create();

    MonsterEvolutionLayer();
    ~MonsterEvolutionLayer() override;

    std::string getPageTitle() override;
    void reload();
    void buildSlot(int targetIndex);
    bool validateDeckCostAfterEvolution() const;
    void showPopup(PopupType type);
    void onEvolveButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int status) override;
    using QVLayer::requestFailed;
    void onBackButtonPushed();
    void update(float dt) override;
    void transitionToMonsterEvolveSelect();
    void transitionToMonsterEvolveResult();

    const std::array<MaterialSlot, kMaterialSlots>& getSlots() const { return slots_; }
    // The request sent: the target, then the chosen unit of every slot that has one.
    std::vector<int> requestPositions() const;

    // A target outside the box goes back to the select screen once the screen has entered.
    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    kiv::Kiv* targetUnit() const;
    std::string missingConditions() const;
    void showMaterialSlots();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Sprite* currentMonsterIcon_ = nullptr;
    engine::Sprite* newMonsterIcon_ = nullptr;
    engine::Label* currentMonsterLvLabel_ = nullptr;
    engine::Label* newMonsterLvLabel_ = nullptr;
    engine::Label* newMonsterNameLabel_ = nullptr;
    engine::Label* newHpLabel_ = nullptr;
    engine::Label* newAtkLabel_ = nullptr;
    engine::Label* newIntLabel_ = nullptr;
    engine::Label* skillNameLabel_ = nullptr;
    engine::Label* skillDescriptionLabel_ = nullptr;
    engine::Label* skillLv_ = nullptr;
    engine::Label* skillCoolDownLabel_ = nullptr;
    engine::Sprite* skillLvMax_ = nullptr;
    engine::Label* requiredCoinLabel_ = nullptr;
    std::array<engine::Sprite*, kMaterialSlots> materialMonsterIcons_{};
    engine::ControlButton* evolveButton_ = nullptr;

    HomeApi::Evolve* request_ = nullptr;  // owned
    std::array<MaterialSlot, kMaterialSlots> slots_{};
    bool materialsComplete_ = true;
    bool goldEnough_ = true;
    bool levelAtMaximum_ = true;
    bool targetMissing_ = false;
    double elapsed_ = 0;
};
