#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/base/SingletonRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"

namespace engine::testing {

// Fresh engine singletons with a private temporary writable directory and resource root.
class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::destroyAll();
        LogCapture::getInstance().clear();
        char pattern[] = "/tmp/engine-platform-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ + "/writable");
        std::filesystem::create_directories(root_ + "/resources");
        FileUtils::getInstance()->setWritablePath(root_ + "/writable");
        FileUtils::getInstance()->setDefaultResourceRootPath(root_ + "/resources");
    }

    void TearDown() override {
        SingletonRegistry::destroyAll();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::string writable() const { return root_ + "/writable/"; }
    std::string resources() const { return root_ + "/resources/"; }
    std::string outside() const { return root_ + "/"; }

    std::string root_;
};

}  // namespace engine::testing
