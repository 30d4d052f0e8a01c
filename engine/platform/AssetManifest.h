#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The list of every file in the asset tree with its size and hash, written by the asset
// generator as "manifest.txt" at the tree's root: one "path<TAB>size<TAB>hash" line per
// file, the path relative to the root, the hash 16 hex digits of 64-bit FNV-1a. The hash
// and the line format are here, header only, so the generator shares them without linking
// the engine.
class AssetManifest {
public:
    static constexpr const char* kFileName = "manifest.txt";

    struct Entry {
        std::string path;
        std::uint64_t size = 0;
        std::uint64_t hash = 0;
    };

    static constexpr std::uint64_t kHashStart = 14695981039346656037ull;
    // Feeds more bytes into a running hash (start with kHashStart).
    static constexpr std::uint64_t hashMore(std::uint64_t hash, std::span<const std::uint8_t> bytes)
    {
        for (const std::uint8_t b : bytes) {
            hash ^= b;
            hash *= 1099511628211ull;
        }
        return hash;
    }

    static std::string line(const Entry& e)
    {
        char numbers[64];
        std::snprintf(numbers, sizeof numbers, "\t%llu\t%016llx\n", static_cast<unsigned long long>(e.size),
                      static_cast<unsigned long long>(e.hash));
        return e.path + numbers;
    }

    // The entries of a manifest's text; null (with the line in `error`) when it is damaged.
    static std::optional<std::vector<Entry>> parse(std::string_view text, std::string& error);
    // The hash of a whole file, or null when it cannot be read.
    static std::optional<std::uint64_t> hashFile(const std::string& path);
    // What is wrong with the tree at `root`, one line naming each file: missing, of the wrong
    // size, or (when `hashes`) with other contents. Sizes alone are cheap enough for every start.
    static std::vector<std::string> check(const std::string& root, const std::vector<Entry>& entries, bool hashes);
};

} // namespace eng
