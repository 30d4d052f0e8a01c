/*
 * Feeds arbitrary bytes to the game's parsers and loaders through a table of named targets.
 * prepare() makes a temporary folder, installs a recording audio engine and points FileUtils at
 * the folder; runOnce() then clears the shared problem lists and calls one target, and cleanUp()
 * undoes the folder and the audio. Targets that read files first write the input into that folder
 * with asFile(), so they need prepare() to have run. The engine caches and the game's Global state
 * outlive a run, so what a target leaves there is seen by the next.
 */
#include "tests/fuzz/FuzzTargets.h"

#include "app/AssetManifestCheck.h"
#include "app/CommandLine.h"
#include "app/ControlsFile.h"
#include "app/GameReport.h"
#include "app/ReplayFile.h"
#include "app/RunReport.h"
#include "Systems/EquipSystem.h"
#include "Systems/Global.h"
#include "Systems/SettingsFile.h"
#include "engine/armature/ArmatureData.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/image/ImageDecoder.h"
#include "engine/image/TextureCache.h"
#include "engine/labels/BMFontConfiguration.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/AssetManifest.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LoadProblems.h"
#include "engine/platform/MissingResources.h"
#include "engine/platform/PlistReader.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/tilemap/TMXParser.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/LayoutLoader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz {

namespace {

// The length is passed explicitly, so NUL bytes in the input are kept and no terminator is needed.
std::string text(std::span<const std::uint8_t> input)
{
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

// An empty string means that no folder exists: prepare() and cleanUp() both decide by it.
std::string& dataFolder()
{
    static std::string folder;
    return folder;
}

void plist(std::span<const std::uint8_t> input)
{
    const std::optional<eng::ValueMap> dict = eng::PlistReader::readMap(text(input));
    if (!dict) {
        return;
    }
    // The same dictionary as a particle definition, an atlas and the item table.
    eng::ParticleSystem::createWithDictionary(*dict);
    // Made once and reused by later runs, since its content does not depend on the input.
    static const eng::Ptr<eng::Texture2D> page =
        eng::Texture2D::createWithRGBA(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255), "page");
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(*dict, page.get());
    // Takes the frames out again so that the next input does not meet those of this one.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // Set before the item look-ups and cleared after them, so no table is left for the next run.
    Global::payInfo = *dict;
    for (int id = 0; id < 12; ++id) {
        const eng::ValueMap item = EquipSystem::getItemDataByItemId(std::to_string(id));
        // The fields are read as number and as text whatever kind of value the input gave them;
        // absent ones are skipped.
        for (const char* field : {"itemNum", "name", "detail"}) {
            if (const auto it = item.find(field); it != item.end()) {
                (void)it->second.asInt();
                (void)it->second.asString();
            }
        }
    }
    Global::payInfo.clear();
}

void layout(std::span<const std::uint8_t> input) { eng::ui::LayoutLoader::createNodeFromString(text(input)); }

// The problems found are dropped with the local list; the run is about parsing the input, not
// about what it reports.
void skeleton(std::span<const std::uint8_t> input)
{
    std::vector<std::string> problems;
    eng::parseArmatureData(text(input), "fuzz", problems);
}

void tmx(std::span<const std::uint8_t> input)
{
    // Drawn too: the tile arithmetic runs only there. The maps' tile sets find a picture.
    static const bool pictures = [] {
        // Runs once per process, as the initialiser of a static. The names are the cache keys, so
        // a map has to name one of these pictures for its tiles to find a texture.
        for (const char* name : {"ground.png", "t.png"}) {
            eng::TextureCache::getInstance()->addTexture(
                name, eng::Texture2D::createWithRGBA(64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255), name));
        }
        return true;
    }();
    (void)pictures;
    // Input that gives no map ends here; otherwise the visit runs the drawing code with a renderer
    // that needs no window.
    if (const eng::Ptr<eng::TMXTiledMap> map = eng::TMXTiledMap::createWithXML(text(input), "")) {
        eng::NullRenderer renderer;
        map->visit(renderer, eng::AffineTransform::identity(), true);
    }
}

void fnt(std::span<const std::uint8_t> input) { eng::BMFontConfiguration::parse(text(input)); }

// Serves both the png and the jpeg target: it is not told which one is running, so the decoder has
// the bytes alone to go by.
void picture(std::span<const std::uint8_t> input)
{
    eng::ImageDecoder::decode(input);
    // The cache's way too: the chunks checked at load, the pixels decoded when first drawn.
    const eng::Ptr<eng::Texture2D> later =
        eng::ImageDecoder::decodeDeferred({input.begin(), input.end()}, "fuzz", [] {});
    // Asking for the pixels forces the postponed decoding, which would otherwise not run.
    if (later) {
        (void)later->getPixels();
    }
}

// Declared ahead because record() uses it before its definition.
void asFile(const char* name, std::span<const std::uint8_t> input);

