/*
 * Holds the asset tree against its manifest and reports on standard error. It goes from the folder
 * to the manifest's bytes, then their parsing, then the entries, and the first stage that fails
 * ends the check. `hashes` sets how strict the result is as well as what is checked: a manifest
 * that is absent or unusable lets a plain start go on but fails a check that was asked for, while
 * a damaged one fails both.
 */
#include "app/AssetManifestCheck.h"

#include "app/AppPaths.h"
#include "app/TerminalText.h"

#include "engine/platform/AssetManifest.h"
#include "engine/platform/SafeFile.h"

#include <cstdio>
#include <filesystem>

namespace app {

namespace {

// Caps the lines for a badly broken tree; the rest are only counted. With 25 problems, 20 are
// printed and then "and 5 more".
constexpr std::size_t kProblemsShown = 20;

// A manifest that cannot be read or ends early checks nothing: a note on a plain start, an
// error when the check was asked for.
bool manifestUnusable(const std::string& why, bool hashes)
{
    std::fprintf(stderr, "tankgame: %s; the asset files %s\n", why.c_str(),
                 hashes ? "cannot be verified" : "are not checked");
    return !hashes;
}

} // namespace

bool checkAssets(const std::string& root, bool hashes)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        return !hashes; // the folder itself is the start-up's other check
    }
    const std::string manifestPath = root + "/" + eng::AssetManifest::kFileName;
    const eng::SafeFile::Content file = eng::SafeFile::read(manifestPath, eng::AssetManifest::kMaxBytes);
    // A tree without a manifest gets its own wording, apart from one whose manifest is there but
    // cannot be read; the result is the same for both.
    if (file.status == eng::SafeFile::Status::Missing) {
        std::fprintf(stderr, "tankgame: no %s in '%s'; the asset files are not checked\n",
                     eng::AssetManifest::kFileName, root.c_str());
        return !hashes;
    }
    if (!file.ok()) {
        return manifestUnusable(printable(file.error), hashes);
    }
    const eng::AssetManifest::Parsed manifest = eng::AssetManifest::parse(file.bytes);
    switch (manifest.problem) {
    case eng::AssetManifest::Problem::None:
        break;
    // Nothing can be checked against these, so they count as unusable, not as proof of a bad tree.
    case eng::AssetManifest::Problem::Empty:
    case eng::AssetManifest::Problem::Cut:
        return manifestUnusable("the asset manifest '" + printable(manifestPath) + "' " + manifest.error, hashes);
    case eng::AssetManifest::Problem::Damaged:
        std::fprintf(stderr, "tankgame: the asset manifest '%s' is damaged: %s\n", printable(manifestPath).c_str(),
                     manifest.error.c_str());
        return false;
    }
    const std::vector<std::string> problems = eng::AssetManifest::check(root, manifest.entries, hashes);
    for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
        std::fprintf(stderr, "tankgame: asset %s\n", problems[i].c_str());
    }
    if (problems.size() > kProblemsShown) {
        std::fprintf(stderr, "tankgame: and %zu more asset problems\n", problems.size() - kProblemsShown);
    }
    // One problem is enough to fail, on a plain start too.
    if (!problems.empty()) {
        std::fprintf(stderr, "tankgame: the asset tree at '%s' is incomplete or damaged; %s\n", root.c_str(),
                     assetRepairHint().c_str());
        return false;
    }
    // A plain start that finds nothing wrong stays silent.
    if (hashes) {
        std::fprintf(stderr, "tankgame: %zu asset files verified\n", manifest.entries.size());
    }
    return true;
}

} // namespace app
