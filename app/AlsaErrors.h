#pragma once

namespace app {

// Keeps the sound library's own error lines (a machine without a sound card gets a dozen)
// off standard error; the game says in one line of its own that there is no sound.
// Harmless where the library is not there.
void silenceAlsaErrors();

} // namespace app
