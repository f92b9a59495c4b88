/*
 * Gives screen tests an engine in which packaged layouts can be loaded and shown. The setup fills
 * the harness's resource tree, sets the search paths, registers loaders and runs a scene, in that
 * order, so that everything a screen needs is in place before the first frame. The setup and the
 * query helpers are static and public, which lets a fixture with another base class call them with
 * its own harness. The queries look at what is shown through the shared director and finders, not
 * through members of this class.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/ActivityIndicatorLoader.h"
#include "Classes/ConnectionErrorLayerLoader.h"
#include "Classes/DungeonReconnectLayerLoader.h"
#include "Classes/BattleResult/DungeonTipsLayerLoader.h"
#include "Classes/JoinToRecommendedTeamLayerLoader.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/Maintenance/MaintenanceInfoLayerLoader.h"
#include "Classes/PopupLayerLoader.h"
#include "Classes/QVScene.h"
#include "Classes/TitleHeaderLoader.h"
#include "Classes/Maintenance/UpdateRequiredLayerLoader.h"
#include "Classes/UserbanLayerLoader.h"
#include "Classes/Login/VersionCheckLayerLoader.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/PackagedResources.h"
#include "tests/TestResourceFiles.h"
#include "tests/support/ShownScreen.h"

namespace kivtest {

// The packaged layouts on the search paths, the registered loaders plus those of the frame's
// screens, and a running QVScene to put screens in. Fixtures with a harness of their own (a
// signed-in player, a sandbox) share it through startScreens.
class ScreenFixture : public ::testing::Test {
public:
    // Sets the screens up in the harness's resource tree; the running scene.
    static QVScene* startScreens(engine::testing::Harness& harness) {
        copyPackagedLayouts(harness.resourcePath());
        // The content is just a word and not audio, so tests can rely on the file being there but
        // not on it being decoded.
        writeFile(harness.resourcePath(), "se/se_no.mp3", "sound");
        engine::FileUtils::getInstance()->setSearchPaths({"ccb", ""});
        kiv::loadCCBs();
        // Goes into the shared library, so the loaders serve layouts read anywhere in the test and
        // not only those put into this scene.
        registerScreenLoaders(engine::LoaderLibrary::getShared());
        QVScene* running = QVScene::create();
        director()->runWithScene(running);
        // One frame is played before returning, so callers receive a scene that is already
        // running.
        engine::testing::step();
        return running;
    }

    // Each key is the class name by which a layout refers to its node type, so it must match the
    // spelling in the layouts. A new screen whose loader is not registered elsewhere needs its
    // line here before a test can show it.
    static void registerScreenLoaders(engine::LoaderLibrary* library) {
        library->registerLoader("ActivityIndicator", ActivityIndicatorLoader::loader());
        library->registerLoader("ConnectionErrorLayer", ConnectionErrorLayerLoader::loader());
        library->registerLoader("DungeonReconnectLayer", DungeonReconnectLayerLoader::loader());
        library->registerLoader("DungeonTipsLayer", DungeonTipsLayerLoader::loader());
        library->registerLoader("JoinToRecommendedTeamLayer", JoinToRecommendedTeamLayerLoader::loader());
        library->registerLoader("MaintenanceInfoLayer", MaintenanceInfoLayerLoader::loader());
        library->registerLoader("PopupLayer", PopupLayerLoader::loader());
        library->registerLoader("TitleHeader", TitleHeaderLoader::loader());
        library->registerLoader("UpdateRequiredLayer", UpdateRequiredLayerLoader::loader());
        library->registerLoader("UserbanLayer", UserbanLayerLoader::loader());
        library->registerLoader("VersionCheckLayer", VersionCheckLayerLoader::loader());
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static bool inputEnabled() { return director()->getEventDispatcher()->isEnabled(); }
    // Switches the dispatcher of the one shared director, so it affects input for the whole
    // running scene and not a single screen. A test that turns it off keeps it off until something
    // turns it on again.
    static void setInputEnabled(bool enabled) { director()->getEventDispatcher()->setEnabled(enabled); }

    // The first of the layouts written by writeNamedLayout that is shown; "" for none.
    static std::string shownLayoutOf(const std::vector<std::string>& layoutNames) {
        // The order of the list decides: if two of the layouts are shown at once, the one named
        // earlier is returned.
        for (const std::string& name : layoutNames) {
            if (engine::testing::findByName(name) != nullptr) return name;
        }
        return "";
    }

    // These three forward to the shared test helpers, so fixtures built on this class and tests
    // that use those helpers directly judge a screen by the same rules.
    static engine::Node* shownScreen() { return testsupport::shownScreen(); }
    static bool showsMissingLayout(const std::string& layoutName) { return testsupport::showsMissingLayout(layoutName); }
    static bool showsLayout(const std::string& layoutName) { return testsupport::showsLayout(layoutName); }

protected:
    // Runs in the body, after the members below are initialised, because the setup needs a
    // constructed harness.
    ScreenFixture() { scene = startScreens(harness); }

    engine::testing::Harness harness;
    // Points to the scene started by the constructor. It does not follow a later scene change; ask
    // the director for the scene running at that time.
    QVScene* scene = nullptr;
};

}  // namespace kivtest
