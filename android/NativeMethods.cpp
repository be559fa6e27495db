// The native methods of the engine's activity base class, registered when
// the app loads the library. A host activity calls them all on its GL
// thread; see AndroidGame.h.

#include "AndroidGame.h"
#include "AndroidLog.h"
#include "AndroidStartup.h"
#include "JniAssetReader.h"

#include "engine/Application.h"
#include "engine/AssetReader.h"
#include "engine/Log.h"

#include <iterator>
#include <memory>

namespace {

// Must name the Java class exactly: if it is not found, JNI_OnLoad reports an error and the
// library does not load.
constexpr const char* kEngineActivityClass = "org/tumbledale/engine/EngineActivity";

// Made once by JNI_OnLoad and never deleted, as the engine is handed the bare pointer.
AndroidLog* platformLog = nullptr;

void init(JNIEnv* env, jclass, jobject assetManager)
{
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) {
        return;
    }
    // Set before the application object is made, so that assets can be read from then on. A second
    // init puts in a reader for the new activity's asset manager, while the application stays the
    // same.
    engine::assets::setReader(std::make_unique<JniAssetReader>(vm, env, assetManager));
    tumbledale_android_app_init(env);
    // Before the surface exists, as the application expects.
    if (engine::Application* application = engine::Application::getInstance()) {
        application->initGLContextAttrs();
    }
}

// JNI passes every static native method the environment and the class first; these forwarders need
// neither.
void surfaceCreated(JNIEnv*, jclass, jint width, jint height) { AndroidGame::instance().surfaceCreated(width, height); }
void surfaceChanged(JNIEnv*, jclass, jint width, jint height) { AndroidGame::instance().surfaceChanged(width, height); }
void drawFrame(JNIEnv*, jclass, jlong frameTimeNanos) { AndroidGame::instance().drawFrame(frameTimeNanos); }
void touchBegan(JNIEnv*, jclass, jint id, jfloat x, jfloat y) { AndroidGame::instance().touchBegan(id, x, y); }
void touchMoved(JNIEnv*, jclass, jint id, jfloat x, jfloat y) { AndroidGame::instance().touchMoved(id, x, y); }
void touchEnded(JNIEnv*, jclass, jint id, jfloat x, jfloat y) { AndroidGame::instance().touchEnded(id, x, y); }
void touchCancelled(JNIEnv*, jclass, jint id) { AndroidGame::instance().touchCancelled(id); }
void backKey(JNIEnv*, jclass) { AndroidGame::instance().backKey(); }
void pauseGame(JNIEnv*, jclass) { AndroidGame::instance().pause(); }
void resumeGame(JNIEnv*, jclass) { AndroidGame::instance().resume(); }
void destroyGame(JNIEnv*, jclass) { AndroidGame::instance().destroy(); }

// The cast drops the function's type, so the compiler cannot check the signature text against it.
// For touchBegan, "(IFF)V" stands for the jint and two jfloats after the class, with no result.
// The const_casts serve a jni.h whose fields are plain char pointers.
template <typename Function>
JNINativeMethod native(const char* name, const char* signature, Function* function)
{
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

} // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
{
    void* environment = nullptr;
    if (vm->GetEnv(&environment, JNI_VERSION_1_6) != JNI_OK) {
        return JNI_ERR;
    }
    auto* env = static_cast<JNIEnv*>(environment);
    const JNINativeMethod methods[] = {
        native("nativeInit", "(Landroid/content/res/AssetManager;)V", init),
        native("nativeSurfaceCreated", "(II)V", surfaceCreated),
        native("nativeSurfaceChanged", "(II)V", surfaceChanged),
        native("nativeDrawFrame", "(J)V", drawFrame),
        native("nativeTouchBegan", "(IFF)V", touchBegan),
        native("nativeTouchMoved", "(IFF)V", touchMoved),
        native("nativeTouchEnded", "(IFF)V", touchEnded),
        native("nativeTouchCancelled", "(I)V", touchCancelled),
        native("nativeBackKey", "()V", backKey),
        native("nativePause", "()V", pauseGame),
        native("nativeResume", "()V", resumeGame),
        native("nativeDestroy", "()V", destroyGame),
    };
    // Looked up here because, during JNI_OnLoad, FindClass uses the class loader of the code
    // loading the library, which knows the app's own classes.
    jclass activity = env->FindClass(kEngineActivityClass);
    if (activity == nullptr) {
        env->ExceptionClear();
        return JNI_ERR;
    }
    // Registration fails if the class has no native method of a given name and signature, so this
    // table and the Java declarations must change together.
    const jint registered = env->RegisterNatives(activity, methods, static_cast<jint>(std::size(methods)));
    env->DeleteLocalRef(activity);
    if (registered != JNI_OK) {
        env->ExceptionClear();
        return JNI_ERR;
    }
    // The engine's lines go to the platform log from now on.
    if (!platformLog) {
        platformLog = new AndroidLog(vm, "tumbledale");
    }
    // Done last, so a load that fails leaves the engine's log sink as it was.
    engine::setLogSink(platformLog);
    return JNI_VERSION_1_6;
}
