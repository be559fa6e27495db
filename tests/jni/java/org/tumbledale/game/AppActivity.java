package org.tumbledale.game;

import org.tumbledale.jnitest.CallRecord;

// Stands in for the app's own activity under its real name, with the six
// static methods the game calls on it.
public class AppActivity {
    public static void showAddBanner() {
        CallRecord.called();
    }

    public static void hideAddBanner() {
        CallRecord.called();
    }

    public static void showExitDialogue() {
        CallRecord.called();
    }

    public static void requestNewInterstitial() {
        CallRecord.called();
    }

    public static void showAdmobInterstitial() {
        CallRecord.called();
    }

    public static boolean isInterstialClosed() {
        CallRecord.called();
        return CallRecord.interstitialClosed();
    }
}
