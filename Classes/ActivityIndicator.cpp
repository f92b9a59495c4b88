/*
 * Blocks the back key while the overlay is shown, by pairing a push on entering with a pop on
 * leaving. Under a scene that is not a QVScene neither happens.
 */
#include "Classes/ActivityIndicator.h"

#include "Classes/QVScene.h"
#include "engine/base/Create.h"

ActivityIndicator* ActivityIndicator::create() { return engine::create<ActivityIndicator>(); }

void ActivityIndicator::onEnter() {
    engine::Node::onEnter();
    if (auto* scene = dynamic_cast<QVScene*>(getScene())) scene->pushBackKeyListener(kiv::BackKeyListener(), this);
}

void ActivityIndicator::onExit() {
    if (auto* scene = dynamic_cast<QVScene*>(getScene())) scene->popBackKeyListener(this);
    engine::Node::onExit();
}
