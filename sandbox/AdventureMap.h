#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}  // namespace engine

namespace sandbox {

// The worlds, areas and stages of the sandbox's world, with their bonuses. Read-only after
// construction.
class AdventureMap {
public:
    struct Stage {
        int id = 0;
        std::string name;
        int stamina = 0;
        int waveNum = 0;
        int difficulty = 0;
        bool hard = false;
        int coin = 0;
        double xp = 0;
        int dropUnitId = 0;
    };
    struct Area {
        int id = 0;
        int worldId = 0;  // 0 for the special areas
        std::string name;
        std::string background;
        int x = 0;
        int y = 0;
        int difficulty = 0;
        bool special = false;
        std::vector<Stage> stages;
        // The normal bonus: its key ("coin", "xp", ...) and rate; it ends a day from now.
        std::string bonusKey = "coin";
        double bonusRate = 1.5;
        // A special area is open from an hour ago until this many seconds from now (negative:
        // closed since); without an end it is sent with neither opening nor closing time.
        bool hasEnd = true;
        long long endsIn = 0;
    };
    struct World {
        int id = 0;
        std::string name;
        std::string description;
    };

    AdventureMap();

    const std::vector<World>& worlds() const { return worlds_; }
    const Stage* findStage(int stageId) const;
    const Area* findAreaOfStage(int stageId) const;
    int firstStageId() const;

    // The body of the area answers: "normal" (the worlds, only the given one when worldId > 0,
    // with the normal or hard stages) or "special" (the special areas), the keys the client reads
    // at the top of the answer. Bonus and time-limit ends are counted from now.
    engine::Dictionary* dungeonAnswer(int worldId, bool hard, bool special, const std::set<int>& cleared,
                                      long long now) const;
    // The worlds found for the given stages, in the shape of dungeonAnswer.
    engine::Dictionary* dungeonForStages(const std::vector<int>& stageIds, const std::set<int>& cleared,
                                         long long now) const;
    // The "worlds" availability object: a world opens once the previous one's stages are all
    // cleared; hard mode once its own normal stages are.
    engine::Dictionary* availableWorlds(const std::set<int>& cleared) const;

private:
    void addSpecialAreas();
    // The area's normal stages, numbered after the areas before it, and their hard twins.
    static void addStages(Area& area, int areaNumber, bool withHard);
    engine::Dictionary* areaDictionary(const Area& area, bool hard, const std::set<int>& cleared, long long now,
                                       const std::vector<int>* onlyStages) const;
    bool worldCleared(int worldId, bool hard, const std::set<int>& cleared) const;

    std::vector<World> worlds_;
    std::vector<Area> areas_;
};

}  // namespace sandbox
