#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ui_test {

// The first JSON block after `heading` in docs/FORMATS.md, so the documented examples are
// the ones the tests load.
inline std::string formatsExample(const std::string& heading)
{
    const std::filesystem::path doc = std::filesystem::path(TANK_SOURCE_DIR) / "docs" / "FORMATS.md";
    std::ifstream in(doc);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const std::size_t at = all.find(heading);
    if (at == std::string::npos) {
        return {};
    }
    const std::string open = "```json\n";
    const std::size_t begin = all.find(open, at);
    const std::size_t end = all.find("```", begin + open.size());
    if (begin == std::string::npos || end == std::string::npos) {
        return {};
    }
    return all.substr(begin + open.size(), end - begin - open.size());
}

} // namespace ui_test
