/*
 * Turns tutorial step ids into scenes and overlays. A layout path goes through loadCCB, which
 * reads it with the manager's own library, and the resulting node is wrapped in a scene; the
 * battle gets its node from a controller instead. Normal progress stores and reports the id before
 * the scene is built, while resuming stores it silently and picks a screen by comparing ids. A
 * null scene passes through the helpers and leaves the running scene in place. The step id and
 * player name are shared by the tutorial's screens and vanish with the manager.
 */
#include "Classes/Tutorial/TutorialManager.h"

#include <map>

#include "Classes/API/Tutorial.h"
#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/QVScene.h"
#include "Classes/Tutorial/TutorialBattleController.h"
#include "Classes/Tutorial/TutorialBattleExplainLayerLoader.h"
#include "Classes/Tutorial/TutorialBattleLayer.h"
#include "Classes/Tutorial/TutorialBattleIntrudeEffectLayerLoader.h"
#include "Classes/Tutorial/TutorialBattleLayerLoader.h"
#include "Classes/Tutorial/TutorialBattleLeaderSkillCutInLayerLoader.h"
#include "Classes/Tutorial/TutorialBattlePlayerLayerLoader.h"
#include "Classes/Tutorial/TutorialBattleRouletteLayerLoader.h"
#include "Classes/Tutorial/TutorialChatLayerLoader.h"
#include "Classes/Tutorial/TutorialDescriptionLayerLoader.h"
#include "Classes/Tutorial/TutorialDungeonEarnLayerLoader.h"
#include "Classes/Tutorial/TutorialGuildJoinLayerLoader.h"
#include "Classes/Tutorial/TutorialHomeLayerLoader.h"
#include "Classes/Tutorial/TutorialInputNameLayerLoader.h"
#include "Classes/Tutorial/TutorialMainMenuLayerLoader.h"
#include "Classes/Tutorial/TutorialMiniDescriptionLayerLoader.h"
#include "Classes/Tutorial/TutorialMonsterSelectCellLoader.h"
#include "Classes/Tutorial/TutorialMonsterSelectLayerLoader.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/UserDefault.h"

namespace {

// The same key must be used for adding and removing the entry in the singleton registry.
constexpr const char* kRegistryName = "TutorialManager";
constexpr float kFadeSeconds = 0.3f;
constexpr const char* kTutorialLayoutFolder = "tutorial/";

// The tutorial's own classes under the names its library gives them; a class that is not part
// of the game yet has an empty factory.
const std::map<std::string, kiv::LoaderFactory>& tutorialLoaders() {
    // Built on the first call and kept for the life of the process. A key such as "HomeLayer" is
    // the class name a layout asks for, so it must match the layout rather than the tutorial
    // class.
    static const std::map<std::string, kiv::LoaderFactory> table = {
        {"BattleIntrudeEffectLayer", kiv::loaderFactoryOf<TutorialBattleIntrudeEffectLayerLoader>()},
        {"BattleLayer", kiv::loaderFactoryOf<TutorialBattleLayerLoader>()},
        {"BattleLeaderSkillCutInLayer", kiv::loaderFactoryOf<TutorialBattleLeaderSkillCutInLayerLoader>()},
        {"BattlePlayerLayer", kiv::loaderFactoryOf<TutorialBattlePlayerLayerLoader>()},
        {"BattleRouletteLayer", kiv::loaderFactoryOf<TutorialBattleRouletteLayerLoader>()},
        {"ChatLayer", kiv::loaderFactoryOf<TutorialChatLayerLoader>()},
        {"DungeonEarnLayer", kiv::loaderFactoryOf<TutorialDungeonEarnLayerLoader>()},
        {"HomeLayer", kiv::loaderFactoryOf<TutorialHomeLayerLoader>()},
        {"MainMenuLayer", kiv::loaderFactoryOf<TutorialMainMenuLayerLoader>()},
        {"TutorialBattleExplainLayer", kiv::loaderFactoryOf<TutorialBattleExplainLayerLoader>()},
        {"TutorialDescriptionLayer", kiv::loaderFactoryOf<TutorialDescriptionLayerLoader>()},
        {"TutorialGuildJoinLayer", kiv::loaderFactoryOf<TutorialGuildJoinLayerLoader>()},
        {"TutorialInputNameLayer", kiv::loaderFactoryOf<TutorialInputNameLayerLoader>()},
        {"TutorialMiniDescriptionLayer", kiv::loaderFactoryOf<TutorialMiniDescriptionLayerLoader>()},
        {"TutorialMonsterSelectCell", kiv::loaderFactoryOf<TutorialMonsterSelectCellLoader>()},
        {"TutorialMonsterSelectLayer", kiv::loaderFactoryOf<TutorialMonsterSelectLayerLoader>()},
    };
    return table;
}

engine::Scene* fadeTo(engine::Scene* scene) {
    // Passing null on lets callers chain this with a scene builder and leave the check to
    // replaceRunningScene.
    return scene != nullptr ? engine::TransitionFade::create(kFadeSeconds, scene) : nullptr;
}

void replaceRunningScene(engine::Scene* scene) {
    if (scene != nullptr) engine::Director::getInstance()->replaceScene(scene);
}

}  // namespace

