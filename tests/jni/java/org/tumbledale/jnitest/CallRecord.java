package org.tumbledale.jnitest;

// What the host doubles were asked to do, and how they are to answer. The
// native tests steer and read it through JNI.
public final class CallRecord {
    private static final StringBuilder calls = new StringBuilder();
    private static String lastAddress;
    private static boolean interstitialClosed;
    private static boolean throwing;
    private static final StringBuilder log = new StringBuilder();
    private static final StringBuilder assetsOpened = new StringBuilder();
    private static long assetBytesServed;

    private CallRecord() {}

    // Notes the host method that called it as "package.Class.method" on a
    // line of its own, taken from the stack so that the record names what
    // really ran; then throws if the test asked for that.
    public static void called() {
        String caller = StackWalker.getInstance()
                .walk(frames -> frames.skip(1).findFirst())
                .map(frame -> frame.getClassName() + "." + frame.getMethodName())
                .orElseThrow();
        calls.append(caller).append('\n');
        if (throwing) {
            throw new IllegalStateException("host double told to throw from " + caller);
        }
    }

    public static void addressOpened(String address) {
        lastAddress = address;
    }

    public static boolean interstitialClosed() {
        return interstitialClosed;
    }

    public static String takeCalls() {
        return take(calls);
    }

    public static String lastAddress() {
        return lastAddress;
    }

    public static void answerInterstitialClosed(boolean closed) {
        interstitialClosed = closed;
    }

    public static void throwFromHost(boolean on) {
        throwing = on;
    }

    public static void logged(String line) {
        log.append(line).append('\n');
    }

    public static void assetOpened(String name) {
        assetsOpened.append(name).append('\n');
    }

    public static void assetBytesServed(int count) {
        assetBytesServed += count;
    }

    // Each of these gives what was recorded since it was last asked.
    public static String takeLog() {
        return take(log);
    }

    public static String takeAssetsOpened() {
        return take(assetsOpened);
    }

    public static long takeAssetBytesServed() {
        long served = assetBytesServed;
        assetBytesServed = 0;
        return served;
    }

    private static String take(StringBuilder record) {
        String taken = record.toString();
        record.setLength(0);
        return taken;
    }

    public static void reset() {
        log.setLength(0);
        assetsOpened.setLength(0);
        assetBytesServed = 0;
        calls.setLength(0);
        lastAddress = null;
        interstitialClosed = false;
        throwing = false;
    }
}
