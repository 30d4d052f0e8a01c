/*
 * Parses a manifest's text and compares a directory tree with the entries it yields. `parse`
 * starts at the end: it finds the closing line, checks its hash against the text above, and only
 * then splits that text into entries, so the caller gets either the whole list or a reason and no
 * entries. `check` takes such entries and looks at each file on disk, calling `hashFile` when
 * contents are to be compared too. No state is kept between calls.
 */
#include "engine/platform/AssetManifest.h"

#include "engine/platform/SafeFile.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <utility>

#include <sys/stat.h>

namespace eng {

namespace {

// Two numbers after the first tab: size (decimal) and hash (16 hex digits). False if not.
bool readNumbers(std::string_view line, std::size_t tab1, std::uint64_t& size, std::uint64_t& hash)
{
    // npos is passed on as it is, since npos + 1 wraps to 0 and would start the search at the
    // front of the line.
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos || tab1 == 0) {
        return false;
    }
    const std::string_view sizeText = line.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string_view hashText = line.substr(tab2 + 1);
    const auto sized = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    const auto hashed = std::from_chars(hashText.data(), hashText.data() + hashText.size(), hash, 16);
    // Each number must use up its whole text, so "12x", an empty size or one past 64 bits fails;
    // the length test refuses a hash written without its leading zeros.
    return sized.ec == std::errc() && sized.ptr == sizeText.data() + sizeText.size() && hashed.ec == std::errc() &&
           hashed.ptr == hashText.data() + hashText.size() && hashText.size() == 16;
}

} // namespace

AssetManifest::Parsed AssetManifest::parse(std::string_view text)
{
    Parsed parsed;
    const auto fail = [&parsed](Problem problem, std::string error) {
        // Entries read before a bad line are dropped, so a failure never returns a partial list.
        parsed.entries.clear();
        parsed.problem = problem;
        parsed.error = std::move(error);
        return parsed;
    };
    if (text.empty()) {
        return fail(Problem::Empty, "is empty");
    }
    // The closing line is the last one, and only a whole line counts.
    const std::size_t lastStart = text.size() < 2 ? 0 : text.rfind('\n', text.size() - 2) + 1;
    // With a single line rfind finds nothing, and npos + 1 gives 0: `last` is then the whole text
    // and `lines` is empty.
    const std::string_view last = text.substr(lastStart);
    if (!text.ends_with('\n') || !last.starts_with(std::string(kEndTag) + '\t')) {
        return fail(Problem::Cut, "has no closing line (it was cut short)");
    }
    const std::string_view lines = text.substr(0, lastStart);
    std::uint64_t count = 0;
    std::uint64_t hash = 0;
    if (!readNumbers(last.substr(0, last.size() - 1), kEndTag.size(), count, hash) || hash != hashText(lines)) {
        return fail(Problem::Damaged, "its closing line does not match the lines above it");
    }
    std::size_t lineNumber = 0;
    for (std::string_view rest = lines; !rest.empty();) {
        ++lineNumber;
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // `lines` is empty or ends in a newline, so `end` is always found; with npos this would
        // restart at 0 and loop forever.
        rest = rest.substr(end + 1);
        Entry e;
        const std::size_t tab = line.find('\t');
        if (tab != std::string_view::npos) {
            e.path = std::string(line.substr(0, tab));
        }
        const bool ok = readNumbers(line, tab, e.size, e.hash) && !e.path.starts_with('/') &&
                        !e.path.starts_with('#') && e.path.find("..") == std::string::npos;
        if (!ok) {
            return fail(Problem::Damaged, "line " + std::to_string(lineNumber) + " is not 'path<TAB>size<TAB>hash'");
        }
        parsed.entries.push_back(std::move(e));
    }
    // The hash does not cover the count: two entries under a count of 3 get past the hash test and
    // fail here.
    if (count != parsed.entries.size()) {
        return fail(Problem::Damaged, "its closing line counts " + std::to_string(count) + " files, not " +
                                          std::to_string(parsed.entries.size()));
    }
    return parsed;
}

std::optional<std::uint64_t> AssetManifest::hashFile(const std::string& path)
{
    SafeFile::Reader in = SafeFile::open(path);
    if (!in.ok()) {
        return std::nullopt;
    }
    std::uint64_t hash = kHashStart;
    std::array<std::uint8_t, 65536> buffer{};
    for (long long n = 0; (n = in.next(buffer.data(), buffer.size())) != 0;) {
        if (n < 0) {
            return std::nullopt;
        }
        // FNV-1a goes byte by byte, so the chunk sizes do not affect the result.
        hash = hashMore(hash, {buffer.data(), static_cast<std::size_t>(n)});
    }
    return hash;
}

std::vector<std::string> AssetManifest::check(const std::string& root, const std::vector<Entry>& entries, bool hashes)
{
    std::vector<std::string> problems;
    for (const Entry& e : entries) {
        const std::string path = root + "/" + e.path;
        // One stat a file: start-up checks hundreds of them.
        struct stat info {};
        const bool regular = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
        const auto size = regular ? static_cast<std::uintmax_t>(info.st_size) : 0;
        if (!regular) {
            problems.push_back("missing: " + e.path);
        } else if (size != e.size) {
            problems.push_back("wrong size: " + e.path + " (" + std::to_string(size) + " bytes, not " +
                               std::to_string(e.size) + ")");
        } else if (hashes && hashFile(path) != e.hash) {
            // An unreadable file lands here too, as an empty optional differs from every hash.
            // Sizes are compared first, so only files of the right size are read.
            problems.push_back("damaged: " + e.path + " (its contents differ from the generated file)");
        }
    }
    return problems;
}

} // namespace eng
