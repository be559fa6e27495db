#pragma once

#include <jni.h>

#include <string>

// The one Java virtual machine of the test program (a process can create only
// one), started before the first test with the host doubles on its class path
// and with JNI checking on. Whatever it prints, such as the checker's warnings
// about misused local references, is kept for the tests instead.
JavaVM* testVm();

// The environment of the main thread, which runs every test.
JNIEnv* mainThreadEnv();

// The first line the virtual machine has printed since last asked, or an
// empty string; all it printed is forgotten.
std::string takeFirstJvmComplaint();
