#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/testing/Harness.h"

namespace engine::testing {

// A fresh engine per test, with names for the harness directories and for the directory that
// holds them (outside the writable path).
class PlatformFixture : public ::testing::Test {
protected:
    void SetUp() override { harness_ = std::make_unique<Harness>(); }
    void TearDown() override { harness_.reset(); }

    std::string writable() const { return harness_->writablePath(); }
    std::string resources() const { return harness_->resourcePath(); }
    std::string outside() const {
        return std::filesystem::path(writable()).parent_path().parent_path().string() + "/";
    }

    std::unique_ptr<Harness> harness_;
};

}  // namespace engine::testing
