#pragma once

#include <string>

namespace app {

// The asset tree against the manifest the generator wrote: every file there with its size
// (cheap, at every start) and, when `hashes` (--verify-assets), its contents. Prints each
// file that is missing or wrong; false when there is one, or when the manifest is damaged.
// A tree without a manifest (one made by hand), or with one that is empty, cut short or
// cannot be read, passes with a note, unless hashes were asked for.
bool checkAssets(const std::string& root, bool hashes);

} // namespace app
