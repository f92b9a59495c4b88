/*
 * Loader glue: a layout's header nodes come from TitleHeader::create, with parent and reader
 * ignored.
 */
#include "Classes/TitleHeaderLoader.h"

#include "Classes/NewLoader.h"

TitleHeaderLoader* TitleHeaderLoader::loader() { return kiv::newLoader<TitleHeaderLoader>(); }

TitleHeader* TitleHeaderLoader::createNode(engine::Node*, engine::LayoutReader*) { return TitleHeader::create(); }
