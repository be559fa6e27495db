#pragma once

#include <jni.h>

// Called by the host activity's native glue when it starts the game, before
// the drawing surface exists: it writes its line to the platform log under
// the tag "main", puts the host reached through JNI in the bridge, and
// creates the one application object, which lives as long as the process
// (a second call makes none).
extern "C" JNIEXPORT void tumbledale_android_app_init(JNIEnv* env);
