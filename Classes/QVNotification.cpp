/*
 * Takes the push token round a loop: the Android side is asked for it, a changed one goes to the
 * server, and the accepted one is saved for the next comparison.
 */
#include "Classes/QVNotification.h"

#include "Classes/API/TokenRegister.h"
#include "Classes/SaveDataManager.h"
#include "android/KivHelperCalls.h"

void QVNotification::registerDeviceToken() { registerGCMToken_JNI(); }

std::string QVNotification::getDeviceToken() { return kiv::SaveDataManager::getInstance()->getDeviceToken(); }

void QVNotification::tetherDeviceTokenToPlayerId(const std::string& token) {
    // With nothing stored, an empty token counts as equal too and sends no request.
    if (token == getDeviceToken()) return;
    HomeApi::TokenRegister::create()->sendRequest(token);
}

void QVNotification::onSucceededDeviceTokenRegistration(const std::string& token) {
    kiv::SaveDataManager::getInstance()->setDeviceToken(token);
}
