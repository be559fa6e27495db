#include "AndroidStartup.h"

#include "JniHost.h"

#include "shell/GameApplication.h"
#include "shell/HostBridge.h"
#include "story/Story.h"

#include "engine/Log.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {

void logUnderMain(const char* line)
{
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, "main", "%s", line);
#else
    engine::log("D/main: %s", line);
#endif
}

} // namespace

extern "C" JNIEXPORT void tumbledale_android_app_init(JNIEnv* env)
{
    logUnderMain("tumbledale_android_app_init");
    static JniHost* host = nullptr;
    static GameApplication* application = nullptr;
    if (application) {
        return;
    }
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) == JNI_OK) {
        host = new JniHost(vm);
        host_bridge::install(host);
    }
    application = new GameApplication(schoolTrip());
}
