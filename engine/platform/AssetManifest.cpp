/*
 * Turns manifest text into entries, then compares those entries with the files on disk. parse is
 * all or nothing: the first bad line discards the entries already read and fills `error`. check
 * takes the parsed entries and tests each from cheapest to dearest, existence, then size, then
 * contents through hashFile, and reports at most one problem per entry.
 */
#include "engine/platform/AssetManifest.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>

namespace eng {

std::optional<std::vector<AssetManifest::Entry>> AssetManifest::parse(std::string_view text, std::string& error)
{
    std::vector<Entry> entries;
    // Counts blank lines too, so the number in `error` matches what a text editor shows.
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) {
            continue;
        }
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        Entry e;
        bool ok = tab2 != std::string_view::npos && tab1 > 0;
        if (ok) {
            e.path = std::string(line.substr(0, tab1));
            const std::string_view size = line.substr(tab1 + 1, tab2 - tab1 - 1);
            const std::string_view hash = line.substr(tab2 + 1);
            const auto sized = std::from_chars(size.data(), size.data() + size.size(), e.size);
            const auto hashed = std::from_chars(hash.data(), hash.data() + hash.size(), e.hash, 16);
            // from_chars stops quietly at the first character it cannot use, so the end pointers
            // are compared as well: "12x" would otherwise pass as 12. The path test refuses ".."
            // anywhere, even inside a name such as "a..b".
            ok = sized.ec == std::errc() && sized.ptr == size.data() + size.size() && hashed.ec == std::errc() &&
                 hashed.ptr == hash.data() + hash.size() && hash.size() == 16 && !e.path.starts_with('/') &&
                 e.path.find("..") == std::string::npos;
        }
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + " is not 'path<TAB>size<TAB>hash'";
            return std::nullopt;
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

std::optional<std::uint64_t> AssetManifest::hashFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::uint64_t hash = kHashStart;
    std::array<char, 65536> buffer{};
    // The last, partly filled block makes read fail, yet gcount still holds its bytes; without the
    // second test the file's tail would be left out of the hash.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        hash = hashMore(hash, {reinterpret_cast<const std::uint8_t*>(buffer.data()),
                               static_cast<std::size_t>(in.gcount())});
    }
    return in.bad() ? std::nullopt : std::optional(hash);
}

std::vector<std::string> AssetManifest::check(const std::string& root, const std::vector<Entry>& entries, bool hashes)
{
    std::vector<std::string> problems;
    for (const Entry& e : entries) {
        const std::string path = root + "/" + e.path;
        std::error_code ec;
        const bool regular = std::filesystem::is_regular_file(path, ec);
        const std::uintmax_t size = regular ? std::filesystem::file_size(path, ec) : 0;
        if (!regular || ec) {
            problems.push_back("missing: " + e.path);
        } else if (size != e.size) {
            problems.push_back("wrong size: " + e.path + " (" + std::to_string(size) + " bytes, not " +
                               std::to_string(e.size) + ")");
        } else if (hashes && hashFile(path) != e.hash) {
            // An unreadable file lands here too, since an empty optional never equals a hash.
            problems.push_back("damaged: " + e.path + " (its contents differ from the generated file)");
        }
    }
    return problems;
}

} // namespace eng
