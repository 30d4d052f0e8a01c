#pragma once

#include <string>
#include <vector>

namespace eng {

// What the readers found wrong in files they still loaded or refused: an impossible size,
// a number out of range replaced by its default. One line each, in order; kept for tests
// and the curious, capped so a damaged file cannot fill memory with them.
class LoadProblems {
public:
    static constexpr std::size_t kMaxKept = 1000;

    static void record(std::string problem);
    static const std::vector<std::string>& list();
    // Whether some problem mentions `text`.
    static bool mentions(const std::string& text);
    static void clear();
};

} // namespace eng
