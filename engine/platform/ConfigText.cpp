/*
 * Walks config text line by line and passes what is left of each line, in order, to a callback.
 */
#include "engine/platform/ConfigText.h"

#include <sstream>

namespace eng {

std::string ConfigText::trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

void ConfigText::forEachEntry(const std::string& text, const std::function<void(int, const std::string&)>& entry)
{
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++lineNumber;
        if (const std::string line = trim(raw.substr(0, raw.find('#'))); !line.empty()) {
            entry(lineNumber, line);
        }
    }
}

} // namespace eng
