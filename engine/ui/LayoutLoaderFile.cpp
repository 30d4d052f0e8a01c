/*
 * Finds a layout file, reads it and passes its text on to be built; a file that cannot be found or
 * read is recorded under the requested name and gives null.
 */
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/ui/LayoutLoader.h"

#include <filesystem>

namespace eng::ui {

Ptr<Node> LayoutLoader::createNode(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        MissingResources::record(path);
        return nullptr;
    }
    const std::optional<std::string> text = files->getStringFromFile(full);
    if (!text) {
        MissingResources::record(path);
        return nullptr;
    }
    // Layouts live in <ui>/csb/; the pictures they name are relative to <ui>/.
    const std::filesystem::path uiFolder = std::filesystem::path(full).parent_path().parent_path();
    // For res/ui/csb/menu.csb the folder is res/ui.
    return createNodeFromString(*text, uiFolder.string(), path);
}

} // namespace eng::ui
