#include "Screens/CreditsLayer.h"

#include "Screens/InfoPages.h"
#include "Systems/GameTexts.h"

#include "engine/app/Application.h"

#include <cstdio>
#include <utility>

namespace {

constexpr float kVersionWidth = 300.0f;
constexpr float kVersionScale = 0.8f;

std::string& version()
{
    static std::string text;
    return text;
}

} // namespace

void CreditsLayer::setVersion(std::string text) { version() = std::move(text); }

std::string CreditsLayer::versionText()
{
    if (version().empty()) {
        return {};
    }
    const bool english = eng::Application::getInstance()->getCurrentLanguage() == eng::LanguageType::English;
    char out[96];
    std::snprintf(out, sizeof out, std::string(english ? GameTexts::kVersion.en : GameTexts::kVersion.zh).c_str(),
                  version().c_str());
    return out;
}

eng::Ptr<CreditsLayer> CreditsLayer::create() { return eng::createWithInit<CreditsLayer>(); }

bool CreditsLayer::init()
{
    if (!initWithPage(kPage, {InfoPages::kCentreX, InfoPages::kBackY})) {
        return false;
    }
    _version = write(versionText(), {InfoPages::kCentreX, InfoPages::kVersionY}, kVersionWidth, kVersionScale);
    if (_version != nullptr) {
        _version->setAnchorPoint({0.5f, 0.5f});
    }
    return true;
}
