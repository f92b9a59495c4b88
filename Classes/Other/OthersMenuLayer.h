#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class ScrollView;
}  // namespace engine

class MainMenuLayer;
class OthersMenuInfoLayer;

// The others menu (layout "OthersCCB/OthersMenuLayer"), behind the bottom menu's last entry: a
// scrolling page of buttons (OthersMenuInfoLayer) that opens at the top. The back key goes home
// as the bottom menu's home entry does. Main thread only.
class OthersMenuLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Other/OthersMenuLayer";
    static constexpr float kSliderWidth = 10;
    static constexpr float kSliderRightInset = 11;

    static OthersMenuLayer* create();
    OthersMenuLayer();

    std::string getPageTitle() override;
    void registerBackKeyListener() override;
    // The screen's outro and, with it, the content's own.
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;

    OthersMenuInfoLayer* getInfoLayer() const { return infoLayer_; }

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void setUpScrollView();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::ScrollView* scrollView_ = nullptr;
    OthersMenuInfoLayer* infoLayer_ = nullptr;  // the scroll view's container
};
