/*
 * Joins relative paths to a root, creates the folders above them and writes text, bytes, PNG or
 * JPEG there. Byte and JPEG content both end up in text and share its error check, while PNG goes
 * through the canvas's own saver. The writers return nothing: success and failure go into two
 * lists instead.
 */
#include "common/AssetOutput.h"

#include "common/Canvas.h"
#include "common/JpegWriter.h"

#include <fstream>
#include <utility>

namespace assetgen {

AssetOutput::AssetOutput(std::filesystem::path root, std::filesystem::path contactRoot)
    : _root(std::move(root)), _contactRoot(std::move(contactRoot))
{
}

std::filesystem::path AssetOutput::prepare(const std::filesystem::path& base, std::string_view relPath)
{
    std::filesystem::path full = base / std::filesystem::path(std::string(relPath));
    std::error_code ec;
    std::filesystem::create_directories(full.parent_path(), ec);
    if (ec) {
        // A folder failure is noted but the path is still returned, so the write is tried anyway
        // and the same path may be listed a second time.
        _failures.emplace_back(relPath);
    }
    return full;
}

void AssetOutput::text(std::string_view relPath, std::string_view content)
{
    std::ofstream out(prepare(_root, relPath), std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) {
        _failures.emplace_back(relPath);
        return;
    }
    _written.emplace_back(relPath);
}

void AssetOutput::bytes(std::string_view relPath, const std::vector<std::uint8_t>& content)
{
    text(relPath, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

void AssetOutput::png(std::string_view relPath, const Canvas& canvas)
{
    if (!canvas.savePng(prepare(_root, relPath))) {
        _failures.emplace_back(relPath);
        return;
    }
    _written.emplace_back(relPath);
}

void AssetOutput::jpeg(std::string_view relPath, const Canvas& canvas, int quality)
{
    bytes(relPath, JpegWriter::encode(canvas, quality));
}

void AssetOutput::contact(std::string_view name, const Canvas& canvas)
{
    // An empty contact root turns contact sheets off. Those that do get saved are not added to
    // _written.
    if (_contactRoot.empty()) {
        return;
    }
    if (!canvas.savePng(prepare(_contactRoot, name))) {
        _failures.emplace_back(name);
    }
}

} // namespace assetgen
