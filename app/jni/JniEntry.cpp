// The entry points a Java host calls: the library's load hook and the launcher's run().
// The exit entry point, Java_com_quelta_PayUtils_exitGame, is the game's own.
#include "app/Program.h"

#include "backends/jni/JniHost.h"

#include <jni.h>

#include <string>
#include <vector>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    eng::jni::JniHost::setVm(vm);
    return JNI_VERSION_1_6;
}

// com.quelta.GameLauncher.run(String[] args): the tankgame program with these arguments,
// run on the calling thread, which is the game's thread for every host call.
extern "C" JNIEXPORT jint JNICALL Java_com_quelta_GameLauncher_run(JNIEnv* env, jclass, jobjectArray args)
{
    std::vector<std::string> arguments;
    const jsize count = args != nullptr ? env->GetArrayLength(args) : 0;
    for (jsize i = 0; i < count; ++i) {
        const auto text = static_cast<jstring>(env->GetObjectArrayElement(args, i));
        arguments.push_back(eng::jni::JniHost::toUtf8(env, text));
        env->DeleteLocalRef(text);
    }
    return app::runProgram(arguments, [](app::HostOverlay&, const std::string&) { eng::jni::JniHost::registerAll(); });
}
