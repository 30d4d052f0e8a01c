#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"

namespace eng {

namespace {

// Routes callers to the installed engine, or to a recorder while none is installed, and turns
// sound names into full paths for the engines.
AudioEngine* s_current = nullptr;

AudioEngine& standIn()
{
    // Built on first use and kept, so its log survives a later switch to another engine and back.
    static RecordingAudioEngine recorder;
    return recorder;
}

} // namespace

AudioEngine* AudioEngine::getInstance()
{
    return s_current != nullptr ? s_current : &standIn();
}

void AudioEngine::setInstance(AudioEngine* engine)
{
    s_current = engine;
}

std::string AudioEngine::resolve(const std::string& path)
{
    if (path.empty()) {
        return {};
    }
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) {
        MissingResources::record(path);
    }
    return full;
}

} // namespace eng
