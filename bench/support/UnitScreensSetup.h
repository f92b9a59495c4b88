#pragma once

// What a benchmark of the unit screens needs in its harness: the packaged layouts, the images the
// cells and screens name for unit kinds 1 to `kinds`, the layout loaders, and the game server
// pointed at a closed loopback port, so that no poll leaves the machine.
#include <string>

#include "Classes/ConnectionSetting.h"
#include "Classes/GameSettings.h"
#include "Classes/LoaderRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Harness.h"
#include "tests/PackagedResources.h"
#include "tests/TestResourceFiles.h"

namespace bench {

inline void prepareUnitScreens(engine::testing::Harness& harness, int kinds) {
    const std::string root = harness.resourcePath();
    kivtest::copyPackagedLayouts(root);
    for (int id = 1; id <= kinds; ++id) {
        kivtest::writeFile(root, "square_face/square_fellow_face_" + std::to_string(id) + ".png",
                           kivtest::pngHeader(96, 96));
    }
    for (const char* image : {"square_fellow_face_empty.png", "MonsterCCB/images/monster_in_deck.png",
                              "MonsterCCB/images/monster_cost_over.png", "MonsterCCB/images/monster_new.png",
                              "MonsterCCB/images/skill_up_weak.png", "MonsterCCB/images/skill_up_strong.png",
                              "MonsterCCB/images/action_lv_flash.png"}) {
        kivtest::writeFile(root, image, kivtest::pngHeader(96, 96));
    }
    engine::FileUtils::getInstance()->setSearchPaths({"ccb", ""});
    GameSettings::ServerHosts hosts = GameSettings::serverHosts();
    hosts.production = "127.0.0.1:1";
    GameSettings::setServerHosts(hosts);
    ConnectionSetting::setConnectionSetting(ConnectionSetting::Production);
    kiv::loadCCBs();
}

}  // namespace bench
