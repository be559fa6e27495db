#include "AndroidStartup.h"

#include "AndroidLog.h"
#include "JniHost.h"

#include "shell/GameApplication.h"
#include "shell/HostBridge.h"
#include "shell/WaitingHint.h"
#include "story/Story.h"

extern "C" JNIEXPORT void tumbledale_android_app_init(JNIEnv* env)
{
    static JniHost* host = nullptr;
    static GameApplication* application = nullptr;
    JavaVM* vm = nullptr;
    if (env->GetJavaVM(&vm) != JNI_OK) {
        return;
    }
    AndroidLog::debug(vm, "main", "tumbledale_android_app_init");
    if (!host) {
        host = new JniHost(vm);
    }
    // Again at every start: whatever the bridge was given meanwhile, the
    // game reaches this host.
    host_bridge::install(host);
    WaitingHint::switchOn(true);
    if (!application) {
        application = new GameApplication(schoolTrip());
    }
}
