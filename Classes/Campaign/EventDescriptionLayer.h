#pragma once

#include <string>

#include "Classes/EventUtils.h"
#include "Classes/QVLayer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {
class ControlButton;
class ScrollView;
}  // namespace engine

class EventDescriptionInfoLayer;
class MainMenuLayer;

// An event's page (layout "CampaignCCB/EventDescriptionLayer"), opened from a home banner: the
// event's title in the header and its card in a scroll view that opens at the top. The home
// button and the header's back go home after the outro. Main thread only.
class EventDescriptionLayer : public QVLayer, public engine::ScrollViewDelegate {
public:
    static EventDescriptionLayer* create();
    // Reads the page and fills it; null when the layout does not load.
    static EventDescriptionLayer* createEventDescriptionLayer(EventUtils::EventParameters parameters);

    void setTitle(const std::string& title);
    const std::string& getTitle() const { return title_; }
    void setEventDescriptionInfo(const std::string& imagePath, const std::string& body, int eventType);
    EventDescriptionInfoLayer* getInfoLayer() const { return infoLayer_; }
    engine::ScrollView* getScrollView() const { return scrollView_; }

    void onHomeButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();
    void transitionToHome();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;

private:
    std::string title_ = "お知らせ";
    EventDescriptionInfoLayer* infoLayer_ = nullptr;  // owned by the node tree

    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::ControlButton* homeButton_ = nullptr;
    engine::ScrollView* scrollView_ = nullptr;
};
