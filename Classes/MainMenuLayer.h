#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"

namespace engine {
class Menu;
}

class OutroDoer;

// The bottom menu that most screens embed. What the screens set on it: whether the menu and its
// entries take taps, which screen plays its outro before the menu moves elsewhere, and whether the
// entry of the current screen stays tappable. Its entries are the items of its layout member
// "menu". Main thread only.
class MainMenuLayer : public engine::Layer, public engine::MemberAssigner {
public:
    static MainMenuLayer* create();

    // The whole menu: the menu node and every entry.
    void setEnableMenu(bool enabled);
    // Every entry; the menu node keeps its state.
    void setEnableAllMenuItems(bool enabled);
    // Not retained: the screen that embeds the menu outlives it.
    void setOutroDoer(OutroDoer* doer) { outroDoer_ = doer; }
    OutroDoer* getOutroDoer() const { return outroDoer_; }
    void setSelectedMenuEnabled(bool enabled) { selectedMenuEnabled_ = enabled; }
    bool isSelectedMenuEnabled() const { return selectedMenuEnabled_; }

    engine::Menu* getMenu() const { return menu_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

private:
    engine::Menu* menu_ = nullptr;      // member from the layout
    OutroDoer* outroDoer_ = nullptr;    // not owned
    bool selectedMenuEnabled_ = false;
};
