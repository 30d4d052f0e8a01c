#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

class Canvas;

// Writes files under the asset root (paths are relative, with '/') and remembers what it wrote.
// A failed write is remembered too, so the program can end with an error.
class AssetOutput {
public:
    AssetOutput(std::filesystem::path root, std::filesystem::path contactRoot);

    const std::filesystem::path& root() const { return _root; }
    const std::filesystem::path& contactRoot() const { return _contactRoot; }

    void text(std::string_view relPath, std::string_view content);
    void bytes(std::string_view relPath, const std::vector<std::uint8_t>& content);
    void png(std::string_view relPath, const Canvas& canvas);
    void jpeg(std::string_view relPath, const Canvas& canvas, int quality);
    // Contact sheets live outside the asset root.
    void contact(std::string_view name, const Canvas& canvas);

    std::size_t fileCount() const { return _written.size(); }
    const std::vector<std::string>& failures() const { return _failures; }

private:
    std::filesystem::path prepare(const std::filesystem::path& base, std::string_view relPath);

    std::filesystem::path _root;
    std::filesystem::path _contactRoot;
    std::vector<std::string> _written;
    std::vector<std::string> _failures;
};

} // namespace assetgen