// The file has to be in place before initLoadData() reads it. The tank type and guide step then
// come from the input, so the look-ups below get whatever numbers it held.
void record(std::span<const std::uint8_t> input)
{
    asFile(Global::kRecordFileName, input);
    Global::initLoadData();
    // What the game reads by the record's numbers.
    Global::tankRecord(Global::data.tankType);
    Global::taskRecord(Global::data.guideStep);
    const app::GameReport game;
    (void)app::buildReport(app::RunSummary{}, &game).dump();
}

void replay(std::span<const std::uint8_t> input)
{
    // The false turns exceptions off: malformed JSON comes back as a discarded value, which
    // recordingFromJson() then has to turn down.
    const nlohmann::json json = nlohmann::json::parse(text(input), nullptr, false);
    std::string error;
    // Input accepted as a recording is written out again, so the writer is run on it as well.
    if (const auto recording = app::recordingFromJson(json, error)) {
        (void)app::recordingToJson(*recording).dump();
    }
}

void commandLine(std::span<const std::uint8_t> input)
{
    // Arguments separated by NUL bytes, as the kernel hands them over.
    std::vector<std::string> args(1);
    // The list starts with one empty argument, so back() is valid from the first byte. The bytes
    // a, 0, b give "a" and "b"; a NUL at the end adds an empty argument, and empty input leaves
    // the single empty one.
    for (const std::uint8_t byte : input) {
        if (byte == 0) {
            args.emplace_back();
        } else {
            args.back().push_back(static_cast<char>(byte));
        }
    }
    (void)app::parseCommandLine(args);
}

// The bytes as a file of that name in an emptied data folder, read back the game's way.
void asFile(const char* name, std::span<const std::uint8_t> input)
{
    std::error_code ignored;
    // Removes the entries but keeps the folder itself, which FileUtils still points to. If it
    // cannot be opened, the error code makes the loop run zero times instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and a caller can read it straight away. Binary mode keeps the bytes unchanged.
    std::ofstream(dataFolder() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
}

void controls(std::span<const std::uint8_t> input)
{
    asFile(app::ControlsFile::kFileName, input);
    (void)app::ControlsFile::load(dataFolder(), false).describe();
}

void settings(std::span<const std::uint8_t> input)
{
    // Loaded settings are turned back into file text, so reading and writing are both run.
    asFile(SettingsFile::kFileName, input);
    std::vector<std::string> problems;
    (void)SettingsFile::load(dataFolder(), problems).fileText();
}

void manifest(std::span<const std::uint8_t> input)
{
    // Emptying the folder first leaves the manifest as the one file in it when the check begins.
    asFile(eng::AssetManifest::kFileName, input);
    // Hashes too, so the entries it names are opened and read.
    app::checkAssets(dataFolder(), true);
}

// The array size is deduced, so a new row needs no count changed. The first field is the name
// findTarget() looks for.
constexpr std::array kTargets{
    Target{"plist", ".plist", plist},
    Target{"layout", ".csb", layout},
    Target{"skeleton", ".ExportJson", skeleton},
    Target{"tmx", ".tmx", tmx},
    Target{"fnt", ".fnt", fnt},
    Target{"png", ".png", picture},
    Target{"jpeg", ".jpg", picture},
    Target{"record", ".dat", record},
    Target{"replay", ".json", replay},
    Target{"commandline", "", commandLine},
    Target{"controls", "", controls},
    Target{"settings", "", settings},
    Target{"manifest", "manifest.txt", manifest},
};

} // namespace

std::span<const Target> targets() { return kTargets; }

// The match is exact. The pointer leads into the static table, so it stays valid for the whole
// program; an unknown name gives null, which the caller has to check.
const Target* findTarget(std::string_view name)
{
    for (const Target& t : kTargets) {
        if (t.name == name) {
            return &t;
        }
    }
    return nullptr;
}

void cleanUp()
{
    if (!dataFolder().empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder(), ignored);
        // The empty name lets a later prepare() make a new folder, and makes a second cleanUp()
        // skip the removal.
        dataFolder().clear();
    }
    eng::AudioEngine::setInstance(nullptr);
}

void runOnce(const Target& target, std::span<const std::uint8_t> input)
{
    // Every run starts from empty lists, so they never grow over a long session.
    eng::MissingResources::clear();
    eng::LoadProblems::clear();
    // Puts the same empty document through the layout loader ahead of each input, so whatever it
    // keeps from its last load does not come from the previous run.
    eng::ui::LayoutLoader::createNodeFromString("{}");
    target.run(input);
}

void prepare()
{
    // A second call changes nothing while the folder exists.
    if (!dataFolder().empty()) {
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "tankgame-fuzz-XXXXXX").string();
    // mkdtemp() writes the final name over the X characters in place, so pattern has to be a
    // modifiable string and is the folder's real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        std::abort();
    }
    dataFolder() = pattern;
    // Static because setInstance() is given its address, which has to stay valid after this
    // function returns.
    static eng::RecordingAudioEngine audio;
    eng::AudioEngine::setInstance(&audio);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // Both paths are the folder asFile() writes to, so an input file is found whether the game
    // looks for it as a resource or as its own saved data.
    files->setResourceRoot(pattern);
    files->setWritablePath(pattern);
}

} // namespace fuzz
