#pragma once

#include <string>
#include <vector>

// A small native library that the Java test classes load with System.load, as the device loads
// the game. The test program links it too, so both see this one copy.
namespace engine::testing {

// How often the VM has run this library's JNI_OnLoad.
int nativeLibraryLoadCount();

// The texts enginetest.Probe.nativeEcho received, oldest first; reading clears them.
std::vector<std::string> takeNativeEchoes();

}  // namespace engine::testing
