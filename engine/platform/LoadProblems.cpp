/*
 * Keeps problem lines in one process-wide list that the static functions share. Once kMaxKept
 * lines are held, record drops new ones, so the earliest survive until clear.
 */
#include "engine/platform/LoadProblems.h"

#include <algorithm>

namespace eng {

namespace {

std::vector<std::string>& store()
{
    static std::vector<std::string> problems;
    return problems;
}

} // namespace

void LoadProblems::record(std::string problem)
{
    if (store().size() < kMaxKept) {
        store().push_back(std::move(problem));
    }
}

const std::vector<std::string>& LoadProblems::list() { return store(); }

bool LoadProblems::mentions(const std::string& text)
{
    // A plain, case-sensitive substring search.
    return std::any_of(store().begin(), store().end(),
                       [&text](const std::string& p) { return p.find(text) != std::string::npos; });
}

void LoadProblems::clear() { store().clear(); }

} // namespace eng
