/*
 * Fills an event card and fits it to its contents. setContents is the entry: it sets the banner,
 * the event type, the buttons and the text, and measures last, because the height depends on
 * whether a banner is visible, how tall the text came out and how much room the type's buttons
 * take. The background is stretched when it is too short, banner and text are placed downwards
 * from its top, and the buttons sit at fixed heights near the bottom. A button press plays a sound
 * and changes the screen in the same call.
 */
#include "Classes/Campaign/EventDescriptionInfoLayer.h"

#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Campaign/EventDescriptionInfoLayer";
constexpr float kBodyMargin = 50;
constexpr float kBottomMargin = 30;
constexpr float kBannerGap = 18;
constexpr float kBodyGap = 25;
constexpr float kTopMargin = 75;
constexpr float kCardTopMargin = 15;
constexpr float kLowerButtonY = 105;
constexpr float kUpperButtonY = 205;

// The height the buttons of a type take under the text.
float buttonAreaHeight(int eventType) {
    // Type 1 needs the most room because its two buttons are stacked, 100 apart (y 105 and 205).
    // Unknown types get the same 82 as types 2 and 3, although no button is shown for them.
    switch (eventType) {
        case 0: return 72;
        case 1: return 182;
        default: return 82;
    }
}

// Stands between a dungeon button and its screen: while the kiv box is over its size the player is
// sent to the box-is-full layout instead. The check runs at the press, so it reflects the box at
// that moment.
std::string dungeonOrBoxFull(const char* layoutName) {
    return DataManager::sharedDataManager()->isKivBoxOverSize() ? LayoutNames::DungeonBoxIsFullLayer : layoutName;
}

void moveAtOnce(const std::string& layoutName) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    kiv::transitionTo(layoutName);
}

}  // namespace

EventDescriptionInfoLayer* EventDescriptionInfoLayer::create() { return engine::create<EventDescriptionInfoLayer>(); }

bool EventDescriptionInfoLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                          engine::Node* node) {
    if (target != this) return false;
    if (memberName == "backgroundSprite") return kiv::assignMember(backgroundSprite_, node);
    if (memberName == "bannerSprite") return kiv::assignMember(bannerSprite_, node);
    if (memberName == "bodyLabel") return kiv::assignMember(bodyLabel_, node);
    if (memberName == "missionButton") return kiv::assignMember(missionButton_, node);
    if (memberName == "challengeButton") return kiv::assignMember(challengeButton_, node);
    if (memberName == "gachaButton") return kiv::assignMember(gachaButton_, node);
    if (memberName == "dungeonButton") return kiv::assignMember(dungeonButton_, node);
    if (memberName == "closeButton") return kiv::assignMember(closeButton_, node);
    return false;
}

// Looks the name up in a small table of member functions. A foreign target or an unknown name
// gives an empty std::function, so a new button needs a row here as well as its handler.
std::function<void(engine::Ref*, engine::Control::EventType)> EventDescriptionInfoLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (EventDescriptionInfoLayer::*)(engine::Ref*, engine::Control::EventType);
    const std::pair<const char*, Handler> handlers[] = {
        {"onMissionPushed", &EventDescriptionInfoLayer::onMissionPushed},
        {"onChallengePushed", &EventDescriptionInfoLayer::onChallengePushed},
        {"onGachaPushed", &EventDescriptionInfoLayer::onGachaPushed},
        {"onDungeonPushed", &EventDescriptionInfoLayer::onDungeonPushed},
        {"onClosePushed", &EventDescriptionInfoLayer::onClosePushed},
    };
    for (const auto& entry : handlers) {
        if (name != entry.first) continue;
        // Copied out of the table because the table is local to this call: the returned function
        // may hold the member pointer and this, but no reference to entry. It must not be called
        // after the layer is gone.
        const Handler handler = entry.second;
        return [this, handler](engine::Ref* sender, engine::Control::EventType event) { (this->*handler)(sender, event); };
    }
    return {};
}

// Runs after the members were assigned. The code further down still tests each pointer before use,
// so a layout lacking a member leaves that part of the card out.
void EventDescriptionInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, backgroundSprite_, "backgroundSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, bannerSprite_, "bannerSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, bodyLabel_, "bodyLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, missionButton_, "missionButton");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, challengeButton_, "challengeButton");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, gachaButton_, "gachaButton");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, dungeonButton_, "dungeonButton");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, closeButton_, "closeButton");
    // Taken now because setBodyText changes the label's size later. Keeping the laid-out size
    // apart gives repeated calls the same width and minimum height, whatever the previous text
    // was.
    if (bodyLabel_ != nullptr) bodyLaidOutSize_ = bodyLabel_->getContentSize();
}

// --- Contents -----------------------------------------------------------------------------------

void EventDescriptionInfoLayer::setContents(const std::string& imagePath, const std::string& body, int eventType) {
    // The order matters: adjustContentSize reads the banner's visibility, eventType_ and the
    // height of the wrapped text, so all three must be set before it runs.
    setBannerSprite(imagePath);
    eventType_ = eventType;
    setButtonsByType(eventType);
    setBodyText(body);
    adjustContentSize();
}

// Shows the image, or hides the sprite when the path is empty, the file does not exist or no frame
// can be made from it. The visibility set here is also what the layout steps go by, so a hidden
// banner takes up no height.
void EventDescriptionInfoLayer::setBannerSprite(const std::string& imagePath) {
    if (bannerSprite_ == nullptr) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = imagePath.empty() ? "" : files->fullPathForFilename(imagePath);
    engine::SpriteFrame* frame =
        !fullPath.empty() && files->isFileExist(fullPath) ? kiv::createSpriteFrame(fullPath) : nullptr;
    if (frame != nullptr) bannerSprite_->setSpriteFrame(frame);
    bannerSprite_->setVisible(frame != nullptr);
}

