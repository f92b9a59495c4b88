/*
 * Turns the status of an entry request into the next step for the screen that asked: its own enter
 * or prompt callback, a popup, or a move to another layout. The functions keep no state; the
 * screen, its header and the prompt are passed in, and the caller holds on to the prompt pointer
 * that openStaminaPrompt returns. That prompt later goes through closeStaminaPrompt when the
 * player stays, or leaveForShop when the player moves on.
 */
#include "Classes/Dungeon/DungeonEntrySupport.h"

#include "Classes/Dungeon/DungeonStaminaInfoLayer.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "Classes/TitleHeader.h"
#include "engine/layout/AnimationManager.h"

namespace {

constexpr const char* kIntroTimeline = "Intro";
constexpr const char* kJoinFailedTitle = "乱入に失敗しました";
constexpr const char* kBattleEndedBody = "戦闘がすでに終了しています。";
constexpr const char* kEventEndedTitle = "エラー";
constexpr const char* kEventEndedBody = "このイベントはすでに終了しています。\nステージ選択からやりなおしてください。";

}  // namespace

void DungeonEntrySupport::answer(QVLayer& screen, PopupLayerDelegate* delegate, int status,
                                 QVLayer::PopupTag battleEndedTag, const std::function<void()>& enter,
                                 const std::function<void()>& openStaminaPrompt) {
    switch (status) {
        case kEntered:
            enter();
            return;
        case kStaminaShort:
            // The children go before the callback runs, so a prompt added under one of these tags
            // is not removed along with them.
            for (int tag : kClearedOnStaminaShortTags) screen.removeChildByTag(tag);
            openStaminaPrompt();
            return;
        case kResultPending:
            kiv::transitionTo(LayoutNames::DungeonTipsLayer);
            return;
        // A full battle is announced in the same words and with the same tag as an ended one, so
        // the delegate cannot tell the two apart.
        case kBattleFull:
        case kBattleEnded:
            screen.addPopupLayerAsChild(delegate, kJoinFailedTitle, kBattleEndedBody, battleEndedTag);
            return;
        case kEventEnded:
            screen.addPopupLayerAsChild(delegate, kEventEndedTitle, kEventEndedBody, QVLayer::kPopupTagDefault);
            return;
        // Statuses outside the enum, such as 0 or -4, end here too, so an unknown answer still
        // moves the player on.
        default:
            kiv::transitionTo(LayoutNames::DungeonAreaSelectLayer);
    }
}

void DungeonEntrySupport::showFailure(QVLayer& screen, TitleHeader* header, HomeApiAccessor* accessor) {
    playIntro(screen, header);
    screen.removeActivityIndicator(true);
    screen.setTouchEnabled(true);
    screen.addConnectionErrorPopupAsChild(nullptr, accessor);
}

DungeonStaminaInfoLayer* DungeonEntrySupport::openStaminaPrompt(QVLayer& screen, DungeonStaminaInfoLayerDelegate* delegate,
                                                               int zOrder, int tag) {
    // The cast gives null both for a layout that cannot be read and for a root of another type.
    auto* prompt = dynamic_cast<DungeonStaminaInfoLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonStaminaInfoLayer));
    if (prompt == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no stamina prompt", __PRETTY_FUNCTION__, __LINE__);
        return nullptr;
    }
    prompt->setDelegate(delegate);
    screen.addChild(prompt, zOrder, tag);
    return prompt;
}

void DungeonEntrySupport::removeStaminaPrompt(DungeonStaminaInfoLayer* prompt) {
    prompt->setVisible(false);
    // The parent may hold the last reference, so the caller must not use the prompt after this.
    prompt->removeFromParent();
}

void DungeonEntrySupport::closeStaminaPrompt(QVLayer& screen, TitleHeader* header, DungeonStaminaInfoLayer* prompt) {
    removeStaminaPrompt(prompt);
    screen.setTouchEnabled(true);
    playIntro(screen, header);
}

void DungeonEntrySupport::leaveForShop(DungeonStaminaInfoLayer* prompt) {
    removeStaminaPrompt(prompt);
    kiv::transitionTo(LayoutNames::ShopMenuLayer);
}

void DungeonEntrySupport::playIntro(QVLayer& screen, TitleHeader* header) {
    auto* manager = dynamic_cast<engine::AnimationManager*>(screen.getUserObject());
    // Without an animation manager on the screen, the header's intro is skipped as well.
    if (manager == nullptr) return;
    manager->runAnimationsForSequenceNamed(kIntroTimeline);
    if (header != nullptr) header->intro();
}
