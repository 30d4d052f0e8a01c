#pragma once

#include "engine/platform/Value.h"

#include <optional>
#include <string_view>

namespace eng {

// Reads XML property lists. The top-level element (inside <plist>, or on its own) must be a
// <dict> for readMap and an <array> for readVector; otherwise, or when the XML is damaged,
// the result is empty (nullopt).
class PlistReader {
public:
    static std::optional<ValueMap> readMap(std::string_view xml);
    static std::optional<ValueVector> readVector(std::string_view xml);
    // The whole document as one value: null when damaged.
    static Value read(std::string_view xml);
};

} // namespace eng
