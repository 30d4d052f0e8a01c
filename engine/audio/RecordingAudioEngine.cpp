#include "engine/audio/RecordingAudioEngine.h"

namespace eng {

void RecordingAudioEngine::record(Op op)
{
    _calls.push_back({op, {}, false, 0, true});
}

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop)
{
    const bool found = !resolve(path).empty();
    const unsigned id = found ? ++_nextId : 0;
    _calls.push_back({Op::PlayEffect, path, loop, id, found});
    return id;
}

void RecordingAudioEngine::stopEffect(unsigned id)
{
    _calls.push_back({Op::StopEffect, {}, false, id, true});
}

void RecordingAudioEngine::pauseAllEffects()
{
    record(Op::PauseAllEffects);
}

void RecordingAudioEngine::resumeAllEffects()
{
    record(Op::ResumeAllEffects);
}

void RecordingAudioEngine::stopAllEffects()
{
    record(Op::StopAllEffects);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop)
{
    const bool found = !resolve(path).empty();
    _calls.push_back({Op::PlayMusic, path, loop, 0, found});
    _music = found ? path : std::string();
    _musicPaused = false;
}

void RecordingAudioEngine::stopBackgroundMusic()
{
    record(Op::StopMusic);
    _music.clear();
    _musicPaused = false;
}

void RecordingAudioEngine::pauseBackgroundMusic()
{
    record(Op::PauseMusic);
    if (!_music.empty()) {
        _musicPaused = true;
    }
}

void RecordingAudioEngine::resumeBackgroundMusic()
{
    record(Op::ResumeMusic);
    _musicPaused = false;
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const
{
    return !_music.empty() && !_musicPaused;
}

std::vector<std::string> RecordingAudioEngine::effectsPlayed() const
{
    std::vector<std::string> paths;
    for (const Call& c : _calls) {
        if (c.op == Op::PlayEffect) {
            paths.push_back(c.path);
        }
    }
    return paths;
}

void RecordingAudioEngine::clear()
{
    _calls.clear();
    _music.clear();
    _musicPaused = false;
}

} // namespace eng
