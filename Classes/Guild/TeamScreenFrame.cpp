/*
 * Sets up a guild screen's frame and drives its layout timelines. The functions keep no state: the
 * running timeline is asked from the animation manager stored as the screen's user object.
 * playTimeline makes the screen the manager's delegate, and releaseTimelines undoes that once the
 * screen has handled the end.
 */
#include "Classes/Guild/TeamScreenFrame.h"

#include "Classes/MainMenuLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/TitleHeader.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"

namespace {

engine::AnimationManager* timelinesOf(const QVLayer* screen) {
    // Null both when the screen has no user object and when it is of another type, so callers test
    // one case.
    return dynamic_cast<engine::AnimationManager*>(screen->getUserObject());
}

}  // namespace

void TeamScreenFrame::setUp(QVLayer* screen, MainMenuLayer* mainMenu, TitleHeader* header, engine::SEL_CallFunc back,
                            bool entryTappable) {
    if (mainMenu != nullptr) {
        mainMenu->setSelectedMenu(MainMenuLayer::Team);
        mainMenu->setOutroDoer(screen);
        mainMenu->setSelectedMenuEnabled(entryTappable);
    }
    if (header != nullptr) {
        header->setTitle(screen->getPageTitle());
        header->setCallback(screen, back);
    }
}

void TeamScreenFrame::playTimeline(QVLayer* screen, const std::string& name) {
    engine::AnimationManager* manager = timelinesOf(screen);
    if (manager != nullptr && manager->hasSequence(name)) {
        // The delegate is set before the run, so that the end of this timeline is reported to the
        // screen.
        manager->setDelegate(screen);
        manager->runAnimationsForSequenceNamed(name);
        return;
    }
    screen->completedAnimationSequenceNamed(name);
}

bool TeamScreenFrame::isIdle(const QVLayer* screen) {
    const engine::AnimationManager* manager = timelinesOf(screen);
    // A screen without a manager counts as idle, so handlers that wait for idle are not blocked.
    return manager == nullptr || manager->getRunningSequenceName().empty();
}

void TeamScreenFrame::releaseTimelines(QVLayer* screen) {
    if (engine::AnimationManager* manager = timelinesOf(screen)) manager->setDelegate(nullptr);
}

void TeamScreenFrame::setTitleForAllStates(engine::ControlButton* button, const std::string& title) {
    if (button == nullptr) return;
    for (const engine::Control::State state : {engine::Control::State::NORMAL, engine::Control::State::HIGHLIGHTED,
                                               engine::Control::State::DISABLED, engine::Control::State::SELECTED}) {
        button->setTitleForState(title, state);
    }
}
