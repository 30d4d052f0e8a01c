#pragma once

#include <string>

namespace app {

class HostOverlay;

// The host classes' static methods as a desktop offers them, registered with
// eng::HostCalls: toasts and the quit question on screen, the data folder as the
// sharing folder, and no adverts, rating or store.
class DesktopHost {
public:
    static constexpr const char* kActivityClass = "com/quelta/QueltaActivity";
    static constexpr const char* kSdkClass = "com/quelta/GoogleSDK";

    // `overlay` must outlive the registration (until unregister()).
    static void registerAll(HostOverlay& overlay, const std::string& dataDir);
    static void unregister();

    // The value the game last passed to "languageSelect", -1 before it did.
    static int selectedLanguage();
};

} // namespace app
