#pragma once

#include <string>

// The native side of the host app's static services. Each call looks its method up by
// class path, name and signature and is skipped silently when the host lacks it.
class JniUtility {
public:
    static constexpr const char* kActivityClass = "com/quelta/QueltaActivity";
    static constexpr const char* kSdkClass = "com/quelta/GoogleSDK";

    static void languageSelect(int english);
    static void showToast(const std::string& text);
    static void showExitConfirm();
    static void showBanner();
    static void showPauseBanner();
    static void grade();
    static void more();
    // Whether the host declares a real action for grade() and more(); a title button that
    // would only click is not shown.
    static bool canGrade();
    static bool canShowMore();
    // Whether the host asks before quitting (the desktop's quit box): the title then has QUIT.
    static bool canAskToQuit();
    // "" when the host cannot be asked.
    static std::string getSDKPath();
    static void share(const std::string& path);
    // A short rumble of the pad in use, where the host has one that can.
    static void rumble(int milliseconds);
};

// Called by the host once the player has confirmed quitting: ends the main loop. A Java
// host passes its JNIEnv and class, which are not needed.
extern "C" void Java_com_quelta_PayUtils_exitGame(void* env = nullptr, void* cls = nullptr);
