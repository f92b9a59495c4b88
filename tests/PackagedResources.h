#pragma once

#include <filesystem>
#include <string>

// The game's packaged resources, as the tests see them.
namespace kivtest {

inline std::filesystem::path packagedResourcesPath() {
    return KIV_TEST_RESOURCES;
}

// Copies the packaged layouts, folders and all, to root/ccb: where the launch's search paths
// look for them when root is the resource root.
inline void copyPackagedLayouts(const std::string& root) {
    const std::filesystem::path target = std::filesystem::path(root) / "ccb";
    std::filesystem::create_directories(target);
    std::filesystem::copy(packagedResourcesPath() / "ccb", target,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

}  // namespace kivtest
