/*
 * Keeps missing names in one process-wide list shared by the static functions. record searches it
 * linearly before appending, so a repeated name keeps its first position until clear.
 */
#include "engine/platform/MissingResources.h"

#include <algorithm>

namespace eng {

namespace {
std::vector<std::string>& store()
{
    static std::vector<std::string> names;
    return names;
}
} // namespace

void MissingResources::record(const std::string& name)
{
    if (!contains(name)) {
        store().push_back(name);
    }
}

const std::vector<std::string>& MissingResources::names() { return store(); }

bool MissingResources::contains(const std::string& name)
{
    const auto& n = store();
    return std::find(n.begin(), n.end(), name) != n.end();
}

void MissingResources::clear() { store().clear(); }

} // namespace eng
