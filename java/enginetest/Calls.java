package enginetest;

import java.util.ArrayDeque;
import java.util.HashMap;
import java.util.Map;

/**
 * What the Java stand-ins were asked to do, and what they answer. Every stand-in method records
 * its call here (the method name and each argument as a string) and takes its answer from here.
 * The native side reads and clears the record with takeAll(). The record keeps the last
 * KEPT_CALLS calls: a process that never reads it (the desktop host) holds no more than that.
 */
public final class Calls {
    public static final int KEPT_CALLS = 4096;

    private static final ArrayDeque<String[]> calls = new ArrayDeque<>();
    private static final Map<String, String> answers = new HashMap<>();

    private Calls() {}

    public static synchronized void record(String method, String... args) {
        String[] call = new String[args.length + 1];
        call[0] = method;
        for (int i = 0; i < args.length; ++i) {
            call[i + 1] = String.valueOf(args[i]);
        }
        if (calls.size() == KEPT_CALLS) {
            calls.pollFirst();
        }
        calls.addLast(call);
    }

    /** Every recorded call, oldest first, each as {method, arg...}; the record is then empty. */
    public static synchronized String[][] takeAll() {
        String[][] all = calls.toArray(new String[0][]);
        calls.clear();
        return all;
    }

    public static synchronized void clear() {
        calls.clear();
    }

    public static synchronized void setAnswer(String method, String value) {
        answers.put(method, value);
    }

    public static synchronized void clearAnswers() {
        answers.clear();
    }

    public static synchronized String answer(String method, String fallback) {
        return answers.getOrDefault(method, fallback);
    }

    public static int intAnswer(String method, int fallback) {
        String value = answer(method, null);
        if (value == null) {
            return fallback;
        }
        try {
            return Integer.parseInt(value.trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public static boolean booleanAnswer(String method, boolean fallback) {
        String value = answer(method, null);
        return value == null ? fallback : Boolean.parseBoolean(value.trim());
    }
}
