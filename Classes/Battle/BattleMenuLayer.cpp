/*
 * Runs the battle's menu page by copying battle values into nodes that the layout supplies. While
 * the layout loads, the assign and resolve callbacks connect nodes and button handlers by name;
 * onNodeLoaded then checks the members, writes the starting values and registers for touches. The
 * setters skip members that are null, so calls made before loading have no visible effect and are
 * not replayed later. Drops are the exception: their rarities are recorded in a list whose size
 * also picks the next icon.
 */
#include "Classes/Battle/BattleMenuLayer.h"

#include <cstdio>

#include "Classes/Battle/BattleRetireConfirmLayer.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/SoundNames.h"
#include "Classes/StageNameSprite.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayerTouchListener.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "MENU";
constexpr const char* kDropMemberPrefix = "drop";

// Zero is a real number here and prints as "0"; only negative values become a dash.
std::string waveText(int number) { return number < 0 ? "-" : std::to_string(number); }

}  // namespace

BattleMenuLayer* BattleMenuLayer::create() { return engine::create<BattleMenuLayer>(); }

std::string BattleMenuLayer::dropIconFileOf(int rarity) {
    switch (rarity) {
        case 1: return "dropIcons/TreasureIcon_N.png";
        case 2: return "dropIcons/TreasureIcon_Np.png";
        case 3: return "dropIcons/TreasureIcon_R.png";
        case 4: return "dropIcons/TreasureIcon_Rp.png";
        // The three highest rarities share one image, so the icon alone cannot tell them apart.
        case 5:
        case 6:
        case 7: return "dropIcons/TreasureIcon_S.png";
        default: return "";
    }
}

std::string BattleMenuLayer::getPageTitle() { return kPageTitle; }

void BattleMenuLayer::setWaveNumber(int current, int total) {
    if (waveCountLabel != nullptr) waveCountLabel->setString(waveText(current) + "/" + waveText(total));
}

void BattleMenuLayer::setAmount(engine::Label* label, int amount) {
    if (label != nullptr) label->setString(std::to_string(amount));
}

void BattleMenuLayer::setExp(int amount) { setAmount(expLabel, amount); }

void BattleMenuLayer::setCoin(int amount) { setAmount(coinLabel, amount); }

void BattleMenuLayer::setMaterial(int amount) { setAmount(materialLabel, amount); }

engine::Sprite* BattleMenuLayer::getDropIcon(int number) const {
    // Icon numbers start at 1, matching the layout names, while the array starts at 0: number 8
    // reads slot 7.
    if (number < 1 || number > kDropIcons) return nullptr;
    return dropIcons[static_cast<std::size_t>(number - 1)];
}

void BattleMenuLayer::addDrop(int rarity) {
    if (rarity < kLowestRarity || rarity > kHighestRarity) return;
    // The drop is recorded before its icon is looked up, because the new size is the icon number.
    // The third drop uses icon 3; a ninth is still kept in the list but finds no icon.
    drops.push_back(rarity);
    engine::Sprite* icon = getDropIcon(static_cast<int>(drops.size()));
    if (icon == nullptr) return;
    // If no frame can be made, the icon keeps its former image and is still shown.
    if (engine::SpriteFrame* frame = kiv::createSpriteFrame(dropIconFileOf(rarity))) icon->setSpriteFrame(frame);
    icon->setVisible(true);
}

void BattleMenuLayer::resetDropIcon() {
    // Clearing the list also restarts the icon numbering, so the next drop uses icon 1 again.
    drops.clear();
    for (engine::Sprite* icon : dropIcons) {
        if (icon != nullptr) icon->setVisible(false);
    }
}

void BattleMenuLayer::setRoomNumber(int number) {
    const bool hasRoom = number >= 1;
    // Without a room plate both containers move to their own offsets, 25 and 50; with one they
    // return to 0. Both cases are set, so the method can be called repeatedly in either direction.
    if (container != nullptr) container->setPositionY(hasRoom ? 0 : kNoRoomContainerY);
    if (labelContainer != nullptr) labelContainer->setPositionY(hasRoom ? 0 : kNoRoomLabelContainerY);
    if (roomNumberBack != nullptr) roomNumberBack->setVisible(hasRoom);
    if (!hasRoom || roomNumberLabel == nullptr) return;
    char text[16];
    // Room 42 becomes "000042". The width is a minimum, so 1234567 keeps all seven digits, and the
    // buffer is large enough for any positive 32-bit int.
    std::snprintf(text, sizeof text, "%06d", number);
    roomNumberLabel->setString(text);
}

void BattleMenuLayer::setStageName(const std::string& stageName, const std::string& areaName, bool hard) {
    if (stageNameSprite != nullptr) stageNameSprite->setStage(stageName, areaName, hard);
}

void BattleMenuLayer::setStageInfo(const Dungeon::Stage& stage) { setStageName(stage.name, stage.areaName, stage.isHard); }

