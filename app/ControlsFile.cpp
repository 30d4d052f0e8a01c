/*
 * Turns a folder's controls file into bindings and back. Loading never fails outwardly: trouble
 * goes to standard error and the caller still gets bindings to play with, while saving reports
 * failure through its result and `error`. Both build the path the same way, so what save() writes
 * is what the next load() of that folder reads.
 */
#include "app/ControlsFile.h"

#include "app/AppPaths.h"
#include "app/TerminalText.h"
#include "Systems/RecordFile.h"
#include "engine/platform/SafeFile.h"

#include <cstdio>
#include <filesystem>

namespace app {

ControlBindings ControlsFile::load(const std::string& dir, bool writeDefaults)
{
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    const eng::SafeFile::Content file = eng::SafeFile::read(path, kMaxBytes);
    if (file.status == eng::SafeFile::Status::Missing) {
        const ControlBindings defaults;
        // Shared by both steps below, but only a failed write is printed; the defaults are
        // returned either way.
        std::string error;
        // Never over anything with the name, a dangling symlink included.
        if (writeDefaults && ensureDirectory(dir, error) &&
            !eng::SafeFile::write(path, defaults.fileText(), eng::SafeFile::Existing::Keep, error)) {
            std::fprintf(stderr, "tankgame: the default controls are not written: %s\n", printable(error).c_str());
        }
        return defaults;
    }
    // Missing was handled above, so this file is there but could not be taken, for instance for
    // exceeding 262,144 bytes. It is left untouched.
    if (!file.ok()) {
        std::fprintf(stderr, "tankgame: %s; using the default controls\n", printable(file.error).c_str());
        return {};
    }
    std::vector<std::string> problems;
    ControlBindings bindings = ControlBindings::parse(file.bytes, problems);
    for (const std::string& problem : problems) {
        std::fprintf(stderr, "tankgame: %s %s\n", printable(path).c_str(), printable(problem).c_str());
    }
    return bindings;
}

bool ControlsFile::save(const std::string& dir, const ControlBindings& bindings, std::string& error)
{
    if (!ensureDirectory(dir, error)) {
        return false;
    }
    const std::string path = (std::filesystem::path(dir) / kFileName).string();
    const std::string text = bindings.fileText();
    if (!RecordFile::writeAtomically(path, text.data(), text.size(), error)) {
        // Puts the path in front of the writer's reason; a folder error is passed on as it came.
        error = "'" + path + "' " + error;
        return false;
    }
    return true;
}

} // namespace app
