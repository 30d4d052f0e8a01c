/*
 * Makes a quick check that the asset folder holds a short list of files, stopping at the first one
 * absent. checkAssetFolder() tests the folder itself before the files, so a wrong path is reported
 * as such and not as a missing file.
 */
#include "app/AssetCheck.h"

#include <filesystem>
#include <string_view>

namespace app {

namespace {

// "%/" is the language's folder, en/ or zh/.
constexpr std::string_view kFirstFiles[] = {
    // clang-format off
    "%/datas/fee.plist",  "%/ui/csb/logoUI.csb",           "%/ui/logoUI/ui_anim.plist",
    "%/ui/player/tank.plist", "anims/expolde.plist", "anims/particles/particle.plist",
    // clang-format on
    "sounds/ui_music.mp3",
};

} // namespace

std::string firstMissingAsset(const std::string& assetsDir, eng::LanguageType language)
{
    const std::string languageDir = language == eng::LanguageType::English ? "en" : "zh";
    for (const std::string_view pattern : kFirstFiles) {
        std::string name(pattern);
        if (name.starts_with('%')) {
            // For English, %/datas/fee.plist becomes en/datas/fee.plist. A name without the % is
            // looked up from the asset folder as it stands.
            name.replace(0, 1, languageDir);
        }
        // A file that cannot be examined counts as missing and does not throw.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::path(assetsDir) / name, ec)) {
            return name;
        }
    }
    return {};
}

bool checkAssetFolder(const std::string& assetsDir, eng::LanguageType language, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsDir, ec)) {
        error = "no asset folder at '" + assetsDir + "' (give one with --assets DIR)";
        return false;
    }
    const std::string missing = firstMissingAsset(assetsDir, language);
    if (!missing.empty()) {
        error = "the asset folder '" + assetsDir + "' has no '" + missing + "'";
        return false;
    }
    return true;
}

} // namespace app
