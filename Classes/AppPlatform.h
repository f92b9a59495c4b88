#pragma once

#include <cstdint>
#include <set>
#include <string>

// Facts about the device and the application from the Android side, the clipboard, the store and
// review pages, other installed apps, and the sign-in to the game service with its listeners.
// Every query answers "", false or 0 when the Android side lacks the method. Main thread only.
class AppPlatform {
public:
    // Told of the outcome of a sign-in to the game service.
    class AppPlatformListener {
    public:
        virtual ~AppPlatformListener() = default;
        virtual void onSignInToGooglePlayFailed() = 0;
        virtual void onSignInToGooglePlaySuccessful() = 0;
    };

    static std::string versionString();
    static std::string deviceName();
    // "android".
    static std::string osString();
    // "Android" immediately followed by the OS version text.
    static std::string osVersionString();
    // Empty on Android.
    static std::string getIDFA();
    static std::string getAppScheme();

    // Whole megabytes (2^20 bytes) free under the engine's writable path.
    static std::uint64_t freeDiskspaceInMegs();
    static void copyToClipboard(const std::string& text);
    static void setUserIdToActivity(const std::string& userId);

    static bool isAppInstalled(const std::string& schemeOrPackage);
    // Opens the text as a URL when that app is installed; answers whether it is.
    static bool launchInstalledApp(const std::string& schemeOrPackage);
    static void openReviewPage();
    static void launchStore();

    static bool isSignedInToGooglePlay();
    // The outcome arrives later through onSignInToGooglePlaySuccessful or ...Failed.
    static void signInToGooglePlay();
    // Stores the signed-out state even when the Android side cannot sign out.
    static void signOutOfGooglePlay();

    // Ordered by address; the listeners are not owned.
    static std::set<AppPlatformListener*>& getListeners();
    static void registerListener(AppPlatformListener* listener);
    static void unregisterListener(AppPlatformListener* listener);

    // Store the outcome, then tell every listener. A listener may unregister itself or another.
    static void onSignInToGooglePlayFailed();
    static void onSignInToGooglePlaySuccessful();

private:
    static void notifyListeners(void (AppPlatformListener::*handler)());
};
