package android.util;

import org.tumbledale.jnitest.CallRecord;

// Stands in for the platform log under its real name, with the one method
// the game calls: each line is recorded as "D/tag: text".
public final class Log {
    private Log() {}

    public static int d(String tag, String text) {
        CallRecord.logged("D/" + tag + ": " + text);
        return 0;
    }
}
