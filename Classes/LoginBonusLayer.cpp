/*
 * Runs the login bonus page from layout load to the move away. The layout reader hands over the
 * named nodes and asks for the OK handler, then onNodeLoaded checks the nodes, switches off the
 * menu and shop button and sets the title. The two amounts come from outside through
 * updateLoginBonusDataWithCoinAndFriendPoint, which has to follow the binding because it skips
 * labels that are still null. OK starts the outro, and its callback picks the next screen by
 * whether a tutorial manager exists.
 */
#include "Classes/LoginBonusLayer.h"

#include "Classes/Informations/InfoListLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Home/LoginBonusLayer";
constexpr const char* kPageTitle = "ログインボーナス";

}  // namespace

LoginBonusLayer* LoginBonusLayer::create() { return engine::create<LoginBonusLayer>(); }

std::string LoginBonusLayer::getPageTitle() { return kPageTitle; }

// Either pointer may be null; the other is still switched off.
void LoginBonusLayer::disableWhatLeadsAway(MainMenuLayer* menu, MainStatusBar* statusBar) {
    if (menu != nullptr) menu->setEnableMenu(false);
    if (statusBar != nullptr) statusBar->setEnabled(false);
}

bool LoginBonusLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    // Names meant for another target are refused, so false covers both a foreign target and an
    // unknown name.
    if (target != this) return false;
    if (memberName == "mainMenu") return kiv::assignMember(mainMenu_, node);
    if (memberName == "mainStatusBar") return kiv::assignMember(mainStatusBar_, node);
    if (memberName == "explainLabel") return kiv::assignMember(explainLabel_, node);
    if (memberName == "titleHeader") return kiv::assignMember(titleHeader, node);
    if (memberName == "loginGoldSprite") return kiv::assignMember(loginGoldSprite_, node);
    if (memberName == "loginGoldLabel") return kiv::assignMember(loginGoldLabel_, node);
    if (memberName == "loginFPSprite") return kiv::assignMember(loginFPSprite_, node);
    if (memberName == "loginFPLabel") return kiv::assignMember(loginFPLabel_, node);
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> LoginBonusLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onOkPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onOkPushed(sender, event); };
}

void LoginBonusLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, mainStatusBar_, "mainStatusBar");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, explainLabel_, "explainLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, titleHeader, "titleHeader");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, loginGoldSprite_, "loginGoldSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, loginGoldLabel_, "loginGoldLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, loginFPSprite_, "loginFPSprite");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, loginFPLabel_, "loginFPLabel");
    disableWhatLeadsAway(mainMenu_, mainStatusBar_);
    if (explainLabel_ != nullptr) explainLabel_->setVisible(true);
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
}

// Puts the icon at the label's x plus its width, which is the text's right edge for a
// left-anchored label: x 100 and width 45 give 145. The text goes in first because the width
// depends on it. Without a label the icon stays where it was.
void LoginBonusLayer::showAmount(engine::Label* label, engine::Sprite* icon, int amount) {
    if (label == nullptr) return;
    label->setString(std::to_string(amount));
    if (icon != nullptr) icon->setPositionX(label->getPositionX() + label->getContentSize().width);
}

void LoginBonusLayer::updateLoginBonusDataWithCoinAndFriendPoint(int coin, int friendPoint) {
    showAmount(loginGoldLabel_, loginGoldSprite_, coin);
    showAmount(loginFPLabel_, loginFPSprite_, friendPoint);
}

void LoginBonusLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The move is passed as a callback, so the next screen is chosen when the outro calls back,
    // not at the tap.
    outroWithCallback(this, callfunc_selector(LoginBonusLayer::transitionToNextLayer));
}

void LoginBonusLayer::transitionToNextLayer() {
    // Right after the tutorial the player goes home, and the tutorial's controller is done.
    if (TutorialManager::isSharedManagerExist()) {
        // Home is created and handed over while the manager still exists; destroying it first
        // would make isSharedManagerExist false for code running during that creation.
        kiv::transitionTo(kiv::createNodeFromCCB(LayoutNames::HomeLayer), LayoutNames::HomeLayer);
        TutorialManager::destroySharedManager();
        return;
    }
    kiv::transitionTo(InfoListLayer::createInfoListLayer(LayoutNames::HomeLayer, true), LayoutNames::InfoListLayer);
}
