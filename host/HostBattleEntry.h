#pragma once

#include "host/HostSignIn.h"

namespace HomeApi {
class BattleEntry;
}

// The host's way into a battle before the adventure screens exist ("battle STAGE"): once signed
// in, it sends the battle entry for the stage with the current deck and shows the battle screen of
// the answer's stage, as a new entry, in a new scene. Main thread only.
class HostBattleEntry : public HostSignIn {
public:
    static constexpr float kFadeSeconds = 0.3f;

    explicit HostBattleEntry(int stageId);
    ~HostBattleEntry() override;

protected:
    void afterSignIn() override;
    void onAccepted() override;

private:
    int stageId_;
    HomeApi::BattleEntry* entry_ = nullptr;  // owned
};
