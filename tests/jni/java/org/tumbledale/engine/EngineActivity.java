package org.tumbledale.engine;

import android.content.res.AssetManager;
import org.tumbledale.jnitest.CallRecord;

// Stands in for the engine's activity base class under its real name: the
// one static method the game calls on it, and the native methods through
// which the activity drives the game (registered when the library loads).
public class EngineActivity {
    public static void openURL(String address) {
        CallRecord.addressOpened(address);
        CallRecord.called();
    }

    public static native void nativeInit(AssetManager assets);

    public static native void nativeSurfaceCreated(int width, int height);

    public static native void nativeSurfaceChanged(int width, int height);

    public static native void nativeDrawFrame(long frameTimeNanos);

    public static native void nativeTouchBegan(int id, float x, float y);

    public static native void nativeTouchMoved(int id, float x, float y);

    public static native void nativeTouchEnded(int id, float x, float y);

    public static native void nativeTouchCancelled(int id);

    public static native void nativeBackKey();

    public static native void nativePause();

    public static native void nativeResume();

    public static native void nativeDestroy();
}
