#pragma once

#include <functional>
#include <string>

#include "Classes/QVLayer.h"

// The tutorial's name entry (layout "tutorial/TutorialInputNameLayer"). So far only its link to
// the account take-over is built: the menu item whose selector is "onDataTransferPushed".
class TutorialInputNameLayer : public QVLayer {
public:
    static TutorialInputNameLayer* create();

    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}

    // Moves to the take-over screen.
    void onDataTransferPushed(engine::Ref* sender);
};
