#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Classes/KivUtils.h"
#include "Classes/QVScene.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/PackagedResources.h"
#include "tests/TestResourceFiles.h"

namespace kivtest {

// A running QVScene over a full-screen node that counts the touches reaching it, the packaged
// layouts and the two button sounds in the resource tree, and the given loaders in the shared
// loader library, as the launch registers them.
class PopupFixture : public ::testing::Test {
protected:
    PopupFixture() {
        copyPackagedLayouts(harness.resourcePath());
        engine::FileUtils::getInstance()->setSearchPaths({"ccb", ""});
        for (const char* sound : {"se/se_yes.mp3", "se/se_no.mp3"}) writeFile(harness.resourcePath(), sound, "sound");
        scene = QVScene::create();
        engine::Director::getInstance()->runWithScene(scene);
        below = engine::Node::create();
        below->setContentSize(engine::Size(640, 1136));
        scene->addChild(below);
        kiv::addSimpleTouchListener(below, [this] { ++touchesBelow; });
        engine::testing::step();
    }

    static void registerLoader(const std::string& className, engine::NodeLoader* loader) {
        engine::LoaderLibrary::getShared()->registerLoader(className, loader);
    }

    // Replaces a packaged layout in the resource tree for this test.
    void writeLayout(const std::string& name, const std::string& text) {
        writeFile(harness.resourcePath(), "ccb/" + name + ".layout", text);
    }

    engine::testing::Harness harness;
    QVScene* scene = nullptr;
    engine::Node* below = nullptr;
    int touchesBelow = 0;
};

}  // namespace kivtest
