/*
 * Hands local notification requests straight to the Android side through JNI helpers. No list of
 * them is kept here, so cancelling works by id or for all at once.
 */
#include "Classes/QVLocalNotification.h"

#include "android/KivHelperCalls.h"

namespace {

constexpr int kExplicitlyCancelledId = 1;

}  // namespace

void QVLocalNotification::registerLocalNotification(const std::string& message, long time, int id,
                                                    const std::string& /*tag*/) {
    registerNotification_JNI(message, static_cast<int>(time), id);
}

void QVLocalNotification::cancelAllLocalNotifications() {
    cancelNotification_JNI(kExplicitlyCancelledId);
    cancelAllNotification_JNI();
}

void QVLocalNotification::printRegisteredNotifications() {}
