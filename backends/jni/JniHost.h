#pragma once

#include "engine/app/HostCalls.h"

#include <jni.h>

#include <string>

namespace eng::jni {

// The host calls made real inside a Java VM: each registered (class path, method,
// signature) becomes a static method call through JNI on the calling thread, which must
// be the game's thread, the one the VM called into the game on. A missing class or method,
// or a call that throws, is skipped: the exception is cleared and the result is empty.
class JniHost {
public:
    // Kept from JNI_OnLoad; the host calls find their thread's JNIEnv through it.
    static void setVm(JavaVM* vm);
    static JavaVM* vm();

    // Registers every static method the game calls on its host.
    static void registerAll();

    // One call: the arguments must match the signature (int for I, text for
    // Ljava/lang/String;); the result is an int, a text or nothing.
    static HostCalls::Result call(const std::string& classPath, const std::string& method,
                                  const std::string& signature, const HostCalls::Args& args);

    // Java text to UTF-8, and back; null stays empty.
    static std::string toUtf8(JNIEnv* env, jstring text);
    static jstring toJava(JNIEnv* env, const std::string& text);
};

} // namespace eng::jni
