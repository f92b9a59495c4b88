#pragma once

#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"
#include "Classes/UnitMenu/BoxCountLabels.h"
#include "Classes/UnitMenu/MonsterListControls.h"
#include "Classes/UnitMenu/MonsterMaterialConfirmDelegate.h"
#include "Classes/UnitMenu/MonsterSelectorDelegate.h"
#include "Classes/UnitMenu/MonsterSortSelectorDelegate.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

namespace HomeApi {
class Dispose;
}

class MainMenuLayer;
class MainStatusBar;
class MonsterMaterialConfirmLayer;

// The sale screen: up to ten units picked in the grid (deck members are off, the free places of
// the box shown), their count and total price; OK lists them for a confirmation, and once more
// the rare ones among them, then sells them. A sale announces the gold gained and the screen is
// built again from the new box; a refused or failed sale shows the connection error, whose button
// does the same. Main thread only.
class MonsterDisposalLayer : public QVLayer,
                             public PopupLayerDelegate,
                             public MonsterSelectorDelegate,
                             public MonsterMaterialConfirmDelegate,
                             public MonsterSortSelectorDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterDisposalLayer";
    static constexpr int kMostPicks = 10;
    static constexpr int kRareAbove = 2;
    static constexpr int kConfirmZOrder = 1000;

    static MonsterDisposalLayer* create();

    MonsterDisposalLayer();
    ~MonsterDisposalLayer() override;

    std::string getPageTitle() override;
    void onChangeSelected() override;
    // Picks are made with the grid's numbers; nothing is chosen alone.
    void onSelected(kiv::Kiv* unit, int boxIndex) override;
    void onMaterialConfirmed(MonsterMaterialConfirmLayer* confirmation, bool ok) override;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;
    void onSortSelected(MonsterSortableCell::Order order) override;
    int getSortSaveType() override;
    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int status) override;
    using QVLayer::requestFailed;
    void sendDisposeRequest();
    void setTouchEnabled(bool enabled) override;
    void onBackPushed();
    void transitionToMonsterMenu();
    void transitionToDisposal();
    void update(float dt) override;
    // The screen's outro, the grid fading out meanwhile.
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;
    using QVLayer::outroWithCallback;

    void onChangeSortPushed(engine::Ref* sender, engine::Control::EventType event);
    void onOkButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onClearButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    MonsterSelectorScrollView* getScrollView() const { return list_.grid; }
    int getTotalPrice() const { return totalPrice_; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    std::vector<kiv::Kiv*> pickedUnits() const;
    void showPicks(int count);
    void showHeldCount(const char* capacityFormat);
    static void showConfirmation(MonsterMaterialConfirmLayer* confirmation, const std::vector<kiv::Kiv*>& units);

    kiv::LayoutMemberBinder members_;
    MainStatusBar* mainStatusBar_ = nullptr;  // members from the layout
    MainMenuLayer* mainMenu_ = nullptr;
    MonsterMaterialConfirmLayer* confirmLayer_ = nullptr;
    MonsterMaterialConfirmLayer* rareConfirmLayer_ = nullptr;
    engine::Label* disposalNumberLabel_ = nullptr;
    engine::Label* priceLabel_ = nullptr;
    engine::ControlButton* sortButton_ = nullptr;
    engine::ControlButton* okButton_ = nullptr;
    engine::ControlButton* clearButton_ = nullptr;
    MonsterListControls list_;
    BoxCountLabels counter_;

    HomeApi::Dispose* request_ = nullptr;  // owned
    int totalPrice_ = 0;
};
