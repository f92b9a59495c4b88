#pragma once

#include <memory>
#include <vector>

#include "Classes/Battle/BattleFellow.h"
#include "Classes/Battle/BattleMember.h"
#include "Classes/DungeonArea.h"
#include "Classes/DungeonStage.h"

namespace engine {
class Dictionary;
}
class Member;

namespace Dungeon {

// A guild member's battle under way that the player may join, built from the member's battle
// information. A plain value: copies share the fellows and members.
class Battle {
public:
    static constexpr int kMaxFellows = 3;

    // Name, id, area name and stamina always; battle id, server, difficulty, waves and the hard
    // flag when present.
    static Stage stageFromDictionary(const engine::Dictionary* dictionary);
    static Area areaFromDictionary(const engine::Dictionary* dictionary);
    // The battle of the member's battle information; its member list stays empty. The owner is
    // not owned: it is valid as long as the guild that lists it.
    static Battle battleFromMember(const Member* member);
    // The joinable battles of the members that are in one, without two of the same battle id.
    static std::vector<Battle> battleFromMembers(const std::vector<const Member*>& members);
    static Battle battleFrom(const Stage& stage, const Member* owner,
                             std::vector<std::shared_ptr<BattleFellow>> fellows, double beginTime, int wave,
                             bool beginnerMode, int beginnerModeLevel);

    // A wave is still to come, the player may pay its stamina (or it runs in beginner mode) and a
    // seat is free.
    bool canJoin() const;

    Stage stage;
    const Member* owner = nullptr;
    std::vector<std::shared_ptr<BattleMember>> members;
    std::vector<std::shared_ptr<BattleFellow>> fellows;
    bool beginnerMode = false;
    int beginnerModeLevel = 0;
    double beginTime = 0;
    int wave = 0;
};

}  // namespace Dungeon
