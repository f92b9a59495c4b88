/*
 * Turns the regular home screen into a tutorial step driven by taps. Once the layout is loaded,
 * the menu is disabled, the overlay of the current step is put on top and a touch listener is
 * attached. A finished tap removes the overlay and, at the home step, asks TutorialManager for the
 * next scene. Button handlers are overridden so that they make a refusing sound or do nothing. The
 * step id lives in TutorialManager, so this layer has to ask for it each time.
 */
#include "Classes/Tutorial/TutorialHomeLayer.h"

#include "Classes/KivSound.h"
#include "Classes/MainMenu/MainMenuItem.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"

TutorialHomeLayer* TutorialHomeLayer::create() { return engine::create<TutorialHomeLayer>(); }

void TutorialHomeLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    quietenMenu();
    // The manager builds the path from its current id, so at "T200_0001" this reads
    // "tutorial/T200_0001". The id must therefore be set before this layer is loaded.
    stepOverlay_ = TutorialManager::sharedManager()->loadTutorialCCB();
    if (stepOverlay_ != nullptr) addChild(stepOverlay_, kTopmostZOrder);
    listenToTouches();
}

void TutorialHomeLayer::quietenMenu() {
    MainMenuLayer* menu = getMainMenu();
    if (menu == nullptr) return;
    menu->setOutroDoer(this);
    // The dungeon entry may be absent from the menu, hence the check inside the condition.
    if (MainMenuItem* dungeon = menu->getMenuItem(MainMenuLayer::Dungeon)) dungeon->setStickySelected(false);
    menu->setEnableAllMenuItems(false);
}

void TutorialHomeLayer::listenToTouches() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Together with onTouchBegan returning true, swallowing keeps a claimed touch from listeners
    // that come after this one.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

// The home's requests, popups and indicators stay out of the tutorial.
void TutorialHomeLayer::onEnter() { QVLayer::onEnter(); }

// Skips HomeLayer's version just as onEnter does, so the home's leaving work does not run without
// its entering work.
void TutorialHomeLayer::onExit() { QVLayer::onExit(); }

void TutorialHomeLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    // Stored before anything is played, because the branch without a timeline finishes within this
    // call. The lambda holds a plain pointer, so the target must live until the outro ends.
    outroCallback = [target, selector] {
        if (target != nullptr && selector != nullptr) (target->*selector)();
    };
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (manager == nullptr || !manager->hasSequence(kOutroTimeline)) {
        // A layout without the timeline moves at once.
        completedAnimationSequenceNamed(kOutroTimeline);
        return;
    }
    // The delegate is set before the run so that the end of the timeline is reported to this
    // layer.
    manager->setDelegate(this);
    manager->runAnimationsForSequenceNamed(kOutroTimeline);
}

std::function<void(engine::Ref*)> TutorialHomeLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                    const std::string& name) {
    // The regular home is asked first, so a name it resolves keeps its handler; the names below
    // are reached only when it returns an empty function.
    if (auto handler = HomeLayer::onResolveCCBCCMenuItemSelector(target, name)) return handler;
    if (target != this) return {};
    if (name == "onRankingPushed") return [this](engine::Ref* sender) { onRankingPushed(sender); };
    if (name == "onTeamMemberPushed") return [this](engine::Ref* sender) { onTeamMemberPushed(sender); };
    if (name == "onNewChallengerPushed") return [this](engine::Ref* sender) { onNewChallengerPushed(sender); };
    return {};
}

// --- Buttons ------------------------------------------------------------------------------------

void TutorialHomeLayer::onInfoPushed(engine::Ref*) { kiv::playSoundEffect(SoundNames::SE_NO, false); }

void TutorialHomeLayer::onPresentPushed(engine::Ref*) { kiv::playSoundEffect(SoundNames::SE_NO, false); }

void TutorialHomeLayer::onTeamMenuPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
}

void TutorialHomeLayer::onRankingPushed(engine::Ref*) { kiv::playSoundEffect(SoundNames::SE_NO, false); }

// The empty override keeps the home's own banner action from running.
void TutorialHomeLayer::onBannerPushed(engine::Ref*) {}

void TutorialHomeLayer::onDungeonPushed(engine::Ref*, engine::Control::EventType) {}

void TutorialHomeLayer::onTeamMemberPushed(engine::Ref*) {}

void TutorialHomeLayer::onNewChallengerPushed(engine::Ref*) {}

// --- Touches ------------------------------------------------------------------------------------

bool TutorialHomeLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void TutorialHomeLayer::onTouchEnded(engine::Touch*, engine::Event*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (stepOverlay_ != nullptr) {
        stepOverlay_->removeFromParent();
        // The tree may have freed the overlay by now, so the pointer is cleared; a second tap then
        // skips the removal.
        stepOverlay_ = nullptr;
    }
    TutorialManager* manager = TutorialManager::sharedManager();
    // The step id changes inside this call. A further tap would find "T200_0100" instead of
    // "T200_0001" and could not start the move twice.
    if (manager->getTutorialId() == kHomeStep) manager->replaceSceneToTutorial(kNextStep);
}
