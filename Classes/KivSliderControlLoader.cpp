/*
 * Supplies layouts with slider controls: each createNode call asks for a new one, ignoring parent
 * and reader.
 */
#include "Classes/KivSliderControlLoader.h"

#include "Classes/NewLoader.h"

KivSliderControlLoader* KivSliderControlLoader::loader() { return kiv::newLoader<KivSliderControlLoader>(); }

KivSliderControl* KivSliderControlLoader::createNode(engine::Node*, engine::LayoutReader*) { return KivSliderControl::create(); }
