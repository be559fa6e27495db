package org.tumbledale.jnitest;

import android.content.res.AssetManager;
import org.tumbledale.engine.EngineActivity;

// Plays the host activity for the native library, as a phone's would: it
// loads the library, starts the game with its asset manager, makes the
// surface, draws frames at 60 a second by its own clock, and passes on
// touches, the back key, pauses and resumes, all from the one thread.
public final class ActivityDriver {
    private static final long FRAME_NANOS = 1_000_000_000L / 60;
    private static long clock = 5_000_000_000L;
    private static int surfaceWidth;
    private static int surfaceHeight;

    private ActivityDriver() {}

    public static void load(String library) {
        System.load(library);
    }

    public static void start(String assetFolder, int width, int height) {
        surfaceWidth = width;
        surfaceHeight = height;
        EngineActivity.nativeInit(new AssetManager(assetFolder));
        EngineActivity.nativeSurfaceCreated(width, height);
    }

    public static void frames(int count) {
        for (int i = 0; i < count; i++) {
            clock += FRAME_NANOS;
            EngineActivity.nativeDrawFrame(clock);
        }
    }

    // Time passes and no frame is drawn, as while the activity is paused.
    public static void away(double seconds) {
        clock += (long) (seconds * 1e9);
    }

    // A finger on a point of the 960 x 640 canvas (origin bottom-left),
    // which the surface shows stretched.
    public static void tap(int id, float canvasX, float canvasY) {
        float x = canvasX * surfaceWidth / 960;
        float y = (640 - canvasY) * surfaceHeight / 640;
        EngineActivity.nativeTouchBegan(id, x, y);
        frames(1);
        EngineActivity.nativeTouchEnded(id, x, y);
        frames(1);
    }

    public static void back() {
        EngineActivity.nativeBackKey();
    }

    public static void pause() {
        EngineActivity.nativePause();
    }

    public static void resume() {
        EngineActivity.nativeResume();
    }

    public static void destroy() {
        EngineActivity.nativeDestroy();
    }
}
