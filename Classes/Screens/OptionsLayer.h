#pragma once

#include "Systems/Settings.h"
#include "Widgets/VolumeSlider.h"

#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

#include <string>

// The Options screen, over the title or a paused battle: the two volumes as sliders, the
// window's mode and scale, the language (for the next start) and the choices that help to
// see, each a switch that steps through its values. Every change is in force at once and
// kept (GameSettings). From here the Controls screen, How to play and Credits open.
class OptionsLayer : public eng::Layer {
public:
    // Where a switch reads its choice in the settings and writes it.
    struct Access {
        int (*get)(const Settings&);
        void (*set)(Settings&, int);
    };
    // One of the switches, as the screen's table gives it.
    struct Switch;

    static constexpr int kZOrder = 300;
    static constexpr const char* kMovedSound = "sounds/button.mp3";

    static eng::Ptr<OptionsLayer> create();
    bool init() override;
    // Over `screen` on an overlay of its own; null when it could not be made.
    static OptionsLayer* showOver(eng::Node& screen);

    VolumeSlider* getMusicSlider() const { return _music; }
    VolumeSlider* getEffectsSlider() const { return _effects; }
    // A switch by its name ("shakeBtn"...); null for none.
    eng::ui::Button* getSwitch(const std::string& name) const;
    void close();

private:
    void addSwitch(const Switch& row, eng::Vec2 at);
    void step(const Switch& row);
    void show(const Switch& row);
    void openControls();
    void openOver(const eng::Ptr<eng::Node>& page);

    VolumeSlider* _music = nullptr;
    VolumeSlider* _effects = nullptr;
};
