#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
class MenuItem;
}  // namespace engine

class MainMenuLayer;

// The guild invitation (layout "TeamCCB/TeamRecruitLayer", "招待"): a ready-made text naming the
// player's guild and its id, copied to the clipboard or handed to a sharing application by its
// link (Twitter falling back to its web page); when no link opens, the native message box says
// that the service is not installed. Main thread only.
class TeamRecruitLayer : public QVLayer {
public:
    enum SNS { Line = 0, Twitter = 1, Facebook = 2 };

    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamRecruitLayer";
    static constexpr const char* TITLE = "招待";
    static constexpr const char* kMessageFormat = "ミルトアークで一緒に遊びませんか？\n%s\nギルド \"%s\"(ID%d) で待ってます！";
    static constexpr const char* kCopiedMessage = "招待テキストをコピーしました";
    static constexpr const char* kNotInstalledSuffix = "がインストールされていません";
    static const char* const LINE_POST;
    static const char* const TWITTER_POST_APP;
    static const char* const TWITTER_POST_BROWSER;
    static const char* const FACEBOOK_POST;

    static TeamRecruitLayer* create();

    TeamRecruitLayer();

    std::string getPageTitle() override;
    std::string getDefaultMessage() const;
    void postMessage(int service);

    void onCopyButtonPushed(engine::Ref* sender);
    void onLineButtonPushed(engine::Ref* sender);
    void onTwitterButtonPushed(engine::Ref* sender);
    void onFacebookButtonPushed(engine::Ref* sender);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    std::string shownText() const;
    void onBackPushed();
    void backToMenu();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Node* messageArea_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
    engine::MenuItem* copyButton_ = nullptr;
    engine::MenuItem* lineButton_ = nullptr;
    engine::MenuItem* twitterButton_ = nullptr;
    engine::MenuItem* facebookButton_ = nullptr;
};
