/*
 * Gives widget tests a running scene and ways to turn a layout, from a file or from text, into
 * nodes. The constructor copies the layouts, fills a loader library of its own and starts the
 * scene, so a test body can read at once. Each read makes a new LayoutReader over that one
 * library, which the destructor releases.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Classes/BadgeNodeLoader.h"
#include "Classes/GuideArrowNodeLoader.h"
#include "Classes/KivSliderControlLoader.h"
#include "Classes/KivSwitchControlLoader.h"
#include "Classes/NewAnimationLayerLoader.h"
#include "Classes/StageNameSpriteLoader.h"
#include "Classes/StarNodeLoader.h"
#include "Classes/TouchSwallowLayerLoader.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"

namespace kivtest {

// A running scene, the packaged layouts copied into the harness's resource tree, and a loader
// library with the engine's loaders and the widgets' own.
class WidgetFixture : public ::testing::Test {
protected:
    // The files are copied before anything can read them. The step at the end runs one frame, so
    // the scene is running when the test body begins.
    WidgetFixture() {
        copyPackagedLayouts();
        library = engine::LoaderLibrary::create();
        // The fixture's own reference, given back in the destructor; it keeps the library alive
        // over the frames run in between.
        library->retain();
        library->registerDefaultLoaders();
        library->registerLoader("BadgeNode", BadgeNodeLoader::loader());
        library->registerLoader("StarNode", StarNodeLoader::loader());
        library->registerLoader("StageNameSprite", StageNameSpriteLoader::loader());
        library->registerLoader("GuideArrowNode", GuideArrowNodeLoader::loader());
        library->registerLoader("NewAnimation", NewAnimationLayerLoader::loader());
        library->registerLoader("TouchSwallowLayer", TouchSwallowLayerLoader::loader());
        library->registerLoader("KivSliderControl", KivSliderControlLoader::loader());
        library->registerLoader("KivSwitchControl", KivSwitchControlLoader::loader());
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::testing::step();
    }
    ~WidgetFixture() override { library->release(); }

    // Returns the root without adding it to the scene; show() does both.
    engine::Node* readLayout(const std::string& name) {
        engine::LayoutReader reader(library);
        return reader.readFile(name);
    }
    engine::Node* readText(const std::string& text) {
        engine::LayoutReader reader(library);
        return reader.readData(text);
    }
    // Reads the layout and puts its root into the running scene.
    template <class T>
    T* show(const std::string& name) {
        // A root of another type gives null and nothing is added to the scene, so callers must
        // check the result.
        auto* root = dynamic_cast<T*>(readLayout(name));
        if (root != nullptr) scene->addChild(root);
        return root;
    }

    // Declared first, so it is built before the constructor body copies files into its resource
    // path and is destroyed after the other members.
    engine::testing::Harness harness;
    engine::LoaderLibrary* library = nullptr;
    engine::Scene* scene = nullptr;

private:
    void copyPackagedLayouts() {
        // The copies land directly in the resource path, without the ccb folder. Subfolders are
        // not searched, and a missing source folder throws.
        const std::filesystem::path packaged = std::filesystem::path(KIV_TEST_RESOURCES) / "ccb";
        for (const auto& entry : std::filesystem::directory_iterator(packaged)) {
            if (entry.path().extension() == ".layout") {
                // Without overwrite_existing, copy_file would throw if the resource path already
                // held a file of that name.
                std::filesystem::copy_file(entry.path(), std::filesystem::path(harness.resourcePath()) / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }
};

}  // namespace kivtest
