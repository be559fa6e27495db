#pragma once

#include <jni.h>

#include <optional>
#include <string>

// The test's side of the Java class CallRecord: what the host doubles were
// asked to do, and how they are to answer.
class JavaCallRecord {
public:
    explicit JavaCallRecord(JNIEnv* env);
    ~JavaCallRecord();
    JavaCallRecord(const JavaCallRecord&) = delete;
    JavaCallRecord& operator=(const JavaCallRecord&) = delete;

    void reset();
    // One line "package.Class.method" per call that arrived, oldest first;
    // the record starts empty again.
    std::string takeCalls();
    // What openURL last received, as Java holds it.
    std::optional<std::u16string> lastAddress();
    // The platform log's lines ("D/tag: text"), the assets the app's asset
    // manager was asked for (a line each), and how many bytes its streams
    // of zeros gave, since last asked.
    std::string takeLog();
    std::string takeAssetsOpened();
    long takeAssetBytesServed();
    void answerInterstitialClosed(bool closed);
    void throwFromHost(bool on);

private:
    jstring callString(jmethodID method);
    std::string callText(jmethodID method);
    void expectNoException(const char* what);

    JNIEnv* env;
    jclass record = nullptr;
    jmethodID resetMethod = nullptr;
    jmethodID takeCallsMethod = nullptr;
    jmethodID lastAddressMethod = nullptr;
    jmethodID takeLogMethod = nullptr;
    jmethodID takeAssetsOpenedMethod = nullptr;
    jmethodID takeAssetBytesServedMethod = nullptr;
    jmethodID answerInterstitialClosedMethod = nullptr;
    jmethodID throwFromHostMethod = nullptr;
};