// Shows the buttons of the given type and hides the others: 0 close, 1 mission and challenge, 2
// gacha, 3 dungeon. A type outside 0 to 3 hides them all. It does not store the type, while the
// height and the button positions follow eventType_, so go through setContents to change both
// together.
void EventDescriptionInfoLayer::setButtonsByType(int eventType) {
    const std::pair<engine::ControlButton*, bool> buttons[] = {
        {closeButton_, eventType == 0},   {missionButton_, eventType == 1}, {challengeButton_, eventType == 1},
        {gachaButton_, eventType == 2},   {dungeonButton_, eventType == 3},
    };
    for (const auto& [button, shown] : buttons) {
        if (button != nullptr) button->setVisible(shown);
    }
}

void EventDescriptionInfoLayer::setBodyText(const std::string& text) {
    if (bodyLabel_ == nullptr) return;
    bodyLabel_->setString(text);
    // Height 0 lets the label grow to whatever the text needs at the fixed width, so that the
    // content size read next is the real text height. With a laid-out height of 200, a text
    // needing 120 is set back to 200 and one needing 350 stays at 350.
    bodyLabel_->setDimensions(bodyLaidOutSize_.width, 0);
    // The laid-out height is the least the text takes.
    if (bodyLaidOutSize_.height > bodyLabel_->getContentSize().height) {
        bodyLabel_->setDimensions(bodyLaidOutSize_.width, bodyLaidOutSize_.height);
    }
}

// Visibility doubles as the record of whether setBannerSprite found an image.
bool EventDescriptionInfoLayer::isBannerShown() const { return bannerSprite_ != nullptr && bannerSprite_->isVisible(); }

// Works out the height the contents need and stretches the background to it, but does not shrink
// one that is already taller. For type 1 with a text of 300 and a banner of 200: 300 + 50 + 182 +
// 30 = 562, plus 200 + 18 gives 780. A background of 600 becomes 780, top is 855 and the layer's
// height 870.
void EventDescriptionInfoLayer::adjustContentSize() {
    const float bodyHeight = bodyLabel_ != nullptr ? bodyLabel_->getContentSize().height : 0;
    float needed = bodyHeight + kBodyMargin + buttonAreaHeight(eventType_) + kBottomMargin;
    if (isBannerShown()) needed += bannerSprite_->getContentSize().height + kBannerGap;
    float backgroundHeight = 0;
    if (backgroundSprite_ != nullptr) {
        engine::Size size = backgroundSprite_->getPreferredSize();
        if (needed > size.height) {
            size.height = needed;
            backgroundSprite_->setPreferredSize(size);
        }
        backgroundHeight = size.height;
    }
    const float top = backgroundHeight + kTopMargin;
    setContentPositions(top);
    // The layer's own height has to follow, since EventDescriptionLayer copies it into the scroll
    // view as the content size. The width is kept.
    setContentSize(engine::Size(getContentSize().width, top + kCardTopMargin));
}

// Places things downwards from top, y growing upwards. With top 855 and a banner of 200, the
// banner goes to 837 and the text to 637 - 25 = 612; without a banner the text goes to 830.
void EventDescriptionInfoLayer::setContentPositions(float top) {
    float y = top;
    if (backgroundSprite_ != nullptr) backgroundSprite_->setPositionY(y);
    if (isBannerShown()) {
        bannerSprite_->setPositionY(y - kBannerGap);
        y = y - kBannerGap - bannerSprite_->getContentSize().height;
    }
    if (bodyLabel_ != nullptr) bodyLabel_->setPositionY(y - kBodyGap);
    setButtonPositions();
}

// The heights are fixed, not derived from top: extra height pushes banner and text up and leaves
// the buttons where they are. Just the buttons of the stored type are moved, as the others are
// hidden.
void EventDescriptionInfoLayer::setButtonPositions() {
    auto place = [](engine::ControlButton* button, float y) {
        if (button != nullptr) button->setPositionY(y);
    };
    switch (eventType_) {
        case 0: place(closeButton_, kLowerButtonY); break;
        case 1:
            place(missionButton_, kLowerButtonY);
            place(challengeButton_, kUpperButtonY);
            break;
        case 2: place(gachaButton_, kLowerButtonY); break;
        case 3: place(dungeonButton_, kLowerButtonY); break;
        default: break;
    }
}

// --- Buttons ------------------------------------------------------------------------------------

void EventDescriptionInfoLayer::onMissionPushed(engine::Ref*, engine::Control::EventType) {
    moveAtOnce(LayoutNames::MissionSelectLayer);
}

// Both dungeon destinations, this one and onDungeonPushed, pass the box check; the mission, gacha
// and home destinations do not.
void EventDescriptionInfoLayer::onChallengePushed(engine::Ref*, engine::Control::EventType) {
    moveAtOnce(dungeonOrBoxFull(LayoutNames::DungeonSpecialAreaSelectLayer));
}

void EventDescriptionInfoLayer::onGachaPushed(engine::Ref*, engine::Control::EventType) {
    moveAtOnce(LayoutNames::GachaMenuLayer);
}

void EventDescriptionInfoLayer::onDungeonPushed(engine::Ref*, engine::Control::EventType) {
    moveAtOnce(dungeonOrBoxFull(LayoutNames::DungeonMenuLayer));
}

// Closing leads to the home layout, not back to an earlier screen, and skips the outro that
// EventDescriptionLayer plays on its own way home.
void EventDescriptionInfoLayer::onClosePushed(engine::Ref*, engine::Control::EventType) {
    moveAtOnce(LayoutNames::HomeLayer);
}