void BattleMenuLayer::setRetireCallback(std::function<void()> callback) {
    // The callback is handed on rather than stored here, so it is lost if the confirmation layer
    // has not been assigned yet.
    if (retireConfirmLayer != nullptr) retireConfirmLayer->setRetireCallback(std::move(callback));
}

void BattleMenuLayer::onRetireButtonPush(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Pressing the button only opens the confirmation; the retire callback is not called here.
    if (retireConfirmLayer != nullptr) retireConfirmLayer->setVisible(true);
}

void BattleMenuLayer::onBackButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    setVisible(false);
}

// Claiming the touch while the page is showing keeps it from the battle underneath; a hidden page
// has to decline it so that the battle stays playable.
bool BattleMenuLayer::onTouchBegan(engine::Touch*, engine::Event*) { return isVisibleInTree(); }

void BattleMenuLayer::registerBackKeyListener() {
    // The state is read at each key press, not at registration. When enabled, the key toggles the
    // page; when disabled, it can only hide it. Since enabled starts false, setEnabled(true) is
    // needed before the key can open the page.
    pushBackKeyListener([this] { setVisible(enabled && !isVisible()); });
}

bool BattleMenuLayer::assignDropIcon(const std::string& memberName, engine::Node* node) {
    for (int number = 1; number <= kDropIcons; ++number) {
        // Names run from "drop1" to "drop8", without leading zeros.
        if (memberName == kDropMemberPrefix + std::to_string(number)) {
            return (dropIcons[static_cast<std::size_t>(number - 1)] = dynamic_cast<engine::Sprite*>(node)) != nullptr;
        }
    }
    return false;
}

bool BattleMenuLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Nodes meant for another target are refused. For a matching name the result also reports the
    // type check: a node of the wrong type stores null and returns false.
    if (target != this) return false;
    if (memberName == "titleHeader") return (titleHeader = dynamic_cast<TitleHeader*>(node)) != nullptr;
    if (memberName == "waveCountLabel") return (waveCountLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "retireButton") return (retireButton = dynamic_cast<engine::ControlButton*>(node)) != nullptr;
    if (memberName == "backButton") return (backButton = dynamic_cast<engine::ControlButton*>(node)) != nullptr;
    if (memberName == "expLabel") return (expLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "coinLabel") return (coinLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "materialLabel") return (materialLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "retireConfirmLayer") {
        return (retireConfirmLayer = dynamic_cast<BattleRetireConfirmLayer*>(node)) != nullptr;
    }
    if (memberName == "roomNumberLabel") return (roomNumberLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "roomNumberBack") return (roomNumberBack = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "container") return (container = node) != nullptr;
    if (memberName == "labelContainer") return (labelContainer = node) != nullptr;
    if (memberName == "stageNameSprite") return (stageNameSprite = dynamic_cast<StageNameSprite*>(node)) != nullptr;
    // Names that match no fixed member are tried as drop icons last, and anything else is reported
    // as not assigned.
    return assignDropIcon(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> BattleMenuLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function means that the name is not handled here. The returned handlers capture
    // this, so they must not be called after the layer is destroyed.
    if (target != this) return {};
    if (name == "onRetireButtonPush") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onRetireButtonPush(sender, event); };
    }
    if (name == "onBackButtonPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onBackButtonPushed(sender, event); };
    }
    return {};
}

void BattleMenuLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(titleHeader, "titleHeader");
    KIV_CHECK_LAYOUT_MEMBER(waveCountLabel, "waveCountLabel");
    KIV_CHECK_LAYOUT_MEMBER(retireButton, "retireButton");
    KIV_CHECK_LAYOUT_MEMBER(backButton, "backButton");
    KIV_CHECK_LAYOUT_MEMBER(expLabel, "expLabel");
    KIV_CHECK_LAYOUT_MEMBER(coinLabel, "coinLabel");
    KIV_CHECK_LAYOUT_MEMBER(materialLabel, "materialLabel");
    KIV_CHECK_LAYOUT_MEMBER(retireConfirmLayer, "retireConfirmLayer");
    KIV_CHECK_LAYOUT_MEMBER(roomNumberLabel, "roomNumberLabel");
    KIV_CHECK_LAYOUT_MEMBER(roomNumberBack, "roomNumberBack");
    KIV_CHECK_LAYOUT_MEMBER(container, "container");
    KIV_CHECK_LAYOUT_MEMBER(labelContainer, "labelContainer");
    KIV_CHECK_LAYOUT_MEMBER(stageNameSprite, "stageNameSprite");
    for (int number = 1; number <= kDropIcons; ++number) {
        KIV_CHECK_LAYOUT_MEMBER(getDropIcon(number), (kDropMemberPrefix + std::to_string(number)).c_str());
    }
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
    setExp(0);
    setCoin(0);
    setStageName("", "", false);
    // Negative values show "-/-" until the battle reports its real wave.
    setWaveNumber(-1, -1);
    // Zero selects the layout without a room, hiding the plate until a number of at least 1 is
    // set.
    setRoomNumber(0);
    if (retireConfirmLayer != nullptr) retireConfirmLayer->setVisible(false);
    engine::addLayerTouchListener(this);
}
