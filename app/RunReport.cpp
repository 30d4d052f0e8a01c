/*
 * Builds a run's report as JSON, names the screen on show and writes the report out. ordered_json
 * keeps the order in which keys are added, so moving a line in buildReport() changes the output.
 */
#include "app/RunReport.h"

#include "app/Version.h"

#include "engine/platform/SafeFile.h"
#include "engine/scene/TransitionFade.h"

#include "engine/scene/Scene.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <typeinfo>

namespace app {

namespace {

std::string demangle(const char* mangled)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence free as the deleter. If it fails, the
    // mangled name is used instead.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

} // namespace

nlohmann::ordered_json buildReport(const RunSummary& summary, const ReportProvider* provider)
{
    nlohmann::ordered_json report = nlohmann::ordered_json::object();
    report["version"] = programVersion();
    report["frames"] = summary.frames;
    report["seed"] = summary.seed;
    report["scene"] = summary.scene;
    report["renderer"] = summary.renderer;
    report["difficulty"] = summary.difficulty;
    if (summary.practice) {
        report["practice"] = true;
    }
    if (provider != nullptr) {
        if (std::optional<nlohmann::ordered_json> record = provider->record()) {
            report["record"] = std::move(*record);
        }
        if (std::optional<nlohmann::ordered_json> tasks = provider->tasks()) {
            report["tasks"] = std::move(*tasks);
        }
    }
    // Unlike record and tasks, this key is set even without a provider, as null.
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
    // A fade names the screen it is bringing in.
    if (const auto* fade = dynamic_cast<const eng::TransitionFade*>(scene)) {
        // The call to itself also handles a fade inside a fade, and a null incoming scene gives an
        // empty string.
        return screenName(fade->getInScene());
    }
    // A screen is either a scene class of its own or a plain scene holding the screen's layer.
    const bool plain = typeid(*scene) == typeid(eng::Scene);
    // The exact type is compared because a dynamic_cast would accept subclasses too. The name
    // carries its namespace: a plain scene without children gives eng::Scene.
    const eng::Node* shown = plain && !scene->getChildren().empty() ? scene->getChildren().front().get() : scene;
    return demangle(typeid(*shown).name());
}

bool writeReport(const nlohmann::ordered_json& report, const std::string& target)
{
    const std::string text = report.dump(2) + "\n";
    if (target == "-") {
        // The flush comes before the stream is tested, so an error that shows up only on flushing
        // still gives false.
        std::cout << text << std::flush;
        return static_cast<bool>(std::cout);
    }
    // The reason is dropped; the caller learns just whether it worked.
    std::string error;
    return eng::SafeFile::write(target, text, eng::SafeFile::Existing::Replace, error);
}

} // namespace app
