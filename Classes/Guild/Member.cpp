/*
 * Gives back the references a member holds; whoever fills kivs must have retained the units first.
 */
#include "Classes/Guild/Member.h"

#include "Classes/Kiv.h"
#include "engine/base/Dictionary.h"

Member::~Member() {
    if (battleInfo != nullptr) {
        battleInfo->release();
    }
    for (kiv::Kiv* unit : kivs) {
        unit->release();
    }
}

void Member::setBattleInfo(engine::Dictionary* value) {
    if (value == battleInfo) {
        return;
    }
    // Retained first, in case only the old dictionary keeps the new one alive.
    if (value != nullptr) {
        value->retain();
    }
    if (battleInfo != nullptr) {
        battleInfo->release();
    }
    battleInfo = value;
}
