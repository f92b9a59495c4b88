#pragma once

#include <string>

namespace engine::jni {

// The system property through which the Java stand-ins learn the path of the game's shared
// library, which engine/app/AppActivity loads with System.load.
inline constexpr const char* kNativeLibraryProperty = "engine.nativeLibrary";

// Starts the process's one Java VM (desktop host and tests) with the given class path and
// native-library path, hands it to setJavaVM and has engine/app/AppActivity load the native
// library when one is named. Later calls return whether that VM is running and start nothing.
// The VM is never destroyed.
bool startEmbeddedJvm(const std::string& classPath, const std::string& nativeLibraryPath = "");

}  // namespace engine::jni