TutorialManager* TutorialManager::instance_ = nullptr;

TutorialManager* TutorialManager::sharedManager() {
    if (instance_ == nullptr) {
        instance_ = new TutorialManager();
        // Registered once per instance, so that the registry can destroy the manager through the
        // static function.
        engine::SingletonRegistry::add(kRegistryName, &TutorialManager::destroySharedManager);
    }
    return instance_;
}

// Lets callers ask without creating a manager, which sharedManager would do.
bool TutorialManager::isSharedManagerExist() { return instance_ != nullptr; }

void TutorialManager::destroySharedManager() {
    if (instance_ == nullptr) return;
    TutorialManager* dying = instance_;
    // Cleared before the delete, so that code run by the destructor sees no manager rather than a
    // half-destroyed one. Pointers obtained earlier are invalid afterwards, and a later
    // sharedManager call starts again at "T000_0000".
    instance_ = nullptr;
    delete dying;
    engine::SingletonRegistry::remove(kRegistryName);
}

TutorialManager::TutorialManager() {
    stepReport_ = new HomeApi::Tutorial(nullptr);
    library_ = engine::LoaderLibrary::create();
    // Keeps the library alive between layout reads; the destructor gives this reference back.
    library_->retain();
    library_->registerDefaultLoaders();
    registerLoaders();
}

TutorialManager::~TutorialManager() {
    stepReport_->release();
    library_->release();
}

void TutorialManager::registerLoaders() {
    // Both sources are merged here first, so that each name is registered once by the loop at the
    // end.
    std::map<std::string, kiv::LoaderFactory> loaders;
    for (const auto& [name, factory] : kiv::loaderRegistry()) {
        // An empty factory cannot be called, so it is left out.
        if (factory) loaders[name] = factory;
    }
    for (const auto& [name, factory] : tutorialLoaders()) {
        // Assignment replaces a regular entry of the same name: with "HomeLayer" in both tables,
        // the tutorial's factory wins. Skipping empty factories lets the regular class stand where
        // the tutorial has none.
        if (factory) loaders[name] = factory;
    }
    for (const auto& [name, factory] : loaders) library_->registerLoader(name, factory());
}

void TutorialManager::startTutorial() {
    TutorialManager* manager = sharedManager();
    replaceRunningScene(fadeTo(manager->sceneOfLayout(LayoutNames::TutorialInputNameLayer)));
}

void TutorialManager::setTutorialId(const std::string& id) {
    QVLogger::log(QVLogger::Debug, "tutorialId:%s", id.c_str());
    tutorialId_ = id;
    stepReport_->send(id);
}

engine::Scene* TutorialManager::setTutorialIdAndCreateScene(const std::string& id) {
    // Comes first, so the new id is already current while the screen loads and asks for its
    // overlay. It is stored and reported even when no scene follows.
    setTutorialId(id);
    // Only the battle is wrapped in a fade here; the other scenes replace the running one
    // directly.
    if (id == kBattleStepId) return fadeTo(battleScene());
    if (id == "T100_2000") return sceneOfLayout(LayoutNames::DungeonEarnLayer);
    if (id == "T200_0001") return sceneOfLayout(LayoutNames::HomeLayer);
    if (id == "T200_0100") return sceneOfLayout(LayoutNames::TutorialGuildJoinLayer);
    // Steps such as "T300_0030" end here, and replaceSceneToTutorial then keeps the running
    // screen.
    return nullptr;
}

