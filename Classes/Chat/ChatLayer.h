#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class EditBox;
class MenuItemImage;
}  // namespace engine

class BadgeNode;

// The guild chat window that the chat bar slides up: three tab buttons (messages, activity,
// members) over one content area, and a one-line text box with its send button. While it is
// shown it takes every touch that its own buttons and tabs do not, so the screen below stays
// still. A message is sent only when it passes the forbidden-word check; it shows in the list
// when the chat server sends it back. Main thread only.
class ChatLayer : public engine::Layer,
                  public engine::SelectorResolver,
                  public engine::MemberAssigner,
                  public engine::NodeLoadedListener,
                  public engine::EditBoxDelegate {
public:
    static constexpr int kMaxMessageLength = 140;
    static constexpr float kTextBoxFontSize = 22;
    static constexpr const char* kPlaceholder = "140文字まで入力できます";
    static constexpr const char* kNGWordMessage = "コメントにNGワードが含まれています。";

    static ChatLayer* create();
    ChatLayer();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target,
                                                                    const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void editBoxReturn(engine::EditBox* box) override;
    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox* box, const std::string& text) override;

    // Shows the tab of that tab button in the content area, a new tab node each time.
    void buildContainer(engine::Ref* pressedTab);
    void onMenuPushed(engine::Ref* sender);
    void onSendButtonPushed(engine::Ref* sender);

    engine::EditBox* getTextBox() const { return textBox_; }
    engine::Node* getContainer() const { return container_; }

private:
    void createTextBox();
    bool isShownWithAncestors() const;

    kiv::LayoutMemberBinder members_;
    BadgeNode* chatBadge_ = nullptr;  // members from the layout
    engine::Node* textBoxHolder_ = nullptr;
    engine::MenuItemImage* sendButton_ = nullptr;
    engine::Node* container_ = nullptr;
    engine::MenuItemImage* guildButton_ = nullptr;
    engine::MenuItemImage* activityButton_ = nullptr;
    engine::MenuItemImage* messagesButton_ = nullptr;
    engine::EditBox* textBox_ = nullptr;  // owned by the holder
};
