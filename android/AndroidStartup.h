#pragma once

#include <jni.h>

// Called by the host activity's native glue when it loads the library,
// before the drawing surface exists: it writes its line to the log under
// the tag "main", reaches the host through JNI, and creates the one
// application object, which lives as long as the process.
extern "C" JNIEXPORT void tumbledale_android_app_init(JNIEnv* env);
