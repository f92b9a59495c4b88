#include "Classes/QVNotification.h"

#include "Classes/DeviceTokenSender.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "android/KivHelperCalls.h"

namespace {

DeviceTokenSender*& deviceTokenSender() {
    static DeviceTokenSender* sender = nullptr;
    return sender;
}

}  // namespace

void QVNotification::registerDeviceToken() { registerGCMToken_JNI(); }

std::string QVNotification::getDeviceToken() { return kiv::SaveDataManager::getInstance()->getDeviceToken(); }

void QVNotification::tetherDeviceTokenToPlayerId(const std::string& token) {
    if (token == getDeviceToken()) return;
    DeviceTokenSender* sender = deviceTokenSender();
    if (sender == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no sender for a changed push token", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    sender->sendDeviceToken(token);
}

void QVNotification::onSucceededDeviceTokenRegistration(const std::string& token) {
    kiv::SaveDataManager::getInstance()->setDeviceToken(token);
}

void QVNotification::setDeviceTokenSender(DeviceTokenSender* sender) { deviceTokenSender() = sender; }
