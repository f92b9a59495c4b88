#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ScrollView;
}

namespace HomeApi {
class GachaDetails;
}

class MainMenuLayer;

// The gacha menu (layout "GachaCCB/GachaMenuLayer") behind the bottom menu's gacha entry: the
// scrolling panel of draws, asking the server once for the promotion banners. An answer that
// arrives after the screen has gone is dropped. Main thread only.
class GachaMenuLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Gacha/GachaMenuLayer";
    static constexpr float kSliderWidth = 8;
    static constexpr float kSliderRightMargin = 11;

    static GachaMenuLayer* create();

    GachaMenuLayer();
    ~GachaMenuLayer() override;

    std::string getPageTitle() override;
    void onEnter() override;
    void onExit() override;
    // The back key goes home, as the bottom menu's home entry does.
    void registerBackKeyListener() override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    HomeApi::GachaDetails* getRequest() const { return request_; }
    engine::ScrollView* getScrollView() const { return scrollView_; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    // The panel's buttons are read with this screen as the owner: the panel handles them.
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::ScrollView* scrollView_ = nullptr;
    HomeApi::GachaDetails* request_ = nullptr;  // owned
};
