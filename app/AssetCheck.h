#pragma once

#include "engine/app/Application.h"

#include <string>

namespace app {

// The files the game opens before its first frame, in the language's tree and the shared one.
// Empty when they are all there; else the first one missing, relative to the asset folder.
std::string firstMissingAsset(const std::string& assetsDir, eng::LanguageType language);

// False, with a one-line reason naming the folder and the file, when the game cannot start
// from this asset folder. The full check of every file is the manifest's; this one is quick.
bool checkAssetFolder(const std::string& assetsDir, eng::LanguageType language, std::string& error);

} // namespace app
