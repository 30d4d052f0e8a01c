#pragma once

#include "Systems/SaveRecord.h"

#include "engine/events/KeyCode.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>

namespace eng::sdl {
class SoftwareCanvas;
}

namespace gallery {

// One process, one language: steps the director at 1/60 s without drawing and draws a
// frame into an off-screen canvas only when a shot is taken.
class GalleryRun {
public:
    GalleryRun(std::string outDir, eng::sdl::SoftwareCanvas& canvas) : _outDir(std::move(outDir)), _canvas(canvas) {}

    // A fresh record with everything a screen might want to show opened up.
    static SaveRecord showcaseRecord();
    using SceneMaker = std::function<eng::Ptr<eng::Scene>()>;
    // Puts `record` in place, then makes the scene and runs it for one frame; false when
    // the scene could not be made.
    bool show(const SaveRecord& record, const SceneMaker& make);
    void advance(float seconds);
    // Draws the running scene and writes <outDir>/<name>.png; false when it cannot be written.
    bool shoot(const std::string& name);
    // The same, with `overlay` drawn over the finished frame (what the desktop host adds).
    bool shootWithOverlay(const std::string& name, const std::function<void(eng::Renderer&)>& overlay);
    // The same on a canvas of its own size with the picture fitted between bars, as
    // `--scale fit` draws into a window of that size.
    bool shootFitted(const std::string& name, int width, int height);
    // Keys as the window's bindings send them: pressed and let go, then one step.
    void key(eng::KeyCode code);
    // A touch off the play area: touches are the last input again, nothing is hit.
    void touchOutside();
    int failures() const { return _failures; }

private:
    bool shootOn(const std::string& name, eng::sdl::SoftwareCanvas& canvas);

    std::string _outDir;
    eng::sdl::SoftwareCanvas& _canvas;
    eng::NullRenderer _nothing;
    int _failures = 0;
};

// A battle of `map` at `level`; the tank cannot die, so long shots still show it.
bool startBattle(GalleryRun& run, SaveRecord record, int map, int level);

// Every shot of the tour, in contact-sheet order.
void takeAllShots(GalleryRun& run);
// The information pages, the pause dialog's ways out and the drawn accessibility choices.
void pagesAndChoices(GalleryRun& run, const SaveRecord& base);
// The Options and Controls screens.
void takeOptionsShots(GalleryRun& run, const SaveRecord& base);
// The difficulty switch, a boss practice's end and the tip after a lost boss fight.
void playShots(GalleryRun& run, const SaveRecord& base);

} // namespace gallery
