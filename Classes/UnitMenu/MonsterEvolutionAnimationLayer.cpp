/*
 * Runs the evolution show as a small state machine over two timeline nodes. onNodeLoaded() builds
 * the nodes and swaps in the units' pictures, onEnter() starts the openings, and onSectionEnd()
 * chains the later sections. Touches are judged by flags: ready_ is set once the main finishing
 * part has ended, and left_ shuts touches out after the screen is left. The evolved unit's index
 * and the base id come from the shared MonsterEvolutionController, so they must be set before the
 * layout is loaded.
 */
#include "Classes/UnitMenu/MonsterEvolutionAnimationLayer.h"

#include <cstdio>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivEnums.h"
#include "Classes/KivImages.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/UnitMenu/MonsterEvolutionController.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/sam/SamNode.h"

namespace {

// Passed to playSection() and compared in onSectionEnd(), so these must match the section names in
// the animations.
constexpr const char* kOpening = "motion_start";
constexpr const char* kFinishing = "finishing";
constexpr const char* kLoop = "loop";

// By size S, M, L.
constexpr const char* kEvolvedPictures[] = {"shinka_sac_7x7.png", "shinka_sac_9x9.png", "shinka_sac_11x11.png"};
constexpr const char* kEvolvedShadows[] = {"shinka_sac_8x8.png", "shinka_sac_10x10.png", "shinka_sac_12x12.png"};
constexpr const char* kBasePictures[] = {"shinka_sac_1x1.png", "shinka_sac_3x3.png", "shinka_sac_5x5.png"};
constexpr const char* kBaseShadows[] = {"shinka_sac_2x2.png", "shinka_sac_4x4.png", "shinka_sac_6x6.png"};
// First number of a material's image name, in the same size order: a size M material in slot 4
// replaces shinka_sac_21x4.png.
constexpr int kMaterialRows[] = {20, 21, 22};

// The four effect images of a material slot and what they are drawn from.
struct MaterialEffect {
    // First number of the image name, as in shinka_sac_40x3.png for row 40, slot 3.
    int row;
    const char* file;
};
constexpr MaterialEffect kMaterialEffects[] = {
    {30, "sam/evolution/effect_main_shinePurple.png"},
    {40, "sam/evolution/effect_soul_purpleBall.png"},
    {50, "sam/evolution/effect_soul_purple.png"},
    {60, "sam/evolution/soul_kira.png"},
};

std::string slotImage(int row, int slot) {
    // The longest name built here, such as shinka_sac_60x10.png, has 20 characters and fits with
    // its terminator.
    char name[32];
    std::snprintf(name, sizeof name, "shinka_sac_%dx%d.png", row, slot);
    return name;
}

// 0, 1, 2 for S, M, L; -1 for any other size.
int sizeRow(kiv::MonsterSize size) {
    const int row = static_cast<int>(size);
    // The row indexes three-entry tables, so a size value of 3 must become -1.
    return row >= 0 && row < 3 ? row : -1;
}

}  // namespace

MonsterEvolutionAnimationLayer* MonsterEvolutionAnimationLayer::create() {
    return engine::create<MonsterEvolutionAnimationLayer>();
}

MonsterEvolutionAnimationLayer::MonsterEvolutionAnimationLayer() {
    // The names must match the layout's; onAssignMember() fills the fields through this binder.
    members_.add("center", center_).add("aura_s", auraS_).add("aura_m", auraM_).add("aura_l", auraL_);
}

MonsterEvolutionAnimationLayer::~MonsterEvolutionAnimationLayer() {
    // The nodes were given this layer as listener; clearing it keeps a node that outlives the
    // layer from calling a destroyed object.
    for (engine::SamNode* node : {main_, background_}) {
        if (node != nullptr) node->setListener(nullptr);
    }
}

engine::SamNode* MonsterEvolutionAnimationLayer::addSam(const char* file, int id) {
    engine::SamNode* node = kiv::createSuperAnimNodeFromFile(file, id, this);
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    node->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(node);
    return node;
}

void MonsterEvolutionAnimationLayer::replaceMonsterImg(const kiv::KivMasterData& record, const char* const pictures[3],
                                                       const char* const shadows[3]) {
    // One row picks from both tables: an evolved unit of size M replaces shinka_sac_9x9.png and
    // shinka_sac_10x10.png. An unlisted size leaves the animation's own images in place.
    const int row = sizeRow(record.size);
    if (row < 0 || main_ == nullptr) return;
    main_->replaceSprite(pictures[row], kiv::getHomeImageName(record.id));
    main_->replaceSprite(shadows[row], kiv::getHomeShadowFileName(record.size));
}

