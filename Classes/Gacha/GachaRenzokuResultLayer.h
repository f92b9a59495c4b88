#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class LayerColor;
class Scale9Sprite;
class Sprite;
class Touch;
}  // namespace engine

namespace kiv {
class Kiv;
}

class MainMenuLayer;

// The grid of the units of a multi-draw (layout "GachaCCB/GachaRenzokuResultLayer"): rows of
// four square icons, a blinking "new" mark on a unit the player had never seen, a touch on an
// icon opening its detail above. Closing goes back to the draw screen it came from. The units
// are retained while the grid shows them. Main thread only.
class GachaRenzokuResultLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Gacha/GachaRenzokuResultLayer";
    static constexpr int kColumns = 4;
    static constexpr float kGap = 5;
    static constexpr float kNewMarkX = 67;
    static constexpr float kNewMarkY = 97;

    static GachaRenzokuResultLayer* create();

    GachaRenzokuResultLayer();
    ~GachaRenzokuResultLayer() override;

    std::string getPageTitle() override { return ""; }
    // False, changing nothing, for an empty list (or a null unit in it).
    bool setResultKivs(const std::vector<kiv::Kiv*>& units, bool rare, const std::string& returnPoint);
    void finishWithOutro();
    static engine::Sprite* monsterIconSprite(const kiv::Kiv& unit, bool isNew);

    // The icons in display order, each with whether it carries the "new" mark.
    const std::vector<engine::Sprite*>& getIcons() const { return icons_; }
    engine::Node* getGrid() const { return grid_; }
    void registerBackKeyListener() override;

    void onClosePush(engine::Ref* sender, engine::Control::EventType event);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void layOutGrid(float base);
    void addIconTouches();
    int iconAt(engine::Touch* touch) const;
    void keepUnits(const std::vector<kiv::Kiv*>& units);

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Scale9Sprite* backFrame_ = nullptr;
    engine::Sprite* titleBack_ = nullptr;
    engine::ControlButton* closeButton_ = nullptr;
    engine::LayerColor* backLayer_ = nullptr;

    std::vector<kiv::Kiv*> units_;  // retained
    bool rare_ = false;
    std::string returnPoint_;
    engine::Node* grid_ = nullptr;  // child of backLayer
    std::vector<engine::Sprite*> icons_;
    bool touchesAdded_ = false;
};
