/*
 * Drives the static methods of the Java class CallRecord through JNI, so that C++ tests can read
 * what the doubles were asked and set how they answer. The constructor looks up the class and its
 * method IDs once; later calls reuse them and check afterwards for an exception. A JNIEnv belongs
 * to one thread, so an object must stay on the thread whose environment it was given.
 */
#include "JavaCallRecord.h"

#include <gtest/gtest.h>

JavaCallRecord::JavaCallRecord(JNIEnv* env)
    : env(env)
{
    jclass local = env->FindClass("org/tumbledale/jnitest/CallRecord");
    expectNoException("lookup");
    if (local == nullptr)
        return;
    // The global reference outlives the local one and keeps the class from being unloaded, which
    // would make the method IDs invalid.
    record = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    resetMethod = env->GetStaticMethodID(record, "reset", "()V");
    takeCallsMethod = env->GetStaticMethodID(record, "takeCalls", "()Ljava/lang/String;");
    lastAddressMethod = env->GetStaticMethodID(record, "lastAddress", "()Ljava/lang/String;");
    answerInterstitialClosedMethod = env->GetStaticMethodID(record, "answerInterstitialClosed", "(Z)V");
    throwFromHostMethod = env->GetStaticMethodID(record, "throwFromHost", "(Z)V");
    expectNoException("method lookup");
}

JavaCallRecord::~JavaCallRecord()
{
    if (record != nullptr)
        env->DeleteGlobalRef(record);
}

void JavaCallRecord::reset()
{
    env->CallStaticVoidMethod(record, resetMethod);
    expectNoException("reset");
}

std::string JavaCallRecord::takeCalls()
{
    jstring calls = callString(takeCallsMethod);
    const char* characters = env->GetStringUTFChars(calls, nullptr);
    std::string taken(characters);
    // The characters are invalid after the release, so they have been copied into the string
    // first.
    env->ReleaseStringUTFChars(calls, characters);
    env->DeleteLocalRef(calls);
    return taken;
}

std::optional<std::u16string> JavaCallRecord::lastAddress()
{
    jstring address = callString(lastAddressMethod);
    if (address == nullptr)
        return std::nullopt;
    // The length counts UTF-16 units, so a character beyond the basic plane takes two. The region
    // is copied unit by unit without conversion, which keeps embedded NULs.
    std::u16string text(static_cast<std::size_t>(env->GetStringLength(address)), u'\0');
    env->GetStringRegion(address, 0, static_cast<jsize>(text.size()), reinterpret_cast<jchar*>(text.data()));
    env->DeleteLocalRef(address);
    return text;
}

void JavaCallRecord::answerInterstitialClosed(bool closed)
{
    env->CallStaticVoidMethod(record, answerInterstitialClosedMethod, static_cast<jboolean>(closed));
    expectNoException("answerInterstitialClosed");
}

void JavaCallRecord::throwFromHost(bool on)
{
    env->CallStaticVoidMethod(record, throwFromHostMethod, static_cast<jboolean>(on));
    expectNoException("throwFromHost");
}

jstring JavaCallRecord::callString(jmethodID method)
{
    auto* text = static_cast<jstring>(env->CallStaticObjectMethod(record, method));
    expectNoException("read");
    // This is a local reference, which the caller has to delete.
    return text;
}

// The record itself throwing would mean the doubles are broken, not the host.
void JavaCallRecord::expectNoException(const char* what)
{
    if (!env->ExceptionCheck())
        return;
    env->ExceptionDescribe();
    // Most JNI functions must not be called while an exception is pending, so it is cleared before
    // the test goes on.
    env->ExceptionClear();
    ADD_FAILURE() << "CallRecord " << what << " threw";
}
