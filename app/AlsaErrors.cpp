#include "app/AlsaErrors.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace app {

namespace {

// The signature of alsa-lib's snd_lib_error_handler_t.
extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

} // namespace

void silenceAlsaErrors()
{
#ifndef __EMSCRIPTEN__
    // SDL loads the library itself when it opens the sound device: the same copy, looked
    // up here without linking it. It stays loaded, as SDL would keep it.
    void* library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        return;
    }
    if (void* symbol = dlsym(library, "snd_lib_error_set_handler")) {
        reinterpret_cast<SetErrorHandler>(symbol)(ignoreAlsaError);
    }
#endif
}

} // namespace app
