/*
 * Forwards the game's requests to static Java methods of two activity classes. Calls without
 * argument or answer share callHostActivity(); openURL() and isInterstialClosed() make their own
 * lookup because their signatures differ. The virtual machine is kept rather than an environment,
 * which is valid on one thread only.
 */
#include "JniHost.h"

#include "JavaCall.h"

#include <utility>


JniHost::JniHost(JavaVM* vm, std::string hostActivityClass, std::string engineActivityClass)
    : vm(vm)
    , hostActivityClass(std::move(hostActivityClass))
    , engineActivityClass(std::move(engineActivityClass))
{
}

void JniHost::showAddBanner() { callHostActivity("showAddBanner"); }

void JniHost::hideAddBanner() { callHostActivity("hideAddBanner"); }

void JniHost::showExitDialogue() { callHostActivity("showExitDialogue"); }

void JniHost::requestNewInterstitial() { callHostActivity("requestNewInterstitial"); }

void JniHost::showAdmobInterstitial() { callHostActivity("showAdmobInterstitial"); }

void JniHost::openURL(const std::string& address)
{
    JNIEnv* env = threadEnvironment(vm);
    if (env == nullptr)
        return;
    StaticMethod method(env, engineActivityClass, "openURL", "(Ljava/lang/String;)V");
    if (!method.found())
        return;
    jstring javaAddress = javaString(env, address);
    if (javaAddress == nullptr)
        return;
    method.callVoid(javaAddress);
    env->DeleteLocalRef(javaAddress);
}

// Empty means that no answer could be had, which a caller can tell from a false that Java gave.
std::optional<bool> JniHost::isInterstialClosed()
{
    JNIEnv* env = threadEnvironment(vm);
    if (env == nullptr)
        return std::nullopt;
    StaticMethod method(env, hostActivityClass, "isInterstialClosed", "()Z");
    if (!method.found())
        return std::nullopt;
    return method.callBoolean();
}

// The name goes to the Java lookup as it stands, so it must match a static method there that takes
// nothing and returns void.
void JniHost::callHostActivity(const char* name)
{
    JNIEnv* env = threadEnvironment(vm);
    if (env == nullptr)
        return;
    StaticMethod method(env, hostActivityClass, name, "()V");
    if (method.found())
        method.callVoid();
}
