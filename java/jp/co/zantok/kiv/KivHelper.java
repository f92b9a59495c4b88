package jp.co.zantok.kiv;

import enginetest.Calls;

/**
 * The bridge class of the Android side. Here each static method records its call in Calls and
 * answers from there; the natives are the game library's, called by whoever plays the Android
 * side's part (the tests or the desktop host).
 */
public final class KivHelper {
    private KivHelper() {}

    public static void showEditText(String text, int maxLength) {
        Calls.record("showEditText", text, String.valueOf(maxLength));
    }

    public static void setUserId(String userId) {
        Calls.record("setUserId", userId);
    }

    public static boolean isAppInstalled(String schemeOrPackage) {
        Calls.record("isAppInstalled", schemeOrPackage);
        return Calls.booleanAnswer("isAppInstalled", false);
    }

    public static void openURL(String url) {
        Calls.record("openURL", url);
    }

    public static long getFreeDiskSpace(String directory) {
        Calls.record("getFreeDiskSpace", directory);
        String answer = Calls.answer("getFreeDiskSpace", "1073741824");
        try {
            return Long.parseLong(answer.trim());
        } catch (NumberFormatException e) {
            return 0L;
        }
    }

    public static void copyToClipboard(String text) {
        Calls.record("copyToClipboard", text);
    }

    public static void registerLocalNotification(String message, int time, int id) {
        Calls.record("registerLocalNotification", message, String.valueOf(time), String.valueOf(id));
    }

    public static void cancelLocalNotification(int id) {
        Calls.record("cancelLocalNotification", String.valueOf(id));
    }

    public static void cancelAllNotification() {
        Calls.record("cancelAllNotification");
    }

    public static void registerGCMToken() {
        Calls.record("registerGCMToken");
    }

    public static String getVersion() {
        Calls.record("getVersion");
        return Calls.answer("getVersion", "1.0.0");
    }

    public static String getOsVersion() {
        Calls.record("getOsVersion");
        return Calls.answer("getOsVersion", "0");
    }

    public static String getModel() {
        Calls.record("getModel");
        return Calls.answer("getModel", "Desktop");
    }

    public static void showTimePicker(int hour, int minute) {
        Calls.record("showTimePicker", String.valueOf(hour), String.valueOf(minute));
    }

    /** Recorded as the items followed by the selected index. */
    public static void showPicker(String[] items, int selectedIndex) {
        String[] args = new String[items.length + 1];
        System.arraycopy(items, 0, args, 0, items.length);
        args[items.length] = String.valueOf(selectedIndex);
        Calls.record("showPicker", args);
    }

    public static native void onEditTextFinished(String text);

    public static native void onTimeSet(int hour, int minute);

    public static native void onPickerSelected(int index);

    public static native void inGameNotification(String message, String type, int id);

    public static native void tetherGCMTokenToPlayerId(String token);
}
