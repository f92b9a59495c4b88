/*
 * Supplies a fresh StageNameSprite whenever a layout asks for one, ignoring parent and reader.
 */
#include "Classes/StageNameSpriteLoader.h"

#include "Classes/NewLoader.h"

StageNameSpriteLoader* StageNameSpriteLoader::loader() { return kiv::newLoader<StageNameSpriteLoader>(); }

StageNameSprite* StageNameSpriteLoader::createNode(engine::Node*, engine::LayoutReader*) { return StageNameSprite::create(); }
