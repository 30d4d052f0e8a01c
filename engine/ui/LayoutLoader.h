#pragma once

#include "engine/base/Node.h"

#include <string>
#include <vector>

namespace eng::ui {

// Builds a widget tree from a layout file (JSON under a .csb name; schema in docs/FORMATS.md).
// A missing or damaged file gives null and records the name; unknown widget types are skipped
// and fields of the wrong type keep their defaults, each noted in getProblems().
class LayoutLoader {
public:
    // Widgets nested deeper than this are refused: real screens use a handful of levels, and
    // the tree is built and drawn recursively.
    static constexpr int kMaxNesting = 64;

    static Ptr<Node> createNode(const std::string& path);
    // Picture and font paths are tried in `uiFolder` first (when it is given), then through
    // the search paths. `sourceName` names the layout in problems and missing-resource records.
    static Ptr<Node> createNodeFromString(const std::string& json, const std::string& uiFolder = {},
                                          const std::string& sourceName = "<layout>");
    // What the last load skipped or defaulted, one line each.
    static const std::vector<std::string>& getProblems();
};

} // namespace eng::ui
