/*
 * Hands one line to android.util.Log by a static Java call, dropping it when the environment, the
 * method or either string cannot be had.
 */
#include "AndroidLog.h"

#include "JavaCall.h"

void AndroidLog::debug(JavaVM* vm, const std::string& tag, const std::string& line)
{
    JNIEnv* env = threadEnvironment(vm);
    if (env == nullptr)
        return;
    StaticMethod d(env, "android/util/Log", "d", "(Ljava/lang/String;Ljava/lang/String;)I");
    if (!d.found())
        return;
    jstring javaTag = javaString(env, tag);
    jstring javaLine = javaString(env, line);
    if (javaTag != nullptr && javaLine != nullptr)
        d.callIgnoringInt(javaTag, javaLine);
    // Freed by hand: in a long native call, local references would pile up with every line.
    if (javaTag != nullptr)
        env->DeleteLocalRef(javaTag);
    if (javaLine != nullptr)
        env->DeleteLocalRef(javaLine);
}
