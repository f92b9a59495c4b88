#pragma once

#include <string>

#include "Classes/QVLayer.h"

namespace engine {
class MenuItemImage;
class Sprite;
}  // namespace engine

class MainStatusBar;

// The request for a store review (layout "AskReviewLayer") that the result screens show on their
// way to the next screen when isReviewPermitted() allows it; it moves on to that screen when the
// player closes it. The player can open the review page, or tick "no more" for the running
// application version. Main thread only.
class AskReviewLayer : public QVLayer {
public:
    // Play time before a player is asked: on the version first installed, and after an update.
    static constexpr long kFirstVersionPlaySeconds = 1209600;  // 14 days
    static constexpr long kUpdatedVersionPlaySeconds = 259200;  // 3 days

    // Whether to ask now: "no more" is not ticked for this version, the version has been installed
    // long enough, and the signed-in player has cleared the review condition stage.
    static bool isReviewPermitted();

    // Reads the layout and remembers where to go next; null when the layout cannot be read.
    static AskReviewLayer* create(const std::string& nextCCB);
    // The bare instance the layout reader makes through the loader.
    static AskReviewLayer* create();

    const std::string& getNextCCB() const { return nextCCB_; }

    void onReviewPushed(engine::Ref* sender);
    void onNomorePushed(engine::Ref* sender);
    void onClosePushed(engine::Ref* sender);
    // The "yes" sound, "Outro", then the next screen.
    void finishWithOutro();
    void transitionToNext();

    // The back key leaves as the close button does.
    void registerBackKeyListener() override;
    std::string getPageTitle() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;

private:
    void showCheckmark(bool shown);

    MainStatusBar* mainStatusBar_ = nullptr;  // members from the layout
    engine::MenuItemImage* nomoreButton_ = nullptr;
    engine::Sprite* checkmark_ = nullptr;
    std::string nextCCB_;
};
