/*
 * Gives the layout reader a factory for mission-complete popups; createNode uses neither the
 * parent nor the reader.
 */
#include "Classes/MissionCompletePopupLoader.h"

#include "Classes/NewLoader.h"

MissionCompletePopupLoader* MissionCompletePopupLoader::loader() { return kiv::newLoader<MissionCompletePopupLoader>(); }

MissionCompletePopup* MissionCompletePopupLoader::createNode(engine::Node*, engine::LayoutReader*) { return MissionCompletePopup::create(); }
