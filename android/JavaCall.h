#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

// What every call from the game into Java needs: the calling thread's
// environment, exceptions that never reach the next JNI call, static
// methods looked up for one call, and Java strings made from UTF-8.

// The calling thread's environment, or null when the thread is not attached
// to the virtual machine.
JNIEnv* threadEnvironment(JavaVM* vm);

// Whether the last JNI call raised a Java exception. The game has no use for
// one, so it is cleared here and never reaches the next JNI call.
bool clearException(JNIEnv* env);

// A new local Java string holding the UTF-8 text, or null (with no exception
// pending) when none can be made.
jstring javaString(JNIEnv* env, std::string_view utf8);

// A static method looked up by class, name and signature for the length of
// one call. It holds the local reference to its class and deletes it when it
// goes; a lookup that fails leaves it empty and no exception pending.
class StaticMethod {
public:
    StaticMethod(JNIEnv* env, const std::string& className, const char* name, const char* signature)
        : env(env)
    {
        type = env->FindClass(className.c_str());
        if (type == nullptr) {
            clearException(env);
            return;
        }
        method = env->GetStaticMethodID(type, name, signature);
        if (method == nullptr)
            clearException(env);
    }

    ~StaticMethod()
    {
        if (type != nullptr)
            env->DeleteLocalRef(type);
    }

    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    bool found() const { return method != nullptr; }

    template <typename... Arguments>
    void callVoid(Arguments... arguments)
    {
        env->CallStaticVoidMethod(type, method, arguments...);
        clearException(env);
    }

    template <typename... Arguments>
    void callIgnoringInt(Arguments... arguments)
    {
        env->CallStaticIntMethod(type, method, arguments...);
        clearException(env);
    }

    // A method that threw gave no answer, so there is none to report.
    std::optional<bool> callBoolean()
    {
        const jboolean answer = env->CallStaticBooleanMethod(type, method);
        if (clearException(env))
            return std::nullopt;
        return answer != JNI_FALSE;
    }

private:
    JNIEnv* env;
    jclass type = nullptr;
    jmethodID method = nullptr;
};