void MonsterEvolutionAnimationLayer::dressMaterials(const kiv::KivMasterData& base) {
    for (int slot = 1; slot <= kMaterialSlots; ++slot) {
        // Slots count from 1 in image names but from 0 in evolveMaterials.
        const int id = base.evolveMaterials[static_cast<std::size_t>(slot - 1)];
        // Zero means no material; going on rather than stopping lets later slots be filled after a
        // gap.
        if (id == 0) continue;
        const int row = sizeRow(kiv::KivMasterDataManager::recordOf(id).size);
        // An unlisted size skips only the picture; the slot's effects are still replaced.
        if (row >= 0) main_->replaceSprite(slotImage(kMaterialRows[row], slot), kiv::getHomeImageName(id));
        for (const MaterialEffect& effect : kMaterialEffects) main_->replaceSprite(slotImage(effect.row, slot), effect.file);
    }
}

void MonsterEvolutionAnimationLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Added before the main animation so that it is drawn behind it.
    background_ = addSam(kBackgroundAnimation, kBackgroundId);
    main_ = addSam(kMainAnimation, kMainId);
    finishingRequested_ = false;

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Together with onTouchBegan() returning true, this keeps touches from listeners behind the
    // layer.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    MonsterEvolutionController* controller = MonsterEvolutionController::sharedController();
    const std::vector<kiv::Kiv*> units = DataManager::sharedDataManager()->getPlayer()->getKivs();
    const int evolvedIndex = controller->getEvolvedMonsterIndex();
    // With 30 units in the box, indexes 0 to 29 pass, while -1 and 30 count as missing.
    evolvedMissing_ = evolvedIndex < 0 || evolvedIndex >= static_cast<int>(units.size());
    if (evolvedMissing_) {
        QVLogger::log(QVLogger::Debug, "%s:%d the evolved unit is not in the box", __PRETTY_FUNCTION__, __LINE__);
        // Only the flag is left behind; onEnter() reads it and changes the scene.
        return;
    }
    replaceMonsterImg(*units[static_cast<std::size_t>(evolvedIndex)]->masterData, kEvolvedPictures, kEvolvedShadows);
    // Looked up as a master record by id, so the base unit need not be in the box.
    const kiv::KivMasterData base = kiv::KivMasterDataManager::recordOf(controller->getBaseKivId());
    replaceMonsterImg(base, kBasePictures, kBaseShadows);
    dressMaterials(base);
}

void MonsterEvolutionAnimationLayer::onEnter() {
    engine::Layer::onEnter();
    if (evolvedMissing_) {
        // Set before the transition so that a tap meanwhile cannot call leave().
        left_ = true;
        kiv::transitionTo(LayoutNames::MonsterEvolutionSelectLayer);
        return;
    }
    // The handle is kept so that a skipping tap can stop this sound.
    openingSound_ = kiv::playSoundEffect(SoundNames::SE_SHINKA_LIGHT, false);
    if (background_ != nullptr) background_->playSection(kOpening);
    if (main_ != nullptr) main_->playSection(kOpening);
}

// The main node goes from opening to finishing to loop, the background from opening to finishing
// and then pauses. The id tells them apart, since both use the same section names.
void MonsterEvolutionAnimationLayer::onSectionEnd(int id, const std::string& section) {
    if (id == kMainId && section == kOpening) {
        kiv::playSoundEffect(SoundNames::JINGLE_EVOLUTION, false);
        // Lowered to 0.3 under the jingle; leave() sets it back to 1.0.
        kiv::setBGMVolumeRatio(kDimmedMusic);
        main_->playSection(kFinishing);
    } else if (id == kMainId && section == kFinishing) {
        main_->playSection(kLoop, true);
        ready_ = true;
    } else if (id == kBackgroundId && section == kOpening) {
        background_->playSection(kFinishing);
    } else if (id == kBackgroundId && section == kFinishing) {
        background_->pause();
    }
}

void MonsterEvolutionAnimationLayer::onTimeEvent(int, const std::string&, int) {}

void MonsterEvolutionAnimationLayer::completedAnimationSequenceNamed(const std::string&) {}

bool MonsterEvolutionAnimationLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void MonsterEvolutionAnimationLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    if (left_) return;
    // Tested before finishingRequested_, which stays true after a skip and would otherwise block
    // the tap that leaves.
    if (ready_) {
        ready_ = false;
        leave();
        return;
    }
    if (finishingRequested_) return;
    finishingRequested_ = true;
    kiv::stopSoundEffect(openingSound_);
    if (main_ != nullptr) main_->playSection(kFinishing);
    if (background_ != nullptr) background_->playSection(kFinishing);
}

void MonsterEvolutionAnimationLayer::leave() {
    left_ = true;
    kiv::setBGMVolumeRatio(1.0f);
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    const std::string returnPoint = MonsterEvolutionController::sharedController()->getReturnPoint();
    if (!returnPoint.empty()) {
        kiv::transitionTo(returnPoint);
    } else {
        // Without a return point, the scene below this one on the director's stack is shown again.
        engine::Director::getInstance()->popScene();
    }
}

bool MonsterEvolutionAnimationLayer::onAssignMember(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}
