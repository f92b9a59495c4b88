/*
 * Shows an invitation to the player's guild and passes its text on. Loading binds the layout's
 * nodes to fields, then writes the default text into the label. The copy button puts the text on
 * the clipboard, while the three sharing buttons all go through postMessage, which builds the
 * links of one service and tries them in order. The text is read from the label at the moment of
 * the push, so what is copied or encoded is what is shown. Leaving plays the outro before the
 * change to the team menu.
 */
#include "Classes/Guild/TeamRecruitLayer.h"

#include <cstdio>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/AppPlatform.h"
#include "Classes/BuildSettings.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamScreenFrame.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/platform/Application.h"
#include "engine/platform/MessageBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"

// The LINE and Twitter values are prefixes: postMessage appends the percent-encoded text directly,
// so each must end where the text belongs. The Facebook one is opened as it stands, without the
// text.
const char* const TeamRecruitLayer::LINE_POST = KIV_LINE_POST_LINK;
const char* const TeamRecruitLayer::TWITTER_POST_APP = KIV_TWITTER_POST_APP_LINK;
const char* const TeamRecruitLayer::TWITTER_POST_BROWSER = KIV_TWITTER_POST_BROWSER_LINK;
const char* const TeamRecruitLayer::FACEBOOK_POST = KIV_FACEBOOK_POST_LINK;

TeamRecruitLayer* TeamRecruitLayer::create() { return engine::create<TeamRecruitLayer>(); }

TeamRecruitLayer::TeamRecruitLayer() {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("messageArea", messageArea_)
        .add("messageLabel", messageLabel_)
        .add("copyButton", copyButton_)
        .add("lineButton", lineButton_)
        .add("twitterButton", twitterButton_)
        .add("facebookButton", facebookButton_);
}

std::string TeamRecruitLayer::getPageTitle() { return TITLE; }

bool TeamRecruitLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> TeamRecruitLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                   const std::string& name) {
    if (target != this) return {};
    using Handler = void (TeamRecruitLayer::*)(engine::Ref*);
    const std::pair<const char*, Handler> handlers[] = {
        {"onCopyButtonPushed", &TeamRecruitLayer::onCopyButtonPushed},
        {"onLineButtonPushed", &TeamRecruitLayer::onLineButtonPushed},
        {"onTwitterButtonPushed", &TeamRecruitLayer::onTwitterButtonPushed},
        {"onFacebookButtonPushed", &TeamRecruitLayer::onFacebookButtonPushed},
    };
    for (const auto& [selector, handler] : handlers) {
        // The copy in the capture list is there because a C++17 lambda cannot capture a structured
        // binding by name. The returned function holds a bare this, so it must not be called once
        // the layer is gone.
        if (name == selector) return [this, handler = handler](engine::Ref* sender) { (this->*handler)(sender); };
    }
    return {};
}

void TeamRecruitLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    TeamScreenFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(TeamRecruitLayer::onBackPushed));
    if (messageLabel_ != nullptr) messageLabel_->setString(getDefaultMessage());
}

std::string TeamRecruitLayer::getDefaultMessage() const {
    const Team& team = *DataManager::sharedDataManager()->getPlayer()->team;
    // Measures first, then prints: with a null buffer of size 0, snprintf returns the length in
    // bytes without the terminator, so a text of 120 bytes gets a buffer of 121. A negative
    // result, meaning an error, leaves one zeroed byte and thus an empty string. Both calls must
    // take the same arguments, or the text could be cut.
    const int size = std::snprintf(nullptr, 0, kMessageFormat, KIV_INVITATION_STORE_LINK, team.name.c_str(),
                                   team.getTeamId());
    std::vector<char> text(static_cast<std::size_t>(size > 0 ? size : 0) + 1);
    std::snprintf(text.data(), text.size(), kMessageFormat, KIV_INVITATION_STORE_LINK, team.name.c_str(),
                  team.getTeamId());
    return text.data();
}

std::string TeamRecruitLayer::shownText() const {
    // The fallback keeps copying and sharing working when the label was not bound.
    return messageLabel_ != nullptr ? messageLabel_->getString() : getDefaultMessage();
}

void TeamRecruitLayer::onCopyButtonPushed(engine::Ref*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    AppPlatform::copyToClipboard(shownText());
    engine::showMessageBox(kCopiedMessage, "");
}

void TeamRecruitLayer::onLineButtonPushed(engine::Ref*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    postMessage(Line);
}

void TeamRecruitLayer::onTwitterButtonPushed(engine::Ref*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    postMessage(Twitter);
}

void TeamRecruitLayer::onFacebookButtonPushed(engine::Ref*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    postMessage(Facebook);
}

void TeamRecruitLayer::postMessage(int service) {
    static const std::string hashtag = " #ミルトアーク";
    std::string text = shownText();
    // Added before encoding, so that the # is escaped too; a bare one would start the URL's
    // fragment and cut the tag off the text.
    if (service == Twitter) text += hashtag;
    const std::string encoded = percent_encode(text);
    std::string name;
    std::vector<std::string> links;
    switch (service) {
        case Line:
            name = "LINE";
            links = {LINE_POST + encoded};
            break;
        case Twitter:
            name = "Twitter";
            links = {TWITTER_POST_APP + encoded, TWITTER_POST_BROWSER + encoded};
            break;
        case Facebook:
            name = "Facebook";
            links = {FACEBOOK_POST};
            break;
        default:
            return;
    }
    // The first link that opens ends the call. The message box therefore appears only after one
    // refusal for LINE or Facebook, and after two for Twitter, whose browser link is tried second.
    for (const std::string& link : links) {
        if (engine::Application::getInstance()->openURL(link)) return;
    }
    engine::showMessageBox(name + kNotInstalledSuffix, "");
}

void TeamRecruitLayer::onBackPushed() { outroWithCallback(this, callfunc_selector(TeamRecruitLayer::backToMenu)); }

void TeamRecruitLayer::backToMenu() { kiv::transitionTo(LayoutNames::TeamMenuLayer); }
