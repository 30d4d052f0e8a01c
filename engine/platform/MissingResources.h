#pragma once

#include <string>
#include <vector>

namespace eng {

// Every resource that could not be found or read, by name, once each, in order.
class MissingResources {
public:
    static void record(const std::string& name);
    static const std::vector<std::string>& names();
    static bool contains(const std::string& name);
    static void clear();
};

} // namespace eng
