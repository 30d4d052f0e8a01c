#pragma once

#include <filesystem>

namespace assetgen {

// Writes the asset tree's manifest (every file with its size and hash) at its root, so the
// game can tell a missing, cut or altered file at start-up. False when it cannot.
bool writeManifest(const std::filesystem::path& root);

} // namespace assetgen
