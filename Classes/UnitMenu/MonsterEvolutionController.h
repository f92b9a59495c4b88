#pragma once

#include <string>

// The state of one evolution, shared by the evolution select screen, the evolution screen and
// the evolution animation: the unit chosen (by box position), the evolved unit's box position
// after the reply, the master id of the unit before it evolved and where the animation goes
// afterwards. One instance, made on first use and never destroyed. Main thread only.
class MonsterEvolutionController {
public:
    static MonsterEvolutionController* sharedController();

    virtual int gettargetKivIndex() const { return targetKivIndex_; }
    virtual void settargetKivIndex(int boxIndex) { targetKivIndex_ = boxIndex; }
    virtual int getEvolvedMonsterIndex() const { return evolvedMonsterIndex_; }
    virtual void setEvolvedMonsterIndex(int boxIndex) { evolvedMonsterIndex_ = boxIndex; }
    virtual int getBaseKivId() const { return baseKivId_; }
    virtual void setBaseKivId(int masterId) { baseKivId_ = masterId; }
    // Empty: the animation pops its scene instead of moving on.
    virtual const std::string& getReturnPoint() const { return returnPoint_; }
    virtual void setReturnPoint(const std::string& layoutName) { returnPoint_ = layoutName; }
    virtual ~MonsterEvolutionController() = default;

private:
    MonsterEvolutionController() = default;

    int targetKivIndex_ = -1;
    int evolvedMonsterIndex_ = -1;
    int baseKivId_ = 0;
    std::string returnPoint_;
};
