#pragma once

class MonsterMaterialConfirmLayer;

// The host of a material confirmation hears the answer: true for OK, false for cancel. Hiding
// the confirmation is the host's job.
class MonsterMaterialConfirmDelegate {
public:
    virtual ~MonsterMaterialConfirmDelegate() = default;
    virtual void onMaterialConfirmed(MonsterMaterialConfirmLayer* confirmation, bool ok) = 0;
};
