#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace app {

// What the game adds to the run report: the saved record and the last battle.
// A field the game cannot give yet is left out (record) or null (battle).
class ReportProvider {
public:
    virtual ~ReportProvider() = default;
    virtual std::optional<nlohmann::ordered_json> record() const { return std::nullopt; }
    virtual std::optional<nlohmann::ordered_json> battle() const { return std::nullopt; }
    virtual std::optional<nlohmann::ordered_json> tasks() const { return std::nullopt; }
};

struct RunSummary {
    std::uint64_t frames = 0;
    std::uint64_t seed = 0;
    std::string scene;
    std::vector<std::string> missingResources;
    std::string renderer; // "none" headless, else the window's SDL renderer
    std::string difficulty = "normal";
    bool practice = false; // a boss practice (the report then says so)
};

// {"version", "frames", "seed", "scene", "renderer", "difficulty", "practice"?, "record"?, "tasks"?,
// "battle", "missingResources"}.
nlohmann::ordered_json buildReport(const RunSummary& summary, const ReportProvider* provider);

// The class name of the screen on show: a scene class of its own, or the first child (the
// screen's layer) of a plain scene; a fade names its incoming screen; "" without a scene.
std::string screenName(const eng::Scene* scene);

// "-" writes to standard output. False when the file cannot be written.
bool writeReport(const nlohmann::ordered_json& report, const std::string& target);

} // namespace app
