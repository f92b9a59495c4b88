#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class Node;
}

class MainMenuLayer;

// What the shop's screens share: the page header shows the page title and its back button leaves
// for the screen's way back; the bottom menu waits for the screen's outro; a move asked for with
// a leaving timeline ("Outro" or a panel's closing one) runs once, when that timeline ends, with
// input on again; the connection-error popup's button leaves for the way back. Main thread only.
class ShopLayer : public QVLayer, public PopupLayerDelegate {
public:
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void completedAnimationSequenceNamed(const std::string& name) override;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    void onBackPushed();

protected:
    ShopLayer();

    // The layout the header's back button and the error popup lead to.
    virtual const char* backLayout() const = 0;

    // The header and the menu as every shop screen has them; call from onNodeLoaded.
    void setUpHeaderAndMenu();
    // Input off, the timeline, then the move.
    void leaveWith(std::function<void()> move, const std::string& timeline);
    void leaveFor(const std::string& layoutName, const std::string& timeline);
    // The yes sound first, as every button of the shop plays it.
    static void playButtonSound();
    // One z step above the node's highest sibling, so that it takes the touches where it overlaps
    // them.
    static void raiseAboveSiblings(engine::Node* node);
    // The layout's timelines, with this screen told of their ends.
    void runTimeline(const std::string& name);

    kiv::LayoutMemberBinder members;
    MainMenuLayer* mainMenu = nullptr;  // a member from the layout
};
