#pragma once

#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
}  // namespace engine

class MonsterInfoLayer;

// The pickup pages of a promotion banner (layout "GachaCCB/GachaPickupUnitInfoLayer"), pushed
// above the gacha menu: the promoted unit and its evolutions one at a time, each as a sample at
// its highest levels with its cost, turned by the next and previous buttons. Back pops the scene.
// Main thread only.
class GachaPickupUnitInfoLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Gacha/GachaPickupUnitInfoLayer";
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kLoneButtonX = 100;
    static constexpr float kPrevButtonX = 0;

    static GachaPickupUnitInfoLayer* create();

    // Input off while the pages are pushed in a fade; the unit detail panel turns it on once the
    // pages have entered. A layout that cannot be read pushes nothing and turns input on again.
    static GachaPickupUnitInfoLayer* pushPickupUnitInfoLayer(const std::vector<int>& kivIds);

    GachaPickupUnitInfoLayer();

    void setKivSeries(const std::vector<int>& kivIds);
    void updateLayer();
    int getIndex() const { return index_; }

    void onPushNext(engine::Ref* sender, engine::Control::EventType event);
    void onPushPrev(engine::Ref* sender, engine::Control::EventType event);
    void onPushBack(engine::Ref* sender, engine::Control::EventType event);
    void registerBackKeyListener() override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void back();

    kiv::LayoutMemberBinder members_;
    engine::Label* costLabel_ = nullptr;  // members from the layout
    engine::ControlButton* nextButton_ = nullptr;
    engine::ControlButton* prevButton_ = nullptr;
    MonsterInfoLayer* infoLayer_ = nullptr;

    std::vector<int> kivIds_;
    int index_ = 0;
};
