/*
 * Calls the static methods of the Java class CallRecord and turns their answers into C++ values.
 * The constructor looks up the class and the method ids once, and the other methods reuse them
 * through the same JNIEnv. Text goes through callString(), and every call into Java is followed by
 * expectNoException(), which turns a Java exception into a test failure. A JNIEnv belongs to one
 * thread, so the object has to be made, used and destroyed on the thread whose env it was given.
 */
#include "JavaCallRecord.h"

#include <gtest/gtest.h>

JavaCallRecord::JavaCallRecord(JNIEnv* env)
    : env(env)
{
    jclass local = env->FindClass("org/tumbledale/jnitest/CallRecord");
    // A failed FindClass leaves an exception pending; it is cleared here, before the early return,
    // so that later JNI calls are allowed.
    expectNoException("lookup");
    if (local == nullptr)
        return;
    // A local reference doesn't last beyond its native frame, whereas the global one keeps the
    // class, and with it the method ids, valid until the destructor.
    record = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    resetMethod = env->GetStaticMethodID(record, "reset", "()V");
    takeCallsMethod = env->GetStaticMethodID(record, "takeCalls", "()Ljava/lang/String;");
    lastAddressMethod = env->GetStaticMethodID(record, "lastAddress", "()Ljava/lang/String;");
    takeLogMethod = env->GetStaticMethodID(record, "takeLog", "()Ljava/lang/String;");
    takeAssetsOpenedMethod = env->GetStaticMethodID(record, "takeAssetsOpened", "()Ljava/lang/String;");
    takeAssetBytesServedMethod = env->GetStaticMethodID(record, "takeAssetBytesServed", "()J");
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

std::string JavaCallRecord::takeCalls() { return callText(takeCallsMethod); }

std::string JavaCallRecord::takeLog() { return callText(takeLogMethod); }

std::string JavaCallRecord::takeAssetsOpened() { return callText(takeAssetsOpenedMethod); }

long JavaCallRecord::takeAssetBytesServed()
{
    const jlong served = env->CallStaticLongMethod(record, takeAssetBytesServedMethod);
    expectNoException("takeAssetBytesServed");
    return static_cast<long>(served);
}

std::string JavaCallRecord::callText(jmethodID method)
{
    jstring text = callString(method);
    // The characters belong to the virtual machine until released, so they are copied first and
    // the string's reference is dropped last.
    const char* characters = env->GetStringUTFChars(text, nullptr);
    std::string taken(characters);
    env->ReleaseStringUTFChars(text, characters);
    env->DeleteLocalRef(text);
    return taken;
}

std::optional<std::u16string> JavaCallRecord::lastAddress()
{
    jstring address = callString(lastAddressMethod);
    // A null string means no address and stays distinct from an empty one, which comes back as
    // text of length 0.
    if (address == nullptr)
        return std::nullopt;
    // The length counts UTF-16 units, and copying those avoids JNI's modified UTF-8, which writes
    // characters beyond the basic plane differently from standard UTF-8.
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
    return text;
}

// The record itself throwing would mean the doubles are broken, not the host.
void JavaCallRecord::expectNoException(const char* what)
{
    if (!env->ExceptionCheck())
        return;
    // Describing comes first, because once the exception is cleared there is nothing left to
    // print.
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "CallRecord " << what << " threw";
}
