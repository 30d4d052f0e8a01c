#include "app/Program.h"

#include "app/AlsaErrors.h"
#include "app/AppPaths.h"
#include "app/AssetCheck.h"
#include "app/AssetManifestCheck.h"
#include "app/BattleKeeper.h"
#include "app/CommandLine.h"
#include "app/ControlsFile.h"
#include "app/GameReport.h"
#include "app/DesktopHost.h"
#include "app/FrameCapture.h"
#include "app/HostOverlay.h"
#include "app/MainLoop.h"
#include "app/ReplaySession.h"
#include "app/ReplayWatcher.h"
#include "app/RunReport.h"
#include "app/StartSettings.h"
#include "app/StopSignal.h"
#include "app/TerminalText.h"
#include "app/Version.h"
#include "Screens/CreditsLayer.h"
#include "Screens/GameScene.h"
#include "Controller/PlayRules.h"
#include "Systems/AppDelegate.h"
#include "Systems/DataFolderLock.h"
#include "Systems/GameSettings.h"
#include "Systems/RecordKeeper.h"
#include "backends/sdl/SdlAudioEngine.h"
#include "engine/app/Application.h"
#include "engine/app/ScreenCapture.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace app {

namespace {

// Absolute, without a trailing separator, so "dir" + "/data/" reads right.
std::string normalised(const std::string& dir)
{
    // If absolute() fails, the folder is used as it was given. lexically_normal keeps a trailing
    // slash, so "/tmp/save/./" becomes "/tmp/save/" and the loop cuts it to "/tmp/save". The size
    // check leaves the root "/" whole.
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(dir, ec).lexically_normal();
    std::string text = (ec ? std::filesystem::path(dir) : p).string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

// The seed when none is given. It goes into the report and into a recording, so a run started from
// the clock can still be repeated.
std::uint64_t clockSeed()
{
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

// The sound output: SDL_mixer in a window when there is a device, else a recorder.
std::unique_ptr<eng::AudioEngine> makeAudio(bool headless)
{
    if (!headless) {
        silenceAlsaErrors();
        std::string error;
        if (std::unique_ptr<eng::sdl::SdlAudioEngine> audio = eng::sdl::SdlAudioEngine::create(error)) {
            return audio;
        }
        std::fprintf(stderr, "tankgame: no sound (%s)\n", error.c_str());
    }
    return std::make_unique<eng::RecordingAudioEngine>();
}

struct Paths {
    std::string assets;
    std::string data;
};

// The asset folder asked for, else the first one found; false, said on standard error,
// when the game cannot start from it.
bool setUpAssets(const Options& options, eng::LanguageType language, std::string& assets)
{
    std::string error;
    if (!options.assetsDir.empty()) {
        assets = options.assetsDir;
    } else if (!findAssetsDir(assets, error)) {
        std::fprintf(stderr, "tankgame: %s\n", error.c_str());
        return false;
    }
    assets = normalised(assets);
    if (!checkAssetFolder(assets, language, error)) {
        std::fprintf(stderr, "tankgame: %s\n", error.c_str());
        return false;
    }
    return true;
}

// A data folder that cannot be made is no reason not to play: the run goes on without
// saving, and the record tells the player when its first save fails. Only a folder another
// copy holds, or none at all, stops the start.
bool setUpData(const Options& options, std::string& data, DataFolderLock& lock)
{
    data = options.dataDir.empty() ? defaultDataDirFromEnvironment() : options.dataDir;
    if (data.empty()) {
        std::fprintf(stderr, "tankgame: no data folder: %s\n", noHomeReason("--data-dir DIR").c_str());
        return false;
    }
    data = normalised(data);
    std::string error;
    if (!ensureDirectory(data, error)) {
        std::fprintf(stderr, "tankgame: %s; going on without saving\n", error.c_str());
    } else if (const DataFolderLock::Result locked = lock.acquire(data, error); locked != DataFolderLock::Result::Held) {
        std::fprintf(stderr, "tankgame: %s\n", error.c_str());
        if (locked != DataFolderLock::Result::Unlocked) {
            return false;
        }
    }
    return true;
}

bool setUpFiles(const Options& options, eng::LanguageType language, Paths& paths, DataFolderLock& lock)
{
    if (!setUpAssets(options, language, paths.assets) || !setUpData(options, paths.data, lock)) {
        return false;
    }
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceRoot(paths.assets);
    files->setWritablePath(paths.data);
    return true;
}

int run(Options options, const HostSetup& host)
{
    RecordKeeper::startRun();
    ReplaySession session;
    if (std::string error; !session.prepare(options, error)) {
        std::fprintf(stderr, "tankgame: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> problems;
    const Settings settings = startSettings(options, problems);
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "tankgame: %s\n", printable(problem).c_str());
    }
    const eng::LanguageType language = options.language.value_or(eng::Application::languageFromEnvironment());
    Paths paths;
    DataFolderLock lock;
    if (!setUpFiles(options, language, paths, lock) || !checkAssets(paths.assets, options.verifyAssets)) {
        return 1;
    }
    eng::Application::getInstance()->setCurrentLanguage(language);
    const std::uint64_t seed = options.seed.value_or(clockSeed());
    eng::Random::seed(seed);
    GameScene::setKillClock(battleClock);
    // A replay names its own; otherwise the command line, else the level select's last choice.
    options.difficulty = options.difficulty.value_or(settings.difficulty);
    PlayRules::setDifficulty(*options.difficulty);
    session.start(options, paths.data, seed);

    std::unique_ptr<eng::AudioEngine> audio = makeAudio(options.headless);
    eng::AudioEngine::setInstance(audio.get());
    GameSettings::use(settings);
    HostOverlay overlay;
    FrameCapture capture;
    eng::ScreenCapture::setInstance(&capture);
    host(overlay, paths.data);

    CreditsLayer::setVersion(std::string(programVersion()));
    AppDelegate delegate;
    // The pilot plays battles, not menus: with it the game starts in the saved battle.
    delegate.setStartInBattle(options.autoplay);
    if (options.battle) {
        delegate.setBattleOverride(options.battle->map, options.battle->level);
    }
    delegate.setPractice(options.practice);
    delegate.setFadeIntoBattle(session.fadesIntoBattle());
    RunParts parts{options, delegate, overlay, capture};
    session.attach(parts);
    // Bests and replays are of battles a player played in a window; scripted, recorded and
    // replayed runs keep none (keeping reseeds each battle, which their own files do not).
    std::optional<BattleKeeper> keeper;
    const bool scripted = options.autoplay || !options.presses.empty() || !options.record.empty();
    std::optional<ReplayWatcher> watcher;
    if (!options.headless && !scripted && options.replay.empty() && options.watch.empty()) {
        keeper.emplace(paths.data);
        keeper->attach(parts);
    }
    // A watch is a second program in a window of its own, which a page cannot start.
    if (keeper && ReplayWatcher::canStart()) {
        const BattleKeeper& kept = *keeper;
        watcher.emplace(ReplayWatcher::Setup{{}, paths.data, paths.assets, options.configDir, [&kept] {
                                                 return kept.book().completed() ? std::optional<Career>(kept.book().career()) : std::nullopt;
                                             }});
        watcher->attach(parts);
    }
    // A window gets Ctrl+C from SDL as a close; headless runs need their own stop.
    const StopSignal stopSignal(options.headless);
    const RunResult result = options.headless ? runHeadless(parts) : runDesktop(parts);
    if (keeper) {
        keeper->close();
    }

    int exitCode = result.exitCode;
    RunSummary summary;
    summary.frames = result.frames;
    summary.seed = seed;
    summary.scene = screenName(eng::Director::getInstance()->getRunningScene());
    summary.renderer = result.renderer;
    summary.difficulty = difficultyName(*options.difficulty);
    summary.practice = options.practice;
    if (result.exitCode == 0) {
        delegate.teardown();
        // Headless runs are scripted: progress that did not reach the disk fails them.
        if ((options.headless && RecordKeeper::lastSaveFailed()) || result.screenshotFailed) {
            exitCode = 1;
        }
    }
    summary.missingResources = eng::MissingResources::names();
    // A start that failed says what it lacked.
    if (result.exitCode != 0) {
        for (const std::string& name : summary.missingResources) {
            std::fprintf(stderr, "tankgame: missing or damaged: %s\n", name.c_str());
        }
    }
    const GameReport game;
    const nlohmann::ordered_json report = buildReport(summary, &game);
    if (result.exitCode == 0 && !options.report.empty() && !writeReport(report, options.report)) {
        std::fprintf(stderr, "tankgame: cannot write the report '%s'\n", options.report.c_str());
        exitCode = 1;
    }
    // A replay cut short by a signal did not end differently: it did not end.
    const int stopped = StopSignal::received();
    if (stopped == 0 || options.replay.empty()) {
        exitCode = session.finish(report, result.frames, exitCode);
    }
    if (exitCode == 0 && stopped != 0) {
        exitCode = StopSignal::exitCode(stopped);
    }

    eng::Director::destroyInstance();
    GameScene::setKillClock(nullptr);
    DesktopHost::unregister();
    eng::ScreenCapture::setInstance(nullptr);
    eng::AudioEngine::setInstance(nullptr);
    eng::FileUtils::destroyInstance();
    GameSettings::reset();
    return exitCode;
}

// What --help, --version and --controls print: a write that fails (a full disk, a closed
// pipe) fails the run.
int printed(const std::string& text)
{
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "tankgame: cannot write to standard output\n");
        return 1;
    }
    return 0;
}

} // namespace

int runProgram(const std::vector<std::string>& args) { return runProgram(args, DesktopHost::registerAll); }

int runProgram(const std::vector<std::string>& args, const HostSetup& host)
{
    const ParseResult parsed = parseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "tankgame: %s (see tankgame --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        return printed(usageText());
    }
    if (parsed.options.version) {
        return printed("tankgame " + std::string(programVersion()) + "\n");
    }
    if (parsed.options.controls) {
        return printed(ControlsFile::load(configDirFor(parsed.options.configDir), false).describe());
    }
    return run(parsed.options, host);
}

} // namespace app
