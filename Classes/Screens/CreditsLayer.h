#pragma once

#include "Screens/InfoPageLayer.h"

#include <string>

// The game's name and version, its licence, and the fonts and libraries it is made with and
// their licences (CreditsList, the same list as LICENSE), drawn in the picture but for the
// version, which the program sets.
class CreditsLayer : public InfoPageLayer {
public:
    static constexpr const char* kPage = "ui/infoUI/credits_bg.png";

    static void setVersion(std::string version);
    // "Version 1.0.0", in the current language; empty when no version was set.
    static std::string versionText();

    static eng::Ptr<CreditsLayer> create();
    bool init() override;

    eng::LabelBMFont* getVersionLabel() const { return _version; }

private:
    eng::LabelBMFont* _version = nullptr;
};
