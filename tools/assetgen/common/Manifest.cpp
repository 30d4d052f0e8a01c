/*
 * Lists the regular files under a folder in sorted order, one line each with relative path, size
 * and hash, and saves the list there only after each file has been hashed.
 */
#include "common/Manifest.h"

#include "engine/platform/AssetManifest.h"
#include "engine/platform/SafeFile.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace assetgen {

bool writeManifest(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // An earlier manifest is left out, as this run replaces it.
        if (entry.is_regular_file() && entry.path().filename() != eng::AssetManifest::kFileName) {
            files.push_back(entry.path());
        }
    }
    // Sorted, so the same tree always gives the same manifest.
    std::sort(files.begin(), files.end());
    std::string text;
    for (const fs::path& file : files) {
        const std::optional<std::uint64_t> hash = eng::AssetManifest::hashFile(file.string());
        if (!hash) {
            return false;
        }
        // The generic form uses '/' on each platform, so paths read the same everywhere.
        text += eng::AssetManifest::line({fs::relative(file, root).generic_string(), fs::file_size(file), *hash});
    }
    // Takes the text so far, so it must follow the last entry.
    text += eng::AssetManifest::endLine(files.size(), text);
    std::string error;
    if (!eng::SafeFile::write((root / eng::AssetManifest::kFileName).string(), text, eng::SafeFile::Existing::Replace,
                              error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace assetgen
