package enginetest;

import engine.app.AppActivity;

/**
 * A stand-in with one static method of each signature shape the game calls, for the engine's
 * own JNI tests. Each records its call in Calls and answers from Calls.
 */
public final class Probe {
    static {
        AppActivity.loadNative();
    }

    private Probe() {}

    public static void sendText(String text) {
        Calls.record("sendText", text);
    }

    public static String text() {
        Calls.record("text");
        return Calls.answer("text", "");
    }

    public static void sendInt(int value) {
        Calls.record("sendInt", Integer.toString(value));
    }

    public static void sendLong(long value) {
        Calls.record("sendLong", Long.toString(value));
    }

    public static void sendBoolean(boolean value) {
        Calls.record("sendBoolean", Boolean.toString(value));
    }

    public static int intValue() {
        Calls.record("intValue");
        return Calls.intAnswer("intValue", 0);
    }

    public static boolean booleanValue() {
        Calls.record("booleanValue");
        return Calls.booleanAnswer("booleanValue", false);
    }

    public static void sendTexts(String[] texts) {
        Calls.record("sendTexts", texts == null ? new String[0] : texts);
    }

    public static String textAndNumber(String text, int number) {
        Calls.record("textAndNumber", text, Integer.toString(number));
        return Calls.answer("textAndNumber", "");
    }

    /** Throws, so that a caller's exception handling can be tested; the message is the argument. */
    public static void fail(String message) {
        Calls.record("fail");
        throw new IllegalStateException(message);
    }

    /** Calls into the native library, as the Android side does from its own threads. */
    public static void callNative(String text) {
        Calls.record("callNative", text);
        nativeEcho(text);
    }

    private static native void nativeEcho(String text);
}
