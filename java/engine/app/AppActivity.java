package engine.app;

/**
 * The main activity of the Android application. Here it only loads the game's native library,
 * whose path the embedding code puts in the system property "engine.nativeLibrary", so that the
 * VM runs JNI_OnLoad and binds every native method by its exported name.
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
}
