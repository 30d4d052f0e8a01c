#include "app/AssetManifestCheck.h"

#include "app/AppPaths.h"

#include "engine/platform/AssetManifest.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {

namespace {

constexpr std::size_t kProblemsShown = 20;

} // namespace

bool checkAssets(const std::string& root, bool hashes)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        return !hashes; // the folder itself is the start-up's other check
    }
    const std::string manifestPath = root + "/" + eng::AssetManifest::kFileName;
    std::ifstream in(manifestPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tankgame: no %s in '%s'; the asset files are not checked\n",
                     eng::AssetManifest::kFileName, root.c_str());
        return !hashes;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto entries = eng::AssetManifest::parse(text.str(), error);
    if (!entries) {
        std::fprintf(stderr, "tankgame: the asset manifest '%s' is damaged: %s\n", manifestPath.c_str(), error.c_str());
        return false;
    }
    const std::vector<std::string> problems = eng::AssetManifest::check(root, *entries, hashes);
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
        std::fprintf(stderr, "tankgame: asset %s\n", problems[i].c_str());
    }
    if (problems.size() > kProblemsShown) {
        std::fprintf(stderr, "tankgame: and %zu more asset problems\n", problems.size() - kProblemsShown);
    }
    if (!problems.empty()) {
        std::fprintf(stderr, "tankgame: the asset tree at '%s' is incomplete or damaged; %s\n", root.c_str(),
                     assetRepairHint().c_str());
        return false;
    }
    if (hashes) {
        std::fprintf(stderr, "tankgame: %zu asset files verified\n", entries->size());
    }
    return true;
}

} // namespace app
