#pragma once

#include <string>

#include "Classes/API/BannerProperty.h"
#include "Classes/EventUtils.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Sprite;
}

// One banner of the home carousel. A tap on it moves to an in-game screen (type 1), or opens
// another application, or its web address when that application is missing (type 2); a banner
// without either does nothing (type 0). Main thread only.
class HomeBannerCellNode : public engine::TableViewCell, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    enum TapActionType : int { None = 0, Transition = 1, OtherApp = 2 };

    static constexpr const char* kUnknownBanner = "images/unknown_banner.png";
    static constexpr float kFocusScale = 1.1f;
    static constexpr float kFadeInSeconds = 0.5f;

    static HomeBannerCellNode* create();

    TapActionType getTapActionType() const;
    bool hasTapAction() const { return getTapActionType() != None; }
    void setBannerProperty(BannerProperty property);
    // The banner image from its full path, or the unknown banner when that file does not exist.
    void setBannerSpliteFrame(const std::string& imagePath);
    void setBannerFocus(bool focus);
    bool isFocused() const { return focus_; }
    void setOpacityZero();
    void doFadeIn();
    // Whether a touch at the world location lies on the banner of a banner that acts.
    bool isTapBanner(const engine::Vec2& location) const;
    static bool isPermittedTransitionPath(const std::string& path);

    void transitionToBannerPage();
    void transitionToEventDescriptionPage();
    void launchOtherApp();

    const std::string& getTransitionTarget() const { return transitionTarget_; }
    engine::Sprite* getBanner() const { return banner_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    std::string transitionTarget_;
    std::string url1_;
    std::string url2_;
    EventUtils::EventParameters eventInformation_;
    bool focus_ = false;

    engine::Sprite* banner_ = nullptr;  // member from the layout
};
