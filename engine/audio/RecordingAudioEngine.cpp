/*
 * Logs audio calls instead of playing them and tracks which music would be heard. Play, stop,
 * pause and resume calls end in remember(), through record() when there is no path, id or volume
 * to note. The music state is kept apart from the log, so dropping old entries does not change
 * what isBackgroundMusicPlaying() answers.
 */
#include "engine/audio/RecordingAudioEngine.h"

namespace eng {

void RecordingAudioEngine::remember(Call call)
{
    // A long headless run would otherwise grow without end; the newest calls are kept.
    if (_calls.size() >= kMaxCalls) {
        // At 100000 entries the oldest 50000 go in one erase, so the rest is shifted once per
        // 50000 calls, not at every call.
        _calls.erase(_calls.begin(), _calls.begin() + static_cast<std::ptrdiff_t>(kMaxCalls / 2));
    }
    _calls.push_back(std::move(call));
}

void RecordingAudioEngine::record(Op op)
{
    remember({op, {}, false, 0, true});
}

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop)
{
    const bool found = !resolve(path).empty();
    // Ids count from 1, since 0 means that nothing plays; a missing sound uses up no id.
    const unsigned id = found ? ++_nextId : 0;
    remember({Op::PlayEffect, path, loop, id, found, _effectsVolume});
    return id;
}

void RecordingAudioEngine::stopEffect(unsigned id)
{
    remember({Op::StopEffect, {}, false, id, true});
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
    remember({Op::PlayMusic, path, loop, 0, found, _musicVolume});
    // A missing track still ends the one before it.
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
    // The volumes and the id counter stay, so later ids do not repeat earlier ones.
    _calls.clear();
    _music.clear();
    _musicPaused = false;
}

} // namespace eng
