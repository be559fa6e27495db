#pragma once

#include "engine/Log.h"

#include <jni.h>

#include <string>

// The platform log of a phone, android.util.Log, reached through JNI: every
// line at debug priority under one tag. On a thread the virtual machine does
// not know, a line is lost rather than written elsewhere.
class AndroidLog : public engine::LogSink {
public:
    AndroidLog(JavaVM* vm, std::string tag) : vm_(vm), tag_(std::move(tag)) {}

    void write(const std::string& line) override { debug(vm_, tag_, line); }

    static void debug(JavaVM* vm, const std::string& tag, const std::string& line);

private:
    JavaVM* vm_;
    std::string tag_;
};
