package org.tumbledale.jnitest;

// A host that has only one of the methods the game asks for in the shape it
// asks for: the rest are missing, not static, or take or give the wrong types.
// Each records a call all the same, so a lookup that wrongly matched would show.
public class PartialHostActivity {
    public static void requestNewInterstitial() {
        CallRecord.called();
    }

    public void showAddBanner() {
        CallRecord.called();
    }

    public static void showExitDialogue(int reason) {
        CallRecord.called();
    }

    public static void openURL(CharSequence address) {
        CallRecord.called();
    }

    public static int isInterstialClosed() {
        CallRecord.called();
        return 1;
    }
}
