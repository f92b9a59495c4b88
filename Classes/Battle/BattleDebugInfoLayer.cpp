/*
 * Each hook is an empty body, so callers may report at any moment without first checking for an
 * overlay.
 */
#include "Classes/Battle/BattleDebugInfoLayer.h"

void BattleDebugInfoLayer::addDebugInfoLayerTo(engine::Node*) {}

void BattleDebugInfoLayer::slideText(const std::string&) {}

void BattleDebugInfoLayer::fallText(const std::string&) {}

void BattleDebugInfoLayer::pingIndicate(std::uint64_t) {}

void BattleDebugInfoLayer::redAlert(const std::string&) {}

void BattleDebugInfoLayer::sentinelIndicate(float) {}
