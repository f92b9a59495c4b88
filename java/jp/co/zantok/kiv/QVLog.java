package jp.co.zantok.kiv;

import enginetest.Calls;

/** The analytics class of the Android side. Here it records each screen view in Calls. */
public final class QVLog {
    private QVLog() {}

    public static void sendScreen(String name) {
        Calls.record("sendScreen", name);
    }
}
