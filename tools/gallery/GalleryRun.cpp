/*
 * Runs game scenes without a window and saves chosen moments as PNG files. show puts a record and
 * a scene in place, advance and the input methods move it on against a renderer that draws
 * nothing, and the shoot methods switch to a canvas for one frame. Failed scenes, canvases and
 * writes add to one failure count, so a tour can go on past them.
 */
#include "tools/gallery/GalleryRun.h"

#include "Systems/Global.h"

#include "backends/sdl/RgbaImage.h"
#include "backends/sdl/SoftwareCanvas.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <cstdio>

namespace gallery {

namespace {
constexpr float kStep = 1.0f / 60.0f;
}

// Resets the global record to get the defaults, but makes its changes on a copy; they take effect
// only when the copy is given to show.
SaveRecord GalleryRun::showcaseRecord()
{
    Global::resetData();
    SaveRecord r = Global::data;
    r.battleGuideShown = 1;
    r.guideStep = 10;
    r.gold = 123456;
    r.maxMap = 3;
    r.maxLevel = 6;
    r.bulletsNum = 5;
    r.fireRainNum = 5;
    r.thunderNum = 5;
    for (TankRecord& tank : r.tanks) {
        tank.unlocked = 1;
    }
    return r;
}

bool GalleryRun::show(const SaveRecord& record, const SceneMaker& make)
{
    eng::Director* director = eng::Director::getInstance();
    // Must come before make, so that a scene reading the record while it is built finds this one.
    Global::data = record;
    // No battle is paused under a new screen (the garage would show no START over one).
    Global::isGamePause = false;
    eng::Ptr<eng::Scene> scene = make();
    if (!scene) {
        ++_failures;
        return false;
    }
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(scene.get());
    } else {
        director->replaceScene(scene.get());
    }
    advance(kStep);
    return true;
}

void GalleryRun::advance(float seconds)
{
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(&_nothing);
    // The half step absorbs rounding in the repeated additions: 0.1 seconds gives six steps, one
    // kStep gives one, and zero gives none.
    for (float t = 0.0f; t < seconds - kStep / 2.0f; t += kStep) {
        director->mainLoop(kStep);
    }
}

bool GalleryRun::shootWithOverlay(const std::string& name, const std::function<void(eng::Renderer&)>& overlay)
{
    _canvas.renderer().setEndFrameHook([&overlay](eng::sdl::SdlRenderer& r) { overlay(r); });
    const bool written = shoot(name);
    // The hook holds a reference to the caller's overlay, so it is removed before returning,
    // whether or not the shot was written.
    _canvas.renderer().setEndFrameHook({});
    return written;
}

bool GalleryRun::shoot(const std::string& name) { return shootOn(name, _canvas); }

bool GalleryRun::shootFitted(const std::string& name, int width, int height)
{
    std::unique_ptr<eng::sdl::SoftwareCanvas> canvas = eng::sdl::SoftwareCanvas::create(width, height);
    if (!canvas) {
        std::fprintf(stderr, "gallery: no %dx%d canvas for %s\n", width, height, name.c_str());
        ++_failures;
        return false;
    }
    canvas->renderer().setScaleMode(eng::sdl::ScaleMode::Fit);
    return shootOn(name, *canvas);
}

void GalleryRun::key(eng::KeyCode code)
{
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    if (code == eng::KeyCode::Back) {
        events->dispatchBackKey();
    } else {
        events->dispatchKeyPressed(code);
        events->dispatchKeyReleased(code);
    }
    advance(kStep);
}

void GalleryRun::touchOutside()
{
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    // Began and ended use the same touch number, so no finger stays down for later shots.
    events->dispatchTouchBegan(0, {-50.0f, -50.0f});
    events->dispatchTouchEnded(0, {-50.0f, -50.0f});
    advance(kStep);
}

bool GalleryRun::shootOn(const std::string& name, eng::sdl::SoftwareCanvas& canvas)
{
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(&canvas.renderer());
    director->drawScene();
    // Put back before the write can fail; shootFitted's canvas is gone once it returns, and the
    // director must not keep its renderer.
    director->setRenderer(&_nothing);
    const std::string path = _outDir + "/" + name + ".png";
    if (!eng::sdl::writePng(canvas.readPixels(), path)) {
        std::fprintf(stderr, "gallery: cannot write %s\n", path.c_str());
        ++_failures;
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

} // namespace gallery
