/*
 * Gives the game one interface to the Android side: device facts, the clipboard, other apps, store
 * pages and Google Play sign-in. Most calls go straight to a JNI helper or to the engine's
 * openURL. Sign-in results come back through the two onSignIn methods, which save the new state
 * and then tell the registered listeners.
 */
#include "Classes/AppPlatform.h"

#include "Classes/SaveDataManager.h"
#include "Classes/BuildSettings.h"
#include "android/AppActivityCalls.h"
#include "android/KivHelperCalls.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr double kMegabytesPerByte = 9.5367431640625e-7;  // 2^-20

void storeSignedIn(bool signedIn) { kiv::SaveDataManager::getInstance()->setLoggedIntoGameServices(signedIn); }

}  // namespace

std::string AppPlatform::versionString() { return getVersionName_JNI(); }

std::string AppPlatform::deviceName() { return getDeviceName_JNI(); }

std::string AppPlatform::osString() { return "android"; }

// Joined without a space: version "9" gives "Android9".
std::string AppPlatform::osVersionString() { return "Android" + getOsVersion_JNI(); }

std::string AppPlatform::getIDFA() { return ""; }

std::string AppPlatform::getAppScheme() { return ""; }

std::uint64_t AppPlatform::freeDiskspaceInMegs() {
    const std::int64_t bytes = getFreeDiskSpace_JNI(engine::FileUtils::getInstance()->getWritablePath());
    // A negative count (an error on the Java side) has no meaning as unsigned megabytes.
    if (bytes <= 0) return 0;
    // The cast drops the fraction, so 1572864 bytes, 1.5 megabytes, give 1.
    return static_cast<std::uint64_t>(static_cast<double>(bytes) * kMegabytesPerByte);
}

void AppPlatform::copyToClipboard(const std::string& text) { copyToClipboard_JNI(text); }

void AppPlatform::setUserIdToActivity(const std::string& userId) { setUserId_JNI(userId); }

bool AppPlatform::isAppInstalled(const std::string& schemeOrPackage) { return isAppInstalled_JNI(schemeOrPackage); }

bool AppPlatform::launchInstalledApp(const std::string& schemeOrPackage) {
    const bool installed = isAppInstalled(schemeOrPackage);
    if (installed) engine::Application::getInstance()->openURL(schemeOrPackage);
    // Tells whether the app was found, not whether opening it worked.
    return installed;
}

void AppPlatform::openReviewPage() { engine::Application::getInstance()->openURL(KIV_REVIEW_PAGE_URL); }

void AppPlatform::launchStore() { engine::Application::getInstance()->openURL(KIV_STORE_PAGE_URL); }

bool AppPlatform::isSignedInToGooglePlay() { return isSignedIn_JNI(); }

void AppPlatform::signInToGooglePlay() { signIn_JNI(); }

void AppPlatform::signOutOfGooglePlay() {
    signOut_JNI();
    // Saved at once, without waiting for a callback; listeners are not told of a sign-out.
    storeSignedIn(false);
}

std::set<AppPlatform::AppPlatformListener*>& AppPlatform::getListeners() {
    // Built on first use, so registering works even during static initialization. The set holds
    // plain pointers and owns nothing: a listener must unregister before it is destroyed, and
    // registering twice keeps one entry.
    static std::set<AppPlatformListener*> listeners;
    return listeners;
}

void AppPlatform::registerListener(AppPlatformListener* listener) { getListeners().insert(listener); }

void AppPlatform::unregisterListener(AppPlatformListener* listener) { getListeners().erase(listener); }

void AppPlatform::onSignInToGooglePlayFailed() {
    // Saved before the listeners run, so one that reads the stored state sees the new value.
    storeSignedIn(false);
    notifyListeners(&AppPlatformListener::onSignInToGooglePlayFailed);
}

void AppPlatform::onSignInToGooglePlaySuccessful() {
    storeSignedIn(true);
    notifyListeners(&AppPlatformListener::onSignInToGooglePlaySuccessful);
}

void AppPlatform::notifyListeners(void (AppPlatformListener::*handler)()) {
    // Walks a copy, skipping any listener unregistered by an earlier one, so that a listener may
    // leave the set while being told.
    const std::set<AppPlatformListener*> snapshot = getListeners();
    // Runs in pointer order, not order of registration; a listener added during the walk is not in
    // the copy and first hears the next result.
    for (AppPlatformListener* listener : snapshot) {
        if (getListeners().count(listener) != 0) (listener->*handler)();
    }
}
