#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace Dungeon {
class Area;
class World;
}  // namespace Dungeon

// The one-time announcement of a world or an area the player can now enter (layout
// "DungeonCCB/DungeonNewAreaPopup"). It takes every touch while shown; its OK button or a touch
// outside its panel closes it. Main thread only.
class DungeonNewAreaPopup : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonNewAreaPopup";

    static DungeonNewAreaPopup* create();

    DungeonNewAreaPopup();

    void setWorldImage(const Dungeon::World& world);
    void setAreaImage(const Dungeon::Area& area);
    // Stops taking touches, plays "Outro" and then leaves its parent; once only.
    void closePopup();

    void onOkButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void show(const std::string& iconFile, const std::string& body, const std::string& name);
    void addTouchListener();

    bool closing_ = false;

    kiv::LayoutMemberBinder members_;
    engine::Node* popup_ = nullptr;  // members from the layout
    engine::Label* bodyLabel_ = nullptr;
    engine::Label* areaNameLabel_ = nullptr;
    engine::Sprite* areaImage_ = nullptr;
};
