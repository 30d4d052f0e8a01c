/*
 * Forwards music calls to the wrapped engine, holding back a piece whose file is absent until
 * arrived() plays it.
 */
#include "app/web/LateMusic.h"

#include "engine/platform/FileUtils.h"

namespace app {

void LateMusic::arrived()
{
    _arrived = true;
    if (_waiting) {
        _waiting = false;
        _engine.playBackgroundMusic(_wanted, _loop);
        // Playing starts the piece afresh, so a pause made during the wait has to be applied
        // again.
        if (_paused) {
            _engine.pauseBackgroundMusic();
        }
    }
}

void LateMusic::playBackgroundMusic(const std::string& path, bool loop)
{
    _waiting = !_arrived && !eng::FileUtils::getInstance()->isFileExist(path);
    _wanted = path;
    _loop = loop;
    _paused = false;
    if (!_waiting) {
        _engine.playBackgroundMusic(path, loop);
    }
}

void LateMusic::stopBackgroundMusic()
{
    // Without this, arrived() would start a piece the game has already stopped.
    _waiting = false;
    _engine.stopBackgroundMusic();
}

void LateMusic::pauseBackgroundMusic()
{
    _paused = true;
    _engine.pauseBackgroundMusic();
}

void LateMusic::resumeBackgroundMusic()
{
    _paused = false;
    _engine.resumeBackgroundMusic();
}

} // namespace app
