// The page's program: the same as the desktop's, with the saved record copied to the
// browser's lasting storage after each save.
#include "app/Program.h"
#include "Systems/RecordFile.h"

#include <emscripten.h>

#include <string>
#include <vector>

namespace {

// The page's script (pre.js) does the copy; it reports a failure on the console and the game
// goes on.
// JavaScript: the formatter would split its === and !==.
// clang-format off
EM_JS(void, flushSavedFiles, (), {
    if (Module.tankgameFlush) {
        Module.tankgameFlush();
    }
});
// clang-format on

} // namespace

int main(int argc, char** argv)
{
    RecordFile::setWrittenHook([] { flushSavedFiles(); });
    return app::runProgram(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
