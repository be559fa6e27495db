package org.tumbledale.engine;

import org.tumbledale.jnitest.CallRecord;

// Stands in for the engine's activity base class under its real name, with
// the one static method the game calls on it.
public class EngineActivity {
    public static void openURL(String address) {
        CallRecord.addressOpened(address);
        CallRecord.called();
    }
}
