/*
 * Reads a packaged asset by calling Java's AssetManager and InputStream through JNI. The
 * constructor looks the methods up once, and read() reuses their ids for each asset. read() opens
 * and closes the stream, readStream() checks its size and owns the Java buffer, and readAll()
 * copies the bytes out. A failure comes back as a problem text without data.
 */
#include "JniAssetReader.h"

#include "JavaCall.h"

#include <algorithm>
#include <new>

using engine::AssetBytes;

namespace {
constexpr jint kBufferBytes = 64 * 1024;
}

JniAssetReader::JniAssetReader(JavaVM* vm, JNIEnv* env, jobject assetManager) : vm_(vm)
{
    if (assetManager == nullptr)
        return;
    jclass managerClass = env->GetObjectClass(assetManager);
    open_ = env->GetMethodID(managerClass, "open", "(Ljava/lang/String;)Ljava/io/InputStream;");
    clearException(env);
    env->DeleteLocalRef(managerClass);
    jclass streamClass = env->FindClass("java/io/InputStream");
    if (streamClass == nullptr) {
        clearException(env);
        return;
    }
    available_ = env->GetMethodID(streamClass, "available", "()I");
    readInto_ = env->GetMethodID(streamClass, "read", "([BII)I");
    close_ = env->GetMethodID(streamClass, "close", "()V");
    env->DeleteLocalRef(streamClass);
    // A manager is kept only when all four ids were found, so read() needs to test nothing else.
    // The reference must be global, since the one passed in ends with the native call that brought
    // it.
    if (open_ != nullptr && available_ != nullptr && readInto_ != nullptr && close_ != nullptr)
        assetManager_ = env->NewGlobalRef(assetManager);
}

JniAssetReader::~JniAssetReader()
{
    JNIEnv* env = threadEnvironment(vm_);
    if (env != nullptr && assetManager_ != nullptr)
        env->DeleteGlobalRef(assetManager_);
}

AssetBytes JniAssetReader::read(const std::string& assetPath, std::size_t most)
{
    JNIEnv* env = threadEnvironment(vm_);
    if (env == nullptr)
        return {std::nullopt, "the app's assets cannot be read from this thread"};
    if (assetManager_ == nullptr)
        return {std::nullopt, "the app gave no asset manager"};
    jstring name = javaString(env, assetPath);
    if (name == nullptr)
        return {std::nullopt, "file not found"};
    jobject stream = env->CallObjectMethod(assetManager_, open_, name);
    env->DeleteLocalRef(name);
    // Java's open() throws for a missing file; whatever it threw is reported as a file not found.
    if (clearException(env) || stream == nullptr)
        return {std::nullopt, "file not found"};
    AssetBytes bytes = readStream(env, stream, most);
    // Closed whether or not the reading worked. An exception from close() is cleared and does not
    // spoil the bytes already read.
    env->CallVoidMethod(stream, close_);
    clearException(env);
    env->DeleteLocalRef(stream);
    return bytes;
}

AssetBytes JniAssetReader::readStream(JNIEnv* env, jobject stream, std::size_t most)
{
    // What the stream says it holds, so that a file far too large is refused
    // before a byte of it is read; a stream that says less is still read no
    // further than the limit.
    const jint said = env->CallIntMethod(stream, available_);
    if (clearException(env))
        return {std::nullopt, "it cannot be read"};
    // The test for a positive size comes first because a negative one would turn into a huge
    // number in the cast. A size equal to the limit passes: with a limit of 1000, only 1001 and up
    // are refused.
    if (said > 0 && static_cast<std::size_t>(said) > most)
        return {std::nullopt, engine::assets::tooLarge(most)};
    jbyteArray buffer = env->NewByteArray(kBufferBytes);
    if (buffer == nullptr) {
        clearException(env);
        return {std::nullopt, "not enough memory to read it"};
    }
    AssetBytes bytes;
    try {
        bytes = readAll(env, stream, buffer, said, most);
    } catch (const std::bad_alloc&) {
        bytes = {std::nullopt, "not enough memory to read it"};
    }
    env->DeleteLocalRef(buffer);
    return bytes;
}

// The stream's bytes a buffer at a time; memory that cannot be had stops
// here, before the buffer and the stream are let go.
AssetBytes JniAssetReader::readAll(JNIEnv* env, jobject stream, jbyteArray buffer, jint said, std::size_t most)
{
    std::vector<unsigned char> data;
    data.reserve(static_cast<std::size_t>(std::max(said, 0)));
    AssetBytes bytes;
    while (true) {
        const jint count = env->CallIntMethod(stream, readInto_, buffer, 0, kBufferBytes);
        if (clearException(env)) {
            bytes.problem = "it cannot be read";
            break;
        }
        // A negative count is the stream's end. Only here are the bytes handed over, so a failure
        // never returns part of a file.
        if (count < 0) {
            bytes.data = std::move(data);
            break;
        }
        // Checked before the vector grows. With a limit of 100000, a first read of 65536 fits, and
        // a second of 40000 would make 105536 and is refused.
        if (data.size() + static_cast<std::size_t>(count) > most) {
            bytes.problem = engine::assets::tooLarge(most);
            break;
        }
        const std::size_t end = data.size();
        data.resize(end + static_cast<std::size_t>(count));
        // The address is taken after the resize, which may have moved the vector's storage.
        env->GetByteArrayRegion(buffer, 0, count, reinterpret_cast<jbyte*>(data.data() + end));
    }
    return bytes;
}
