#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "Classes/QVTextViewDelegate.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace HomeApi {
class TeamUpdate;
}

class MainMenuLayer;
class QVTextView;

// The leader's edit of one guild text (layouts "TeamCCB/TeamInputNameLayer" for the name and
// "TeamCCB/TeamInputCommentLayer" for the introduction, told apart by the layout's custom
// property "inputType"): a touch on the text opens the native text input, whose answer is cut to
// the type's length; OK sends both texts with the edited one replaced, and the result popup,
// success or refusal, leads back to the guild home. A text the word filter refuses is sent
// nowhere. While the request is out its buttons do nothing. Main thread only.
class TeamInputLayer : public QVLayer, public QVTextViewDelegate {
public:
    enum INPUT_TYPE { Name = 0, Introduction = 1 };

    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamInputLayer";
    static constexpr const char* kPageTitle = "ギルド名編集";
    static constexpr const char* kRefusedText = "エラーが発生しました";
    static constexpr const char* kInputTypeProperty = "inputType";
    // The screen's own activity indicator: tag and z order.
    static constexpr int kIndicatorTag = 10000;
    // The native input sits this far above the text's background.
    static constexpr float kTextInputRaise = 10;

    static TeamInputLayer* create();

    TeamInputLayer();
    ~TeamInputLayer() override;
    TeamInputLayer(const TeamInputLayer&) = delete;
    TeamInputLayer& operator=(const TeamInputLayer&) = delete;

    std::string getPageTitle() override;

    int getInputType() const { return inputType_; }
    void setInputType(int type) { inputType_ = type; }
    bool getIsRequestNow() const { return isRequestNow_; }
    void setIsRequestNow(bool requesting) { isRequestNow_ = requesting; }
    int getCutLength() const { return cutLength_; }
    QVTextView* getTextView() const { return textView_; }

    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultOKPushed(engine::Ref* sender, engine::Control::EventType event);
    // The header's back button; the header plays the cancel sound itself.
    void onBackPushed();

    void onDidBeginEditing(QVTextView* view) override;
    void onDidEndEditing(QVTextView* view) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onEnter() override;
    void onExit() override;

    bool onAssignCustomProperty(engine::Ref* target, const std::string& name, const engine::LayoutValue& value) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // The texts of the input type, in the header and the labels.
    void showTypeTexts();
    void listenToTextTouches();
    void removeIndicator();
    void endRequest();
    void backToTeamHome();

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Sprite* textBackground_ = nullptr;
    engine::Label* editText_ = nullptr;
    engine::Label* editLabel_ = nullptr;
    engine::Label* editTitleLabel_ = nullptr;
    engine::Label* resultLabel_ = nullptr;

    int inputType_ = Name;
    bool isRequestNow_ = false;
    HomeApi::TeamUpdate* request_ = nullptr;  // owned
    QVTextView* textView_ = nullptr;          // owned; made when the layout has loaded
    engine::Node* indicator_ = nullptr;       // owned by the node tree while shown
    int cutLength_ = 8;
};
