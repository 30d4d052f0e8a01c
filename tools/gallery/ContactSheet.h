#pragma once

#include <string>

namespace gallery {

// One picture of small copies of every shot in <dir>/en and <dir>/zh, each English shot
// beside its Chinese one, and an index.html naming them; false when nothing was found or
// the sheet cannot be written.
bool writeContactSheet(const std::string& dir);

} // namespace gallery
