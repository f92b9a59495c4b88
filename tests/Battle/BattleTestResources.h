#pragma once

#include <string>

#include "Classes/LoaderRegistry.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/FileUtils.h"
#include "tests/Battle/RecordingBattlePanel.h"
#include "tests/PackagedResources.h"
#include "tests/TestResourceFiles.h"

namespace kivtest {

// What the battle's tests read: the packaged layouts with recording panels in place of the panel
// classes, the sounds the battle plays, and stand-ins, named after their layouts, for the screens
// a battle may leave for that are not written yet.
inline void prepareBattleScreens(const std::string& resourcePath) {
    static const char* const kSounds[] = {"se/se_yes.mp3", "se/se_no.mp3", "se/se_ale_all.mp3",
                                          "se/se_select_complete.mp3", "se/se_recover.mp3",
                                          "se/se_continue_countdown.mp3", "se/jingle_gameover.mp3",
                                          "bgm/bgm_battle_normal.mp3"};
    static const char* const kStandInScreens[] = {"DungeonCCB/DungeonAreaSelectLayer",
                                                  "DungeonCCB/DungeonBattleSelectLayer", "Raid/RaidSelect"};
    copyPackagedLayouts(resourcePath);
    for (const char* sound : kSounds) writeFile(resourcePath, sound, "sound");
    for (const char* layout : kStandInScreens) {
        const std::string name = std::string(layout).substr(std::string(layout).find('/') + 1);
        writeFile(resourcePath, std::string("ccb/") + layout + ".layout",
                  R"({ "format": 1, "root": { "class": "Layer", "name": ")" + name + R"(" } })");
    }
    engine::FileUtils::getInstance()->setSearchPaths({"ccb", ""});
    kiv::loadCCBs();
    engine::LoaderLibrary* library = engine::LoaderLibrary::getShared();
    library->registerLoader("BattlePlayerLayer", RecordingBattlePanelLoader::loader());
    library->registerLoader("BattleFellowLayer", RecordingBattlePanelLoader::loader());
}

}  // namespace kivtest
