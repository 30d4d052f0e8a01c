/*
 * Forwards requests to the host as calls named by class path, method and JNI signature, through
 * the HostCalls singleton. The yes-or-no queries look up the same entry that the matching request
 * calls, so a caller can ask first without triggering it.
 */
#include "Systems/JniUtility.h"

#include "engine/app/HostCalls.h"
#include "engine/scene/Director.h"

namespace {

// The signature has to match the arguments: "(I)V" takes one int and returns nothing. Whatever the
// call returns is dropped.
void callVoid(const char* classPath, const char* method, const char* signature, eng::HostCalls::Args args = {})
{
    eng::HostCalls::getInstance()->call(classPath, method, signature, args);
}

} // namespace

void JniUtility::languageSelect(int english)
{
    callVoid(kActivityClass, "languageSelect", "(I)V", {english});
}

void JniUtility::showToast(const std::string& text)
{
    callVoid(kActivityClass, "showToast", "(Ljava/lang/String;)V", {text});
}

void JniUtility::showExitConfirm() { callVoid(kActivityClass, "showExitConfirm", "()V"); }

void JniUtility::showBanner() { callVoid(kSdkClass, "showBanner", "()V"); }

void JniUtility::showPauseBanner() { callVoid(kSdkClass, "showPauseBanner", "()V"); }

void JniUtility::rumble(int milliseconds) { callVoid(kActivityClass, "rumble", "(I)V", {milliseconds}); }

void JniUtility::grade() { callVoid(kSdkClass, "grade", "()V"); }

void JniUtility::more() { callVoid(kSdkClass, "more", "()V"); }

bool JniUtility::canGrade() { return eng::HostCalls::getInstance()->find(kSdkClass, "grade", "()V") != nullptr; }

bool JniUtility::canAskToQuit()
{
    return eng::HostCalls::getInstance()->find(kActivityClass, "showExitConfirm", "()V") != nullptr;
}

bool JniUtility::canShowMore() { return eng::HostCalls::getInstance()->find(kSdkClass, "more", "()V") != nullptr; }

std::string JniUtility::getSDKPath()
{
    const eng::HostCalls::Result r =
        eng::HostCalls::getInstance()->call(kSdkClass, "getSDKPath", "()Ljava/lang/String;");
    // get_if gives null when the result holds something other than a string, and the path is then
    // empty.
    if (const auto* path = std::get_if<std::string>(&r)) {
        return *path;
    }
    return {};
}

void JniUtility::share(const std::string& path)
{
    callVoid(kSdkClass, "share", "(Ljava/lang/String;)V", {path});
}

// C linkage keeps the exported name as written, which is how JNI matches a native method to its
// Java class.
extern "C" void Java_com_quelta_PayUtils_exitGame(void*, void*) { eng::Director::getInstance()->end(); }
