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
// file, the path relative to the root, the hash 16 hex digits of 64-bit FNV-1a, then a last
// "#end<TAB>count<TAB>hash" line with the number of lines and the hash of every byte above
// it, so a cut manifest is told from a whole one. The hash and the line format are here,
// header only, so the generator shares them.
class AssetManifest {
public:
    static constexpr const char* kFileName = "manifest.txt";
    static constexpr std::string_view kEndTag = "#end";
    // Far past any tree we generate; a larger manifest is refused.
    static constexpr std::size_t kMaxBytes = 16 * 1024 * 1024;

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

    static std::uint64_t hashText(std::string_view text)
    {
        return hashMore(kHashStart, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }

    static std::string line(const Entry& e) { return e.path + numbers(e.size, e.hash); }

    // The closing line for a manifest whose entry lines are `lines` (`count` of them).
    static std::string endLine(std::size_t count, std::string_view lines)
    {
        return std::string(kEndTag) + numbers(count, hashText(lines));
    }

    enum class Problem {
        None,
        Empty,   // no bytes at all
        Cut,     // no closing line: it ends early
        Damaged, // a line that is no entry, or the closing line does not match what is above
    };
    struct Parsed {
        std::vector<Entry> entries;
        Problem problem = Problem::None;
        std::string error; // what is wrong, said of the manifest ("is empty"); empty when none
    };
    // The entries of a manifest's text, checked against its closing line.
    static Parsed parse(std::string_view text);
    // The hash of a whole file, or null when it cannot be read.
    static std::optional<std::uint64_t> hashFile(const std::string& path);
    // What is wrong with the tree at `root`, one line naming each file: missing, of the wrong
    // size, or (when `hashes`) with other contents. Sizes alone are cheap enough for every start.
    static std::vector<std::string> check(const std::string& root, const std::vector<Entry>& entries, bool hashes);

private:
    static std::string numbers(std::uint64_t size, std::uint64_t hash)
    {
        char text[64];
        std::snprintf(text, sizeof text, "\t%llu\t%016llx\n", static_cast<unsigned long long>(size),
                      static_cast<unsigned long long>(hash));
        return text;
    }
};

} // namespace eng
