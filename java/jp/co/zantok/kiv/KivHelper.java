package jp.co.zantok.kiv;

import enginetest.Calls;

/** The bridge class of the Android side. Here it records each call in Calls and answers from there. */
public final class KivHelper {
    private KivHelper() {}

    public static String getModel() {
        Calls.record("getModel");
        return Calls.answer("getModel", "Desktop");
    }
}
