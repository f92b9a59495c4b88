#pragma once

#include <string>

#include "Classes/QVLayer.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {
class ControlButton;
class ScrollView;
}  // namespace engine

class Info;
class InfoDetailInfoLayer;
class MainMenuLayer;

// A notice on its own page ("お知らせ", layout "InfoCCB/InfoDetailLayer"): the detail card in a
// scroll view that opens at the top of the text. Back returns to the list; close goes on to the
// layout the list was opened for. Main thread only.
class InfoDetailLayer : public QVLayer, public engine::ScrollViewDelegate {
public:
    static InfoDetailLayer* create();
    // Reads the page and shows the notice; null when the layout does not load.
    static InfoDetailLayer* createInfoDetailLayer(Info* info);

    ~InfoDetailLayer() override;

    void setInfo(Info* info);
    Info* getInfo() const { return info_; }
    InfoDetailInfoLayer* getInfoLayer() const { return infoLayer_; }
    engine::ScrollView* getScrollView() const { return scrollView_; }

    void onClosePushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();
    void transitionToNextLayer();
    void transitionToInfoListLayer();

    std::string getPageTitle() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;

private:
    Info* info_ = nullptr;  // retained
    InfoDetailInfoLayer* infoLayer_ = nullptr;  // owned by the node tree

    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::ControlButton* closeButton_ = nullptr;
    engine::ScrollView* scrollView_ = nullptr;
};
