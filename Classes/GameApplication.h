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
    // Schedules the local notifications, stops the frame loop and pauses the sounds.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop, resumes the sounds and withdraws every local notification.
    void applicationWillEnterForeground() override;

    // The stamina notification (when its time is set) and one per timed event still to come.
    void registerAllLocalNotifications();

    // Steps of the launch.
    void initTextureFormat();
    void initResolutionSetting();
    void initPath();
    // The first-install version (rewritten until the player registers) and this version's
    // install date (written once).
    void recordInstallFacts();
    // The in-app banner layer becomes the engine's notification node, with its timers running.
    void installNotificationLayer();
    void logInstallFacts();
};
