#pragma once

#include <string>

// The copies a damaged file was set aside as (`<file>.damaged-<date>[-n]`): each is as large
// as the damaged file, so only the newest few are kept.
class SetAsideCopies {
public:
    static constexpr int kKept = 10;

    // Removes all but the newest `keep` copies of `path`. How many were removed.
    static int prune(const std::string& path, int keep = kKept);
};
