/*
 * Supplies the tutorial's inert chat window to layouts, with createNode ignoring both of its
 * arguments.
 */
#include "Classes/Tutorial/TutorialChatLayerLoader.h"

#include "Classes/NewLoader.h"

TutorialChatLayerLoader* TutorialChatLayerLoader::loader() { return kiv::newLoader<TutorialChatLayerLoader>(); }

TutorialChatLayer* TutorialChatLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return TutorialChatLayer::create(); }
