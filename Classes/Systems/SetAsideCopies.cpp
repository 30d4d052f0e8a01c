/*
 * Deletes the older copies of a damaged file, which lie beside it under its name with a date
 * added. Each matching name is split into date and attempt, the list is sorted newest first, and
 * everything past the first `keep` is unlinked. Age comes from the names alone, not from file
 * times.
 */
#include "Systems/SetAsideCopies.h"

#include <algorithm>
#include <charconv>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// "<date>" or "<date>-<n>", the n-th copy set aside within the same second.
struct Copy {
    std::string name;
    std::string date;
    int attempt = 1;
};

Copy parseCopy(const std::string& name, std::size_t prefixLength)
{
    Copy copy{name, name.substr(prefixLength), 1};
    // The date is "YYYYMMDD-HHMMSS"; a further "-n" counts the attempts.
    constexpr std::size_t kDateLength = 15;
    // Needs at least one character after the second dash, so a trailing dash stays part of the
    // date.
    if (copy.date.size() > kDateLength + 1 && copy.date[kDateLength] == '-') {
        const std::string tail = copy.date.substr(kDateLength + 1);
        // A tail that is no number leaves the attempt at 1.
        std::from_chars(tail.data(), tail.data() + tail.size(), copy.attempt);
        copy.date.resize(kDateLength);
    }
    return copy;
}

} // namespace

int SetAsideCopies::prune(const std::string& path, int keep)
{
    const std::size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".damaged-";
    DIR* d = ::opendir(dir.c_str());
    if (d == nullptr) {
        return 0;
    }
    std::vector<Copy> copies;
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        struct stat info {};
        // Only the files a set-aside made: a folder of that name is left alone.
        if (name.starts_with(prefix) && ::lstat((dir + "/" + name).c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
            copies.push_back(parseCopy(name, prefix.size()));
        }
    }
    ::closedir(d);
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
        // Attempts compare as numbers, so "-10" counts as newer than "-9" of the same second.
        return a.date != b.date ? a.date > b.date : a.attempt > b.attempt;
    });
    int removed = 0;
    // With 12 copies and a `keep` of 10, indexes 10 and 11 go; a negative `keep` removes all.
    for (std::size_t i = static_cast<std::size_t>(std::max(keep, 0)); i < copies.size(); ++i) {
        if (::unlink((dir + "/" + copies[i].name).c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}
