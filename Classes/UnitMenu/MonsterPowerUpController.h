#pragma once

#include <array>
#include <string>
#include <vector>

namespace kiv {
class Kiv;
}

// The state of one power-up, shared by its screens: the base, the five material slots (box
// positions, -1 when empty, kept packed), the values taken before the request and what the
// answer said. The pickers write it, the power-up screen sends it and the result animation reads
// it. One instance, made on first use and never destroyed. Main thread only.
class MonsterPowerUpController {
public:
    static constexpr int kMaterialSlots = 5;
    static constexpr int kNone = -1;

    static MonsterPowerUpController* sharedController();

    virtual int getBaseKivIndex() const { return baseKivIndex_; }
    virtual void setBaseKivIndex(int index) { baseKivIndex_ = index; }
    virtual int getMaterialFrameIndex() const { return materialFrameIndex_; }
    virtual void setMaterialFrameIndex(int index) { materialFrameIndex_ = index; }
    virtual int getBeforeXp() const { return beforeXp_; }
    virtual void setBeforeXp(int xp) { beforeXp_ = xp; }
    // The grown unit's box position from the answer.
    virtual int getKivIndex() const { return kivIndex_; }
    virtual void setKivIndex(int index) { kivIndex_ = index; }
    virtual int getSuccess() const { return success_; }
    virtual void setSuccess(int grade) { success_ = grade; }
    virtual int getBeforeSkillLv() const { return beforeSkillLv_; }
    virtual void setBeforeSkillLv(int level) { beforeSkillLv_ = level; }
    virtual int getBeforeActionXp() const { return beforeActionXp_; }
    virtual void setBeforeActionXp(int xp) { beforeActionXp_ = xp; }
    // Where the result animation goes; empty: it pops its scene.
    virtual const std::string& getReturnPoint() const { return returnPoint_; }
    virtual void setReturnPoint(const std::string& layoutName) { returnPoint_ = layoutName; }
    virtual ~MonsterPowerUpController() = default;

    // No base, no frame, every slot empty.
    void reset();
    // Writes the slot the frame index names; nothing for a frame outside the slots.
    void setMaterialKivIndex(int boxIndex);
    // Empties the framed slot, moving the later ones down.
    void removeMaterialKivIndex();
    std::array<int, kMaterialSlots> getMaterialKivIndexes() const { return materialSlots_; }
    // The filled slots in slot order.
    std::vector<int> getFilledMaterialKivIndexes() const;

    // The player's units.
    std::vector<kiv::Kiv*> getKivs() const;
    // Null without a base or for one outside the box.
    kiv::Kiv* getBaseKiv() const;
    // The units of the filled slots (those inside the box), in slot order.
    std::vector<kiv::Kiv*> getMaterialKivs() const;

    // The master ids of the base and its materials as they were sent.
    const std::vector<int>& getRequestKivIds() const { return requestKivIds_; }
    void setRequestKivIds(std::vector<int> ids) { requestKivIds_ = std::move(ids); }

private:
    MonsterPowerUpController();
    static bool isSlot(int index) { return index >= 0 && index < kMaterialSlots; }

    int baseKivIndex_ = kNone;
    int materialFrameIndex_ = kNone;
    int beforeXp_ = 0;
    int beforeSkillLv_ = 0;
    int beforeActionXp_ = 0;
    int kivIndex_ = kNone;
    int success_ = 0;
    std::string returnPoint_;
    std::array<int, kMaterialSlots> materialSlots_{};
    std::vector<int> requestKivIds_;
};
