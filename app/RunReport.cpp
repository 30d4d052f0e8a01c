#include "app/RunReport.h"

#include "engine/scene/Scene.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <typeinfo>

namespace app {

namespace {

std::string demangle(const char* mangled)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

} // namespace

nlohmann::ordered_json buildReport(const RunSummary& summary, const ReportProvider* provider)
{
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    report["frames"] = summary.frames;
    report["seed"] = summary.seed;
    report["scene"] = summary.scene;
    if (provider != nullptr) {
        if (std::optional<nlohmann::ordered_json> record = provider->record()) {
            report["record"] = std::move(*record);
        }
    }
    std::optional<nlohmann::ordered_json> battle = provider != nullptr ? provider->battle() : std::nullopt;
    report["battle"] = battle ? std::move(*battle) : nlohmann::ordered_json(nullptr);
    report["missingResources"] = summary.missingResources;
    return report;
}

std::string screenName(const eng::Scene* scene)
{
    if (scene == nullptr) {
        return {};
    }
    const eng::Node* shown = scene->getChildren().empty() ? scene : scene->getChildren().front().get();
    return demangle(typeid(*shown).name());
}

bool writeReport(const nlohmann::ordered_json& report, const std::string& target)
{
    const std::string text = report.dump(2) + "\n";
    if (target == "-") {
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    std::ofstream out(target, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

} // namespace app
