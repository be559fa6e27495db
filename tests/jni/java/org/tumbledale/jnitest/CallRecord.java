package org.tumbledale.jnitest;

// What the host doubles were asked to do, and how they are to answer. The
// native tests steer and read it through JNI.
public final class CallRecord {
    private static final StringBuilder calls = new StringBuilder();
    private static String lastAddress;
    private static boolean interstitialClosed;
    private static boolean throwing;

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
        String taken = calls.toString();
        calls.setLength(0);
        return taken;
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

    public static void reset() {
        calls.setLength(0);
        lastAddress = null;
        interstitialClosed = false;
        throwing = false;
    }
}
