package engine.app;

import enginetest.Calls;

/**
 * The main activity of the Android application. Here it loads the game's native library, whose
 * path the embedding code puts in the system property "engine.nativeLibrary", so that the VM runs
 * JNI_OnLoad and binds every native method by its exported name. Its game-service methods record
 * their calls in enginetest.Calls and answer from there.
 */
public class AppActivity {
    public static final String NATIVE_LIBRARY_PROPERTY = "engine.nativeLibrary";

    private static boolean loaded = false;

    static {
        loadNative();
    }

    /** Loads the native library once; false when no library is named or it cannot be loaded. */
    public static synchronized boolean loadNative() {
        if (loaded) {
            return true;
        }
        String path = System.getProperty(NATIVE_LIBRARY_PROPERTY);
        if (path == null || path.isEmpty()) {
            return false;
        }
        try {
            System.load(path);
        } catch (UnsatisfiedLinkError error) {
            System.err.println("AppActivity: cannot load the native library: " + error.getMessage());
            return false;
        }
        loaded = true;
        return true;
    }

    public static void unlockAchievement(String achievementId) {
        Calls.record("unlockAchievement", achievementId);
    }

    public static boolean isSignedIn() {
        Calls.record("isSignedIn");
        return Calls.booleanAnswer("isSignedIn", false);
    }

    public static void gameServicesSignIn() {
        Calls.record("gameServicesSignIn");
    }

    public static void signOut() {
        Calls.record("signOut");
    }

    public static native boolean wasSignedIntoGameServices();

    public static native void notifySignInFailed();

    public static native void notifySignInSuccessful();
}
