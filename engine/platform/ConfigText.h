#pragma once

#include <functional>
#include <string>

namespace eng {

// The hand-edited text files of the config folder: one entry a line, '#' starts a comment.
class ConfigText {
public:
    // Without spaces, tabs and carriage returns at either end.
    static std::string trim(const std::string& text);

    // Calls `entry` for each line with something left once its comment and the blanks around
    // it are gone, with the line's number (from 1).
    static void forEachEntry(const std::string& text,
                             const std::function<void(int lineNumber, const std::string& line)>& entry);
};

} // namespace eng
