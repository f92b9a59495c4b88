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

bool DungeonEntrySupport::showPopup(QVLayer& screen, PopupLayerDelegate* delegate, int status,
                                   QVLayer::PopupTag battleEndedTag) {
    switch (status) {
        case kBattleFull:
        case kBattleEnded:
            screen.addPopupLayerAsChild(delegate, kJoinFailedTitle, kBattleEndedBody, battleEndedTag);
            return true;
        case kEventEnded:
            screen.addPopupLayerAsChild(delegate, kEventEndedTitle, kEventEndedBody, QVLayer::kPopupTagDefault);
            return true;
        default: return false;
    }
}

DungeonStaminaInfoLayer* DungeonEntrySupport::openStaminaPrompt(QVLayer& screen, DungeonStaminaInfoLayerDelegate* delegate,
                                                               int zOrder, int tag) {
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
    prompt->removeFromParent();
}

void DungeonEntrySupport::playIntro(QVLayer& screen, TitleHeader* header) {
    auto* manager = dynamic_cast<engine::AnimationManager*>(screen.getUserObject());
    if (manager == nullptr) return;
    manager->runAnimationsForSequenceNamed(kIntroTimeline);
    if (header != nullptr) header->intro();
}
