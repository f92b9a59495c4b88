#pragma once

#include "engine/platform/Application.h"

// The game's application object: the engine calls its hooks when the library has launched, when
// the application goes to the background and when it comes back. Main thread only.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;

    // Hands the GL context attributes to the engine before it creates its GL view.
    void initGLContextAttrs();
    // Configures the engine, registers the layout loaders and shows the title screen. Always true.
    bool applicationDidFinishLaunching() override;

    // Steps of the launch.
    void initTextureFormat();
    void initResolutionSetting();
    void initPath();
};
