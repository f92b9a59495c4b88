/*
 * Keeps the chosen units as box positions and looks them up in the player's current box whenever
 * units are asked for. A picker first sets the frame index, then writes or removes the material in
 * that slot. Positions hold only while the box keeps its order.
 */
#include "Classes/UnitMenu/MonsterPowerUpController.h"

#include <algorithm>

#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/Player.h"

MonsterPowerUpController* MonsterPowerUpController::sharedController() {
    static MonsterPowerUpController* const instance = new MonsterPowerUpController();
    return instance;
}

MonsterPowerUpController::MonsterPowerUpController() { materialSlots_.fill(kNone); }

// Clears the choice alone; the values taken before a request, the answer and the return point
// stay.
void MonsterPowerUpController::reset() {
    baseKivIndex_ = kNone;
    materialFrameIndex_ = kNone;
    materialSlots_.fill(kNone);
}

void MonsterPowerUpController::setMaterialKivIndex(int boxIndex) {
    if (!isSlot(materialFrameIndex_)) return;
    materialSlots_[static_cast<std::size_t>(materialFrameIndex_)] = boxIndex;
}

void MonsterPowerUpController::removeMaterialKivIndex() {
    if (!isSlot(materialFrameIndex_)) return;
    // With frame 1, {1, 2, 3, 4, 5} becomes {1, 3, 4, 5, 5}; clearing the last slot then removes
    // the doubled 5.
    std::move(materialSlots_.begin() + materialFrameIndex_ + 1, materialSlots_.end(),
              materialSlots_.begin() + materialFrameIndex_);
    materialSlots_.back() = kNone;
}

std::vector<int> MonsterPowerUpController::getFilledMaterialKivIndexes() const {
    std::vector<int> filled;
    for (int slot : materialSlots_) {
        if (slot != kNone) filled.push_back(slot);
    }
    return filled;
}

std::vector<kiv::Kiv*> MonsterPowerUpController::getKivs() const {
    return DataManager::sharedDataManager()->getPlayer()->getKivs();
}

namespace {

kiv::Kiv* unitAt(const std::vector<kiv::Kiv*>& units, int index) {
    if (index < 0 || index >= static_cast<int>(units.size())) return nullptr;
    return units[static_cast<std::size_t>(index)];
}

}  // namespace

kiv::Kiv* MonsterPowerUpController::getBaseKiv() const { return unitAt(getKivs(), baseKivIndex_); }

std::vector<kiv::Kiv*> MonsterPowerUpController::getMaterialKivs() const {
    const std::vector<kiv::Kiv*> units = getKivs();
    std::vector<kiv::Kiv*> materials;
    for (int slot : materialSlots_) {
        // A position outside the box is skipped, so the result can be shorter than the filled
        // slots.
        if (kiv::Kiv* unit = slot < 0 ? nullptr : unitAt(units, slot)) materials.push_back(unit);
    }
    return materials;
}
