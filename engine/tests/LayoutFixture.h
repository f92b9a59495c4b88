#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/Harness.h"

namespace engine::testing {

// A fresh engine per test, and a way to write layout files into its resource tree.
class LayoutFixture : public ::testing::Test {
protected:
    // Writes `text` as "<name>.layout" under the resource root; `name` may hold folders.
    void writeLayout(const std::string& name, const std::string& text) const {
        const std::filesystem::path path = std::filesystem::path(harness.resourcePath()) / (name + ".layout");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    Harness harness;
};

}  // namespace engine::testing