void TutorialManager::replaceSceneToTutorial(const std::string& id) { replaceRunningScene(setTutorialIdAndCreateScene(id)); }

void TutorialManager::resumeTutorial(const std::string& id) {
    // Assigned directly, because setTutorialId would report the step again.
    tutorialId_ = id;
    QVLogger::log(QVLogger::Debug, "TutorialID = %s", id.c_str());
    // Must precede resumeScene, which reads the name for the "initial" case. Without a player the
    // earlier name is kept.
    if (const Player* player = DataManager::sharedDataManager()->getPlayer()) playerName_ = player->getName();
    replaceRunningScene(fadeTo(resumeScene(id)));
}

engine::Scene* TutorialManager::resumeScene(const std::string& id) {
    const auto toBattle = [this] {
        // Replaces the stored id before the battle is built, so the battle begins at "T100_0010"
        // and not at the id the login gave.
        tutorialId_ = kBattleStepId;
        return battleScene();
    };
    // Tested before the comparisons, since "initial" sorts after the "T" ids and would otherwise
    // fall through to the last line.
    if (id == kInitialId) {
        const int partner = engine::UserDefault::getInstance()->getIntegerForKey(kPartnerTypeKey, 0);
        // Zero means that no starter was chosen on this device. The battle needs both a starter
        // and a name; if either is missing, the player enters the name again.
        if (partner != 0 && !playerName_.empty()) return toBattle();
        return sceneOfLayout(LayoutNames::TutorialInputNameLayer);
    }
    // The byte order of the fixed-width ids makes each test an upper bound: "T000_0000" stops
    // here, while "T100_0005" itself goes on to the battle.
    if (id < "T100_0005") return sceneOfLayout(LayoutNames::TutorialInputNameLayer);
    // The battle's own steps resume the battle where the id stands.
    if (id < "T100_2000") return battleScene();
    // Takes "T100_2000" up to just below "T200_0100", so a player who left at the home step
    // "T200_0001" returns to the dungeon result instead.
    if (id < "T200_0100") return sceneOfLayout(LayoutNames::DungeonEarnLayer);
    if (id < "T200_0200") return sceneOfLayout(LayoutNames::TutorialGuildJoinLayer);
    // Reached from "T200_0200" on; "T300_0020", for example, goes back to the start of the battle.
    return toBattle();
}

engine::Scene* TutorialManager::battleScene() {
    TutorialBattleController* controller = TutorialBattleController::create();
    // The battle layer comes from the controller, not from loadCCB, so a failed controller leaves
    // no layer to show.
    BattleLayer* battle = controller != nullptr ? controller->getBattleLayer() : nullptr;
    return kiv::sceneHolding(battle, LayoutNames::BattleLayer);
}

engine::Scene* TutorialManager::sceneOfLayout(const std::string& layoutPath) {
    return kiv::sceneHolding(loadCCB(layoutPath, nullptr), layoutPath);
}

engine::Node* TutorialManager::loadCCB(const std::string& layoutPath, engine::Ref* owner) {
    // The reader lives for this one call, while the library it uses is shared by all reads of the
    // manager.
    engine::LayoutReader reader(library_);
    return reader.readFile(layoutPath, owner);
}

// The id is used unchanged as the file name: "T200_0100" gives "tutorial/T200_0100".
std::string TutorialManager::ccbFileNameFromTutorialId(const std::string& id) { return kTutorialLayoutFolder + id; }

engine::Node* TutorialManager::loadCCBWithTutorialId(const std::string& id) {
    return loadCCB(ccbFileNameFromTutorialId(id), nullptr);
}

// Uses the id as it stands at the time of the call, so a step change must come before it.
engine::Node* TutorialManager::loadTutorialCCB() { return loadCCBWithTutorialId(tutorialId_); }
