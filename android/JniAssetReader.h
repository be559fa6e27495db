#pragma once

#include "engine/AssetReader.h"

#include <jni.h>

// The assets packaged in the app, read through its android.content.res.
// AssetManager: each is opened as a stream, whose size is asked before it is
// read, a buffer at a time, never past the limit asked for. It serves the
// threads the virtual machine knows; on another, nothing can be read.
class JniAssetReader : public engine::AssetReader {
public:
    // `assetManager`: the activity's, of which a global reference is kept.
    JniAssetReader(JavaVM* vm, JNIEnv* env, jobject assetManager);
    ~JniAssetReader() override;
    JniAssetReader(const JniAssetReader&) = delete;
    JniAssetReader& operator=(const JniAssetReader&) = delete;

    engine::AssetBytes read(const std::string& assetPath, std::size_t most) override;

private:
    engine::AssetBytes readStream(JNIEnv* env, jobject stream, std::size_t most);
    engine::AssetBytes readAll(JNIEnv* env, jobject stream, jbyteArray buffer, jint said, std::size_t most);

    JavaVM* vm_;
    jobject assetManager_ = nullptr;
    jmethodID open_ = nullptr;
    jmethodID available_ = nullptr;
    jmethodID readInto_ = nullptr;
    jmethodID close_ = nullptr;
};
