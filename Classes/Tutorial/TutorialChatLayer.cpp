/*
 * Creates the chat window and replaces two hooks with empty bodies that skip the base.
 */
#include "Classes/Tutorial/TutorialChatLayer.h"

#include "engine/base/Create.h"

TutorialChatLayer* TutorialChatLayer::create() { return engine::create<TutorialChatLayer>(); }

void TutorialChatLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

void TutorialChatLayer::onEnter() {}
