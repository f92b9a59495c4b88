#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "android/NativeCallbackSlots.h"

// The static methods of the Android side's bridge class "jp/co/zantok/kiv/KivHelper", one function
// each. A missing class or method makes a getter answer "", false or 0 and a dialog call open
// nothing and leave nothing pending. Main thread only.

// The dialogs store their completion in their slot before they open; the answer arrives through
// the bridge class's natives.
void showTextViewJNI(const std::string& text, int maxLength, TextInputCallback callback, void* target);
void showTimePickerJNI(int hour, int minute, TimeChoiceCallback callback, void* target);
void showPickerJNI(const std::vector<std::string>& items, int selectedIndex, ListChoiceCallback callback,
                   void* target);

void setUserId_JNI(const std::string& userId);
bool isAppInstalled_JNI(const std::string& schemeOrPackage);
void openURL_JNI(const std::string& url);
std::int64_t getFreeDiskSpace_JNI(const std::string& directory);
void copyToClipboard_JNI(const std::string& text);
void registerNotification_JNI(const std::string& message, int unixSeconds, int notificationId);
void cancelNotification_JNI(int notificationId);
void cancelAllNotification_JNI();
// The token comes back later through the tetherGCMTokenToPlayerId native.
void registerGCMToken_JNI();
std::string getVersionName_JNI();
std::string getOsVersion_JNI();
std::string getDeviceName_JNI();
