// The screenshot tour: `gallery --lang en|zh <dir>` draws every screen and dialog into
// <dir>/<lang>/; `gallery --sheet <dir>` puts both languages on one contact sheet.
#include "tools/gallery/ContactSheet.h"
#include "tools/gallery/GalleryRun.h"

#include "Screens/GameScene.h"
#include "Systems/AppDelegate.h"

#include "backends/sdl/SoftwareCanvas.h"
#include "engine/app/Application.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Returns 2, so a caller can tell a bad command line from a tour or sheet that failed, which
// returns 1.
int usage()
{
    std::fprintf(stderr, "usage: gallery --lang en|zh <dir> | gallery --sheet <dir>\n");
    return 2;
}

int tour(bool english, const std::string& dir)
{
    const std::string out = dir + (english ? "/en" : "/zh");
    std::error_code ec;
    // Emptying the folder first keeps shots of an earlier run from passing for new ones. The
    // error_code overloads report through ec instead of throwing.
    std::filesystem::remove_all(out, ec);
    std::filesystem::create_directories(out, ec);
    // Each language gets its own scratch folder for writable files, emptied before the run so that
    // nothing saved earlier can change the pictures.
    const std::filesystem::path data = std::filesystem::path(dir) / (english ? ".data-en" : ".data-zh");
    std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);

    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceRoot(TANK_GALLERY_ASSET_DIR);
    files->setWritablePath(std::filesystem::absolute(data).string());
    eng::Application::getInstance()->setCurrentLanguage(english ? eng::LanguageType::English
                                                                : eng::LanguageType::Chinese);
    eng::Random::seed(7);
    // A fixed kill clock keeps combos and their labels the same from run to run.
    double clock = 0.0;
    // Time advances by one sixtieth of a second per call, whatever the real time: the first call
    // gives 1/60, the sixtieth about 1.0. The lambda holds a reference to the local clock, so it
    // must be taken out before this function returns.
    GameScene::setKillClock([&clock] { return clock += 1.0 / 60.0; });
    eng::RecordingAudioEngine audio;
    eng::AudioEngine::setInstance(&audio);

    auto canvas = eng::sdl::SoftwareCanvas::create(800, 480);
    if (!canvas) {
        std::fprintf(stderr, "gallery: no off-screen canvas\n");
        return 1;
    }
    AppDelegate delegate;
    // Starting in a battle loads every sheet the later screens share.
    delegate.setStartInBattle(true);
    if (!delegate.didFinishLaunching()) {
        std::fprintf(stderr, "gallery: start-up failed\n");
        return 1;
    }
    gallery::GalleryRun run(out, *canvas);
    gallery::takeAllShots(run);

    // The director goes first, while the clock, audio engine and file utilities are still
    // installed. The clock and audio pointers are then cleared because they refer to locals of
    // this function.
    eng::Director::destroyInstance();
    GameScene::setKillClock(nullptr);
    eng::AudioEngine::setInstance(nullptr);
    eng::FileUtils::destroyInstance();
    std::filesystem::remove_all(data, ec);
    if (run.failures() > 0) {
        std::fprintf(stderr, "gallery: %d shots failed\n", run.failures());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "--sheet" && argc == 3) {
        return gallery::writeContactSheet(argv[2]) ? 0 : 1;
    }
    if (mode == "--lang" && argc == 4) {
        const std::string lang = argv[2];
        // Any other language falls through to the usage text, so tour() can treat "not English" as
        // Chinese.
        if (lang == "en" || lang == "zh") {
            return tour(lang == "en", argv[3]);
        }
    }
    return usage();
}
