#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine {
class EditBox;
class Label;
class MenuItemImage;
class Sprite;
}  // namespace engine

namespace kiv::chat {
class GuildMember;
}

// The local player's own row of the member tab: name, face, presence light, the three presence
// buttons (the chosen one highlighted), the online-only filter toggle and the mood box, whose
// placeholder shows the mood the chat server has. Each return of the box sends the mood, cut to
// 30 characters. Main thread only.
class ChatGuildMyCell : public engine::Node,
                        public engine::SelectorResolver,
                        public engine::MemberAssigner,
                        public engine::NodeLoadedListener,
                        public engine::EditBoxDelegate {
public:
    using ButtonCallback = std::function<void(engine::Ref*)>;

    static constexpr int kMaxMoodLength = 30;
    static constexpr int kShownMoodLength = 20;
    static constexpr float kMoodFontSize = 22;
    static constexpr const char* kEmptyMood = "いまの気分を入力してみよう";

    static ChatGuildMyCell* create();
    ChatGuildMyCell();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void editBoxReturn(engine::EditBox* box) override;

    void setGuildMember(const kiv::chat::GuildMember& member);
    // 1 online, 2 busy, 3 away; any other value highlights no button.
    void setStatusButton(int status);
    void setFilter(bool onlineOnly);
    void setOnOnlineButtonCallback(ButtonCallback callback);
    void setBusyButtonCallback(ButtonCallback callback);
    void setAwayButtonCallback(ButtonCallback callback);
    void setToggleButtonCallback(ButtonCallback callback);

    engine::EditBox* getMoodBox() const { return moodBox_; }
    // The mood as the placeholder shows it.
    static std::string shownMood(const std::string& mood);

private:
    static void setButtonImage(engine::MenuItemImage* button, const char* image);
    static void setCallback(engine::MenuItemImage* button, ButtonCallback callback);
    void createMoodBox();

    kiv::LayoutMemberBinder members_;
    engine::Label* nameLabel_ = nullptr;  // members from the layout
    engine::Label* timeLabel_ = nullptr;
    engine::Sprite* avatarIcon_ = nullptr;
    engine::Sprite* statusIcon_ = nullptr;
    engine::Node* textBoxHolder_ = nullptr;
    engine::MenuItemImage* onlineButton_ = nullptr;
    engine::MenuItemImage* busyButton_ = nullptr;
    engine::MenuItemImage* awayButton_ = nullptr;
    engine::MenuItemImage* toggleButton_ = nullptr;
    engine::EditBox* moodBox_ = nullptr;  // owned by the holder
};
